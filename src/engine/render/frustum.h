#pragma once

#include "engine/math/vector.h"
#include "engine/render/bounds.h"

#include <array>

namespace Engine {

/// The six planes of what a camera sees, for throwing away what it cannot.
class Frustum {
public:
    /// From a view-projection matrix whose clip space runs -1..1 on every axis.
    explicit Frustum(const Mat4& viewProjection);

    /// False only when the box lies wholly outside one plane; a box near a corner may pass.
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> m_planes;
};

} // namespace Engine
