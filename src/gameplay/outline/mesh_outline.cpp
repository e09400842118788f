/*
 * Draws an outline or silhouette for an object and its children by drawing each mesh two more
 * times: with a mask material at its own size, then with a fill material on a copy grown along
 * smoothed normals. While the component is enabled, a hook before rendering calls Render, which on
 * first use loads the materials, collects the renderers and bakes the normals. Materials are kept
 * by mode and baked meshes by path, so neither is prepared twice. Setters only raise a flag, and
 * the next Render applies the change.
 */
#include "gameplay/outline/mesh_outline.h"

#include "core/logging/debugger.h"
#include "engine/assets/assets.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/immediate/immediate.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ZRGameCore {
namespace {

using Engine::DepthCompare;
using Engine::Vec3;

/// Draws after every ordinary opaque item: the mask, then the fill.
constexpr int MASK_ORDER = 1000;
constexpr int FILL_ORDER = 1001;

// Orders positions by x, then y, then z so that they can be map keys. The match is exact: vertices
// that differ by a rounding error fall into separate groups.
struct VectorLess {
    bool operator()(const Vec3& a, const Vec3& b) const { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }
};

// Sums the face normals at each vertex index and normalises the sums. The cross products keep
// their length, so larger triangles weigh more, and only triangles that share an index are blended
// here.
std::vector<Vec3> FlatNormals(const Engine::MeshData& mesh)
{
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0));
    // Indices left over after the last whole triangle are skipped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex in no triangle, or only in triangles without area, gets a zero normal instead
        // of a division by almost nothing.
        normal = length > 0.00001F ? normal / length : Vec3(0);
    }
    return normals;
}

} // namespace

// The first test of the pair is for the mask and the second for the fill. LessEqual passes where
// the mesh is in view, Greater where something nearer hides it.
std::pair<DepthCompare, DepthCompare> MeshOutline::DepthTests(Mode mode)
{
    switch (mode) {
    case Mode::OutlineAll:
        return {DepthCompare::Always, DepthCompare::Always};
    case Mode::OutlineVisible:
        return {DepthCompare::Always, DepthCompare::LessEqual};
    case Mode::OutlineHidden:
        return {DepthCompare::Always, DepthCompare::Greater};
    case Mode::OutlineAndSilhouette:
        return {DepthCompare::LessEqual, DepthCompare::Always};
    case Mode::SilhouetteOnly:
        return {DepthCompare::LessEqual, DepthCompare::Greater};
    }
    // A value outside the enum is treated as OutlineVisible.
    return {DepthCompare::Always, DepthCompare::LessEqual};
}

const char* MeshOutline::ModeName(Mode mode)
{
    // The mode's number is the index, so the names must stand in the order of the enum's values.
    static constexpr std::array<const char*, MODE_COUNT> NAMES{"OutlineAll", "OutlineVisible", "OutlineHidden",
                                                               "OutlineAndSilhouette", "SilhouetteOnly"};
    return NAMES[static_cast<std::size_t>(mode)];
}

// Gives vertices at one position a common normal. At a hard edge they have different normals, and
// growing the mesh along those would tear it open. A cube corner with normals along x, y and z
// gets about 0.577 on each axis for all three.
std::vector<Vec3> MeshOutline::SmoothNormals(const Engine::MeshData& mesh)
{
    std::map<Vec3, std::vector<std::size_t>, VectorLess> groups;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        groups[mesh.positions[i]].push_back(i);
    }
    std::vector<Vec3> smoothed = mesh.normals;
    smoothed.resize(mesh.positions.size(), Vec3(0));
    for (const auto& [position, members] : groups) {
        // A vertex alone at its position keeps the normal it came with.
        if (members.size() < 2) {
            continue;
        }
        Vec3 sum(0);
        for (std::size_t member : members) {
            sum += mesh.normals[member];
        }
        const float length = glm::length(sum);
        // Normals that cancel out give zero, and GrownMesh then leaves those vertices where they
        // are.
        const Vec3 normal = length > 0.00001F ? sum / length : Vec3(0);
        for (std::size_t member : members) {
            smoothed[member] = normal;
        }
    }
    return smoothed;
}

const std::vector<Vec3>* MeshOutline::BakedNormals(const std::string& meshPath)
{
    const auto found = s_baked.find(meshPath);
    // Points into the table and is not a copy; null when the mesh has not been baked.
    return found != s_baked.end() ? &found->second.second : nullptr;
}

void MeshOutline::SetOutlineMode(Mode mode)
{
    m_outlineMode = mode;
    m_updateMaterialsFlag = true;
}

void MeshOutline::SetOutlineColor(Engine::Color color)
{
    m_outlineColor = color;
    m_updateMaterialsFlag = true;
}

void MeshOutline::SetOutlineWidth(float width)
{
    m_outlineWidth = width;
    m_updateMaterialsFlag = true;
}

void MeshOutline::PopulateRendererList()
{
    // Builds the list afresh from the renderers present now; one added later is not outlined until
    // this runs again.
    m_renderDatas.clear();
    std::vector<Engine::MeshRenderer*> renderers;
    GetGameObject().GetComponentsInChildren(renderers, true);
    for (Engine::MeshRenderer* renderer : renderers) {
        m_renderDatas.push_back({Engine::Ref<Engine::MeshRenderer>(renderer), renderer->GetMesh().GetPath(), {}, -1});
    }
}

void MeshOutline::OnEnable()
{
    Engine::Immediate::Install();
    // The hook holds a checked reference and not a bare pointer, so a call that finds the
    // component gone does nothing.
    Engine::Ref<MeshOutline> self(this);
    m_hook = Engine::Immediate::AddBeforeRender([self] {
        if (MeshOutline* outline = self.Get()) {
            outline->Render();
        }
    });
}

void MeshOutline::OnDisable()
{
    Engine::Immediate::RemoveBeforeRender(m_hook);
    // Only the hook goes: the renderer list and grown meshes stay, so enabling again does not
    // repeat the setup.
    m_hook = 0;
}

bool MeshOutline::LoadMaterials()
{
    if (!s_materials.empty()) {
        return true;
    }
    // A failure is remembered, because Render asks again each time and would otherwise repeat the
    // load and the error.
    if (s_materialsMissing) {
        return false;
    }
    std::shared_ptr<const Engine::Material> mask;
    std::shared_ptr<const Engine::Material> fill;
    try {
        mask = Engine::Assets::Load<Engine::Material>(MASK_MATERIAL);
        fill = Engine::Assets::Load<Engine::Material>(FILL_MATERIAL);
    } catch (const std::exception&) {
        // Clearing one is enough, as the check below needs both; this also covers a mask that
        // loaded before the fill failed.
        mask = nullptr;
    }
    if (mask == nullptr || fill == nullptr) {
        s_materialsMissing = true;
        ZRCore::Debugging::Debugger::Error("Shaders were not found in the resources path MeshOutline/Materials/");
        return false;
    }
    for (int m = 0; m < MODE_COUNT; ++m) {
        const auto mode = static_cast<Mode>(m);
        const auto [maskTest, fillTest] = DepthTests(mode);
        // The depth test is part of the material, so each mode gets its own copies and the loaded
        // assets stay unchanged. Switching modes then only picks another pair.
        MaterialModeData pair{std::make_shared<Engine::Material>(*mask), std::make_shared<Engine::Material>(*fill)};
        pair.outlineMaskMaterial->depthCompare = maskTest;
        pair.outlineFillMaterial->depthCompare = fillTest;
        s_materials[mode] = pair;
    }
    return true;
}

bool MeshOutline::Initialise()
{
    if (!LoadMaterials()) {
        return false;
    }
    // A list that was already filled is kept.
    if (m_renderDatas.empty()) {
        PopulateRendererList();
    }
    LoadSmoothNormals();
    m_initialised = true;
    return true;
}

void MeshOutline::LoadSmoothNormals()
{
    for (const RenderData& data : m_renderDatas) {
        const std::string& path = data.sharedMesh;
        if (path.empty() || s_registeredMeshes.contains(path)) {
            continue;
        }
        // A mesh is readable when its description is packaged; others are drawn without baked normals.
        std::shared_ptr<const nlohmann::json> description;
        try {
            description = Engine::Assets::LoadJson(path);
        } catch (const std::exception&) {
            // Left before the path is registered, so the mesh is tried again the next time this
            // runs.
            continue;
        }
        s_registeredMeshes.insert(path);
        MeshData mesh = Engine::MeshBuilder::Build(*description);
        mesh.Complete();
        if (m_recalculateNormals) {
            // Has to come before smoothing, which works from these normals.
            mesh.normals = FlatNormals(mesh);
        }
        std::vector<Vec3> smoothed = SmoothNormals(mesh);
        s_baked[path] = {std::move(mesh), std::move(smoothed)};
    }
}

void MeshOutline::RefreshBlocks()
{
    m_propertyBlockFill.SetColor("_Color", m_outlineColor);
    m_propertyBlockFill.SetColor("_OutlineColor", m_outlineColor);
    // A silhouette has no rim, so its width is 0 and the fill keeps the size of the mesh.
    m_propertyBlockFill.SetFloat("_OutlineWidth", m_outlineMode == Mode::SilhouetteOnly ? 0 : m_outlineWidth);
}

// The caller must have checked that the renderer still exists. The grown copy is kept per renderer
// and rebuilt only when the width changes.
const Engine::Mesh* MeshOutline::GrownMesh(RenderData& data, float width)
{
    const auto baked = s_baked.find(data.sharedMesh);
    if (baked == s_baked.end()) {
        return data.renderer.Get()->GetMesh().Get(); // not readable: the plain mesh
    }
    if (data.grown == nullptr || data.grownWidth != width) {
        // Starts from the baked shape and not from the last grown one, so widths do not add up:
        // going from 2 to 3 gives 3, not 5.
        MeshData grown = baked->second.first;
        const std::vector<Vec3>& normals = baked->second.second;
        for (std::size_t i = 0; i < grown.positions.size(); ++i) {
            // Moved in the mesh's own space, before the world matrix applies, so an object scaled
            // by 2 shows a width of 0.1 as 0.2.
            grown.positions[i] += normals[i] * width;
        }
        if (data.grown == nullptr) {
            data.grown = std::make_shared<Engine::Mesh>(grown);
        } else {
            data.grown->Update(grown);
        }
        data.grownWidth = width;
    }
    return data.grown.get();
}

void MeshOutline::Render()
{
    if (!m_initialised && !Initialise()) {
        return;
    }
    if (m_updateMaterialsFlag) {
        m_updateMaterialsFlag = false;
        RefreshBlocks();
    }
    const MaterialModeData& materials = s_materials.at(m_outlineMode);
    // Read back from the block so that the silhouette's 0 is respected. RefreshBlocks must have
    // run at least once, or there is no value to find.
    const float width = std::get<float>(*m_propertyBlockFill.Find("_OutlineWidth"));
    for (RenderData& data : m_renderDatas) {
        Engine::MeshRenderer* renderer = data.renderer.Get();
        // Checked on each render, since a listed renderer may have been destroyed, disabled or
        // hidden since the list was made.
        if (renderer == nullptr || !renderer->IsEnabled() || !renderer->GetGameObject().IsActiveInHierarchy()) {
            continue;
        }
        const Engine::Mesh* mesh = renderer->GetMesh().Get();
        if (mesh == nullptr) {
            continue;
        }
        const Engine::GameObject& object = renderer->GetGameObject();
        const Engine::Mat4& world = object.GetTransform().GetLocalToWorld();
        Engine::Immediate::DrawMesh(*mesh, *materials.outlineMaskMaterial, &m_propertyBlockMask, world,
                                    object.GetLayer(), MASK_ORDER);
        Engine::Immediate::DrawMesh(*GrownMesh(data, width), *materials.outlineFillMaterial, &m_propertyBlockFill,
                                    world, object.GetLayer(), FILL_ORDER);
    }
}

} // namespace ZRGameCore

namespace ZRGameCore {

void MeshOutline::Describe(Engine::Schema<MeshOutline>& schema)
{
    // Only the settings come from data; the renderer list and the grown meshes are built at run
    // time.
    schema.Field("m_outlineMode", &MeshOutline::m_outlineMode)
        .Field("m_outlineColor", &MeshOutline::m_outlineColor)
        .Field("m_outlineWidth", &MeshOutline::m_outlineWidth)
        .Field("m_recalculateNormals", &MeshOutline::m_recalculateNormals);
}

} // namespace ZRGameCore
