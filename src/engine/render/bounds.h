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

    /// Edges and faces count as inside.
    bool Contains(Vec3 point) const
    {
        return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
               point.z <= max.z;
    }
    /// Boxes that only touch intersect.
    bool Intersects(const Bounds& other) const
    {
        return !IsEmpty() && !other.IsEmpty() && min.x <= other.max.x && min.y <= other.max.y && min.z <= other.max.z &&
               other.min.x <= max.x && other.min.y <= max.y && other.min.z <= max.z;
    }
    /// Empty when they do not meet.
    Bounds Intersection(const Bounds& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

    void Add(Vec3 point);
    void Add(const Bounds& other);
    /// The box around this one moved by `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};

} // namespace Engine
