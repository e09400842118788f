/*
 * Builds a camera-facing ribbon mesh for each enabled line and adds it to the scene's draw items.
 * Install registers one item source that walks the registry in every drawn frame; AddItems then
 * rebuilds the ribbon from the current points, refreshes the line's own mesh and queues an item
 * pointing at it. Since the geometry is remade each time, the setters need no dirty flag.
 */
#include "engine/lines/line_renderer.h"

#include "engine/graphics/scene_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/schema.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {
namespace {

std::vector<LineRenderer*>& Registry()
{
    static auto& live = *new std::vector<LineRenderer*>; // never destroyed: objects that outlive main reach it
    return live;
}

/// Unlit, both faces, tinted by the line's colour.
const std::shared_ptr<const Material>& DefaultMaterial()
{
    static const std::shared_ptr<const Material> material = [] {
        auto made = std::make_shared<Material>(MaterialKind::Unlit);
        made->cull = CullMode::None;
        made->properties.SetColor("_Color", WHITE);
        return std::shared_ptr<const Material>(made);
    }();
    return material;
}

// Gives the unit direction across the ribbon, perpendicular to both the line and the view. The
// fallbacks keep normalize away from a zero vector: a line seen end-on uses UP instead of the
// view, and a vertical line seen end-on, or a zero `along` from coincident points, ends with
// RIGHT.
Vec3 Side(Vec3 along, Vec3 toViewer)
{
    Vec3 side = glm::cross(along, toViewer);
    if (glm::length(side) <= 1e-6F) {
        side = glm::cross(along, UP); // looking straight down the line
    }
    if (glm::length(side) <= 1e-6F) {
        side = RIGHT;
    }
    return glm::normalize(side);
}

} // namespace

void LineRenderer::Describe(Schema<LineRenderer>& schema)
{
    schema.Field("m_positions", &LineRenderer::m_positions)
        .Field("m_widthCurve", &LineRenderer::m_widthCurve)
        .Field("m_color", &LineRenderer::m_color)
        .Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace);
}

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

const std::vector<LineRenderer*>& LineRenderer::Live()
{
    return Registry();
}

void LineRenderer::OnEnable()
{
    Registry().push_back(this);
}

void LineRenderer::OnDisable()
{
    std::erase(Registry(), this);
}

float LineRenderer::WidthAt(float share) const
{
    return m_widthCurve.IsEmpty() ? 0.1F : m_widthCurve.Evaluate(share);
}

MeshData LineRenderer::BuildRibbon(Vec3 viewer) const
{
    MeshData data;
    const std::size_t count = m_positions.size();
    // A single point has no direction, and the division by count - 1 below needs at least two
    // points.
    if (count < 2) {
        return data;
    }
    std::vector<Vec3> points = m_positions;
    // Local points are moved to world space before measuring, so the object's scale counts in the
    // lengths and the viewer is compared in the same space.
    if (!m_useWorldSpace) {
        for (Vec3& point : points) {
            point = GetTransform().TransformPoint(point);
        }
    }
    std::vector<float> shares(count, 0);
    float total = 0;
    // Running lengths from the first point: points at x = 0, 1 and 4 store 0, 1 and 4, which
    // become shares 0, 0.25 and 1.
    for (std::size_t i = 1; i < count; ++i) {
        total += glm::distance(points[i - 1], points[i]);
        shares[i] = total;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // When all points coincide there is no length to divide by, so shares are spread by index:
        // 0, 0.5 and 1 for three points.
        const float share = total > 0 ? shares[i] / total : static_cast<float>(i) / static_cast<float>(count - 1);
        // An inner point takes the direction from its previous to its next neighbour, which turns
        // the ribbon evenly through a bend; the end points use their one neighbour.
        const Vec3 along = points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1];
        // Half the width goes to either side, so the line runs down the middle of the ribbon.
        const Vec3 side = Side(along, viewer - points[i]) * (WidthAt(share) * 0.5F);
        data.positions.push_back(points[i] - side);
        data.positions.push_back(points[i] + side);
        data.uvs.emplace_back(share, 0);
        data.uvs.emplace_back(share, 1);
        data.colors.push_back(m_color);
        data.colors.push_back(m_color);
        // The tiny offset keeps the vector from being zero when the viewer stands exactly on the
        // point.
        const Vec3 normal = glm::normalize(viewer - points[i] + Vec3(0, 0, 1e-6F));
        data.normals.push_back(normal);
        data.normals.push_back(normal);
        if (i + 1 < count) {
            const auto a = static_cast<std::uint32_t>(i * 2);
            // Two triangles join this point's pair of vertices to the next pair: the first segment
            // uses 0, 2, 1 and 1, 2, 3. The last point starts no segment.
            data.indices.insert(data.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    return data;
}

void LineRenderer::AddItems(const std::vector<Camera>& cameras, std::vector<DrawItem>& items)
{
    if (cameras.empty() || m_positions.size() < 2) {
        return;
    }
    // One ribbon a frame, turned to the first camera; other cameras see it as that one does.
    const MeshData ribbon = BuildRibbon(cameras.front().position);
    if (m_mesh == nullptr) {
        m_mesh = std::make_unique<Mesh>(ribbon);
    } else {
        // The mesh is reused across frames, and the line owns it, so the pointer in the draw item
        // outlives this call.
        m_mesh->Update(ribbon);
    }
    DrawItem item;
    item.mesh = m_mesh.get();
    item.material = m_material != nullptr ? m_material.get() : DefaultMaterial().get();
    item.layer = GetGameObject().GetLayer();
    // Decided by the line's colour alone; the material is not consulted.
    item.transparent = m_color.a < 1;
    items.push_back(item);
}

void LineRenderer::Install()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Graphics::AddItemSource([](const std::vector<Camera>& cameras, std::vector<DrawItem>& items) {
        // The registry is read at draw time, so lines enabled after Install are drawn too.
        for (LineRenderer* line : Registry()) {
            line->AddItems(cameras, items);
        }
    });
}

} // namespace Engine
