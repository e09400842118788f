#pragma once

#include "engine/animation/curve.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Mesh;

/// Draws a polyline as a flat ribbon that turns to face each camera, its width along the line given by a curve over
/// 0..1. Points are world positions unless the line is set to follow its object's transform.
class LineRenderer final : public Component {
public:
    static void Describe(Schema<LineRenderer>& schema);
    static const std::vector<LineRenderer*>& Live();

    LineRenderer();
    ~LineRenderer() override;

    void SetPositions(std::vector<Vec3> positions) { m_positions = std::move(positions); }
    const std::vector<Vec3>& GetPositions() const { return m_positions; }
    int GetPositionCount() const { return static_cast<int>(m_positions.size()); }
    void SetWidth(float width) { m_widthCurve = Curve({{0, width}, {1, width}}); }
    void SetWidthCurve(Curve curve) { m_widthCurve = std::move(curve); }
    /// The width at a share of the line's length; 0.1 without a curve.
    float WidthAt(float share) const;
    void SetColor(Color color) { m_color = color; }
    void SetMaterial(std::shared_ptr<const Material> material) { m_material = std::move(material); }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    /// The ribbon as seen from `viewer`: two vertices a point, in world space.
    MeshData BuildRibbon(Vec3 viewer) const;

    /// Hands every live line to the scene's drawing; once, when drawing is installed.
    static void Install();

private:
    void OnEnable() override;
    void OnDisable() override;
    void AddItems(const std::vector<Camera>& cameras, std::vector<DrawItem>& items);

    std::vector<Vec3> m_positions;
    Curve m_widthCurve;
    Color m_color = WHITE;
    std::shared_ptr<const Material> m_material;
    bool m_useWorldSpace = true;
    std::unique_ptr<Mesh> m_mesh;
};

} // namespace Engine
