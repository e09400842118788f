#pragma once

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
class MeshRenderer;
} // namespace Engine

namespace ZRGameCore {

/// Draws a coloured outline and/or a silhouette around the meshes of an object and its children: two extra draws a
/// mesh each frame, a mask and a fill whose depth tests follow the mode. The mask marks the mesh's pixels in the
/// stencil; the fill is the mesh grown along normals smoothed across hard edges, so that the outline is even at
/// corners, and is drawn only where the mask left no mark.
class MeshOutline final : public Engine::Component {
public:
    enum class Mode : int {
        OutlineAll = 0,
        OutlineVisible = 1,
        OutlineHidden = 2,
        OutlineAndSilhouette = 3,
        SilhouetteOnly = 4
    };
    static constexpr std::string_view MASK_MATERIAL = "MeshOutline/Materials/OutlineMask";
    static constexpr std::string_view FILL_MATERIAL = "MeshOutline/Materials/OutlineFill";
    static constexpr int MODE_COUNT = 5;
    static void Describe(Engine::Schema<MeshOutline>& schema);

    /// The mask's and the fill's depth compare of a mode.
    static std::pair<Engine::DepthCompare, Engine::DepthCompare> DepthTests(Mode mode);
    static const char* ModeName(Mode mode);
    /// Vertices at exactly one position share the normalised sum of their normals; single vertices keep theirs.
    static std::vector<Engine::Vec3> SmoothNormals(const Engine::MeshData& mesh);
    /// Meshes whose smoothed normals have been baked, by resource path.
    static const std::set<std::string>& RegisteredMeshes() { return s_registeredMeshes; }
    /// A mesh's smoothed normals, the outline's third texture-coordinate channel; none when it is not readable.
    static const std::vector<Engine::Vec3>* BakedNormals(const std::string& meshPath);

    Mode OutlineMode() const { return m_outlineMode; }
    void SetOutlineMode(Mode mode);
    Engine::Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Engine::Color color);
    float OutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float width);
    void SetRecalculateNormals(bool on) { m_recalculateNormals = on; }
    /// Gathers the mesh renderers of the object and its children, as set-up in the authoring tool does.
    void PopulateRendererList();
    bool IsInitialised() const { return m_initialised; }
    const Engine::PropertyBlock& FillBlock() const { return m_propertyBlockFill; }
    const Engine::PropertyBlock& MaskBlock() const { return m_propertyBlockMask; }

    /// What the before-render hook does: initialise when needed, refresh the blocks, issue the draws.
    void Render();

private:
    using MeshData = Engine::MeshData;

    struct RenderData {
        Engine::Ref<Engine::MeshRenderer> renderer;
        std::string sharedMesh;
        std::shared_ptr<Engine::Mesh> grown; ///< the fill's mesh, made for `grownWidth`
        float grownWidth = -1;
    };
    struct MaterialModeData {
        std::shared_ptr<Engine::Material> outlineMaskMaterial;
        std::shared_ptr<Engine::Material> outlineFillMaterial;
    };

    void OnEnable() override;
    void OnDisable() override;
    bool Initialise();
    static bool LoadMaterials();
    void LoadSmoothNormals();
    void RefreshBlocks();
    const Engine::Mesh* GrownMesh(RenderData& data, float width);

    Mode m_outlineMode = Mode::OutlineVisible;
    Engine::Color m_outlineColor = Engine::WHITE;
    float m_outlineWidth = 0.03F;
    bool m_recalculateNormals = false;
    std::vector<RenderData> m_renderDatas;
    bool m_updateMaterialsFlag = true;
    Engine::PropertyBlock m_propertyBlockFill;
    Engine::PropertyBlock m_propertyBlockMask;
    bool m_initialised = false;
    int m_hook = 0;

    static inline std::set<std::string> s_registeredMeshes;
    static inline std::map<std::string, std::pair<MeshData, std::vector<Engine::Vec3>>> s_baked;
    static inline std::map<Mode, MaterialModeData> s_materials;
    static inline bool s_materialsMissing = false;
    // The materials live on this world's graphics device.
    static inline const Engine::WorldReset s_reset{[] {
        s_registeredMeshes.clear();
        s_baked.clear();
        s_materials.clear();
        s_materialsMissing = false;
    }};
};

} // namespace ZRGameCore
