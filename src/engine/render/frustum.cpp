/*
 * Takes the six clip planes out of a view-projection matrix and tests boxes against them.
 */
#include "engine/render/frustum.h"

namespace Engine {

Frustum::Frustum(const Mat4& viewProjection)
{
    // Matrices are stored by column, so the transpose makes `m[i]` a row. A point is right of the
    // left plane when x >= -w, which is row 3 plus row 0 giving at least 0.
    const Mat4 m = glm::transpose(viewProjection);
    m_planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool Frustum::Intersects(const Bounds& bounds) const
{
    if (bounds.IsEmpty()) {
        return false;
    }
    for (const Vec4& plane : m_planes) {
        // The corner furthest along the plane's normal decides.
        const Vec3 corner{plane.x >= 0 ? bounds.max.x : bounds.min.x, plane.y >= 0 ? bounds.max.y : bounds.min.y,
                          plane.z >= 0 ? bounds.max.z : bounds.min.z};
        // The planes are not normalised, so this is no true distance; the sign is all that
        // matters.
        if (glm::dot(Vec3(plane), corner) + plane.w < 0) {
            return false;
        }
    }
    return true;
}

} // namespace Engine
