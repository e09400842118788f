/*
 * Stores a rectangle as a corner and a size, and derives the far corner, centre, containment and
 * overlap from them.
 */
#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// An upright rectangle, from its bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The right and top edges are outside, so of two rectangles side by side only one holds a
    // point on the shared edge.
    bool Contains(Vec2 point) const { return point.x >= x && point.x < Max().x && point.y >= y && point.y < Max().y; }

    Rect Intersection(const Rect& other) const
    {
        const Vec2 min = glm::max(Min(), other.Min());
        // The outer max keeps the size from going negative when the two lie apart: x spans 0..2
        // and 5..6 give min 5, max 5 and width 0.
        return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
