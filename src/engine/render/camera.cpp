/*
 * Builds a camera's view and projection matrices and uses them to turn pixels into world rays and
 * world points into pixels. Both mappings flip y, because pixels count down from the top while
 * clip space counts up.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Mat4 Camera::View() const
{
    return glm::inverse(Compose(position, rotation, Vec3{1}));
}

Mat4 Camera::Projection(float aspect) const
{
    if (projection == ProjectionKind::Orthographic) {
        const float halfWidth = orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(Vec2 point, Vec2 size) const
{
    const Mat4 inverse = glm::inverse(ViewProjection(size.x / size.y));
    // In a view of 800 by 600, the pixel (200, 150) becomes (-0.5, 0.5).
    const Vec2 ndc{point.x / size.x * 2 - 1, 1 - point.y / size.y * 2};
    const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    const Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    // Unprojected points must be divided by w to be world positions. The ray starts on the near
    // plane, not at the camera's position.
    const Vec3 from = Vec3(nearPoint) / nearPoint.w;
    const Vec3 to = Vec3(farPoint) / farPoint.w;
    return {from, Normalized(to - from)};
}

std::optional<Vec2> Camera::WorldToScreenPoint(Vec3 world, Vec2 size) const
{
    const Vec4 clip = ViewProjection(size.x / size.y) * Vec4(world, 1);
    // In perspective w is the distance ahead of the camera; dividing by a negative one would
    // mirror points behind it onto the screen. In an orthographic view w is 1, so nothing is
    // rejected here.
    if (clip.w <= 0) {
        return std::nullopt;
    }
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec2{(ndc.x + 1) * 0.5f * size.x, (1 - ndc.y) * 0.5f * size.y};
}

} // namespace Engine
