#pragma once

#include "engine/math/vector.h"
#include "engine/render/mesh_data.h"

#include <span>

/// Closed, smooth-shaded solids to build people and props from, each centred on the origin unless it says
/// otherwise. Counts are clamped to at least what makes a solid.
namespace Engine::Primitives {

MeshData Sphere(float radius, int segments = 20, int rings = 14);
/// Along y; `height` includes both round ends, and is at least twice the radius.
MeshData Capsule(float radius, float height, int segments = 18, int rings = 6);
MeshData RoundedBox(Vec3 size, float radius, int segments = 3);
/// Along y; `topRadius` 0 makes a point.
MeshData Cone(float radius, float topRadius, float height, int segments = 20);
/// Round y, lying in the x-z plane: `radius` to the middle of the tube.
MeshData Torus(float radius, float tube, int segments = 28, int sides = 12);
/// `profile` holds (distance from the y axis, height) points from the bottom up, turned round y. Ends off the axis
/// are closed flat; corners sharper than 40 degrees stay sharp.
MeshData Lathe(std::span<const Vec2> profile, int segments = 20);
/// `outline` is a simple polygon in the x-y plane (either winding), made `depth` thick along z.
MeshData Extrude(std::span<const Vec2> outline, float depth);
/// An upward-facing rectangle in the x-z plane; the one shape that is not closed.
MeshData Plane(Vec2 size);

} // namespace Engine::Primitives
