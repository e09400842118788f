#pragma once

#include "engine/animation/animation_targets.h"
#include "engine/graphics/device_asset.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <memory>

namespace Engine {

class PropertyBlock;

/// Draws one mesh with one material at its object's place, with a tint and, when asked, a contact shadow.
class MeshRenderer : public Component, public ColorTarget {
public:
    static void Describe(Schema<MeshRenderer>& schema);
    MeshRenderer();
    ~MeshRenderer() override;

    void SetMesh(DeviceAsset<Mesh> mesh) { m_mesh = std::move(mesh); }
    void SetMaterial(DeviceAsset<Material> material) { m_material = std::move(material); }
    const DeviceAsset<Mesh>& GetMesh() const { return m_mesh; }
    const DeviceAsset<Material>& GetMaterial() const { return m_material; }

    /// Multiplies the material's "_Color"; white leaves it as it is.
    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override;
    /// The block that overrides this renderer's material properties; made on first use.
    PropertyBlock& GetProperties();
    const PropertyBlock* FindProperties() const { return m_properties.get(); }

    float GetShadowRadius() const { return m_shadowRadius; }
    float GetShadowOpacity() const { return m_shadowOpacity; }
    int GetSortOrder() const { return m_sortOrder; }
    bool IsTransparent() const;
    /// Whether the mesh walls in a set, hiding from a camera within its bounds everything outside them.
    bool Encloses() const { return m_encloses; }

    /// Every renderer that is active and enabled, for the frame's drawing.
    static const std::vector<MeshRenderer*>& Live();

private:
    void OnEnable() override;
    void OnDisable() override;

    DeviceAsset<Mesh> m_mesh;
    DeviceAsset<Material> m_material;
    Color m_color = WHITE;
    float m_shadowRadius = 0;
    float m_shadowOpacity = 0.35f;
    int m_sortOrder = 0;
    bool m_transparent = false;
    bool m_encloses = false;
    std::unique_ptr<PropertyBlock> m_properties;
};

} // namespace Engine
