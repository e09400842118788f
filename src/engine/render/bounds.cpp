/*
 * Grows axis-aligned boxes around points and other boxes, and finds the box that holds a
 * transformed one.
 */
#include "engine/render/bounds.h"

namespace Engine {

Bounds Bounds::Of(std::span<const Vec3> points)
{
    Bounds bounds;
    for (const Vec3& point : points) {
        bounds.Add(point);
    }
    return bounds;
}

void Bounds::Add(Vec3 point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Add(const Bounds& other)
{
    // An empty box has its corners at 1e30 and -1e30; adding those would make this box enormous.
    if (!other.IsEmpty()) {
        Add(other.min);
        Add(other.max);
    }
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    if (IsEmpty()) {
        return {};
    }
    // The extent of a moved box is the sum of the absolute moved half-axes.
    const Vec3 center = Vec3(matrix * Vec4(Center(), 1));
    const Vec3 half = Size() * 0.5f;
    const glm::mat3 linear(matrix);
    // A cube with half sizes of 1 turned by 45 degrees about z gets 0.71 + 0.71 = 1.41 in x and y,
    // and still 1 in z.
    const Vec3 extent = glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    return {center - extent, center + extent};
}

} // namespace Engine
