#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <optional>

namespace Engine {

class RenderTarget;

enum class ProjectionKind { Perspective, Orthographic };

/// A ray from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{FORWARD};
};

/// One view of the world: where it looks from, what it sees, and where it draws. Cameras are drawn in order of
/// depth, lowest first, and see the draw items whose layer is in their mask.
struct Camera {
    Vec3 position{0};
    Quat rotation = NO_ROTATION;
    ProjectionKind projection = ProjectionKind::Perspective;
    /// Vertical, in degrees.
    float fieldOfView = 50;
    /// Half the height of an orthographic view, in world units.
    float orthographicSize = 5;
    float nearPlane = 0.1f;
    float farPlane = 100;

    std::uint32_t layerMask = ~0u;
    bool clearColor = true;
    bool clearDepth = true;
    Color background{0.137f, 0.149f, 0.227f, 1};
    /// Null draws on the screen.
    RenderTarget* target = nullptr;
    int depth = 0;
    /// The part of the target drawn into, in 0..1 from the bottom left.
    Rect viewport{0, 0, 1, 1};

    static constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    bool Sees(int layer) const { return (layerMask & LayerBit(layer)) != 0; }

    Mat4 View() const;
    /// `aspect` is width over height of the viewport.
    Mat4 Projection(float aspect) const;
    Mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }

    /// `point` in pixels of a viewport of `size` pixels, from the top left, as the driver counts.
    Ray ScreenPointToRay(Vec2 point, Vec2 size) const;
    /// Pixels from the top left; none when the point is behind the camera.
    std::optional<Vec2> WorldToScreenPoint(Vec3 world, Vec2 size) const;
};

} // namespace Engine
