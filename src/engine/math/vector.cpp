/*
 * Builds rotations and transforms on GLM, taking and returning angles in degrees and converting to
 * radians at the GLM calls. Directions pass through Normalized first, whose exact zero result is
 * what AngleAxis and LookRotation test for to fall back to no rotation.
 */
#include "engine/math/vector.h"

#include "engine/math/scalar.h"

namespace Engine {
namespace {

constexpr float SHORTEST_DIRECTION = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector vector)
{
    const float length = glm::length(vector);
    return length > SHORTEST_DIRECTION ? vector / length : Vector(0);
}

float WrappedDegrees(float radians)
{
    const float degrees = glm::degrees(radians);
    // The inverse functions give -180..180, so -90 becomes 270. A negative within 0.001 of zero
    // counts as rounding and becomes 0, where adding 360 would make it almost a full turn.
    return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
}

} // namespace

Vec2 Normalized(Vec2 vector)
{
    return UnitOrZero(vector);
}

Vec3 Normalized(Vec3 vector)
{
    return UnitOrZero(vector);
}

Quat FromEuler(Vec3 degrees)
{
    const Vec3 radians = glm::radians(degrees);
    // The rightmost factor of a quaternion product acts first.
    return glm::angleAxis(radians.y, UP) * glm::angleAxis(radians.x, RIGHT) * glm::angleAxis(radians.z, FORWARD);
}

Vec3 ToEuler(Quat rotation)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, for which asin would give not-a-number.
    const float sinX = std::clamp(-axes[2].y, -1.0f, 1.0f);
    // Looking straight up or down, y and z turn about the same axis: y takes it all.
    const bool locked = std::abs(sinX) > 0.99999f;
    const float y = locked ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
    const float z = locked ? 0.0f : std::atan2(axes[0].y, axes[1].y);
    return {WrappedDegrees(std::asin(sinX)), WrappedDegrees(y), WrappedDegrees(z)};
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? NO_ROTATION : glm::angleAxis(glm::radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) {
        return NO_ROTATION;
    }
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0)) {
        // Here `up` is zero or parallel to z, so another x is needed: RIGHT less its part along z.
        // When z itself lies near RIGHT that remainder would be short, so UP gives the
        // perpendicular.
        x = std::abs(z.x) < 0.9f ? Normalized(RIGHT - z * z.x) : Normalized(glm::cross(UP, z));
    }
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat Slerp(Quat from, Quat to, float t)
{
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The arguments are columns: each turned axis times its own scale, then the position.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace Engine
