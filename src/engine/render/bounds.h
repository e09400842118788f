#pragma once

#include "engine/math/vector.h"

#include <span>

namespace Engine {

/// An axis-aligned box; an empty one has min above max and grows from the first point added.
struct Bounds {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    static Bounds Of(std::span<const Vec3> points);

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3{0} : max - min; }

    void Add(Vec3 point);
    void Add(const Bounds& other);
    /// The box around this one moved by `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};

} // namespace Engine
