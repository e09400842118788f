#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {
class CameraComponent;
class GameObject;
} // namespace Engine

namespace ZRCore::Utils {

/// Stateless maths: mapping ranges, angles, circles, nearest points and colours. Angles are radians where they
/// feed trigonometry and degrees where rotations are built, as each function says.
class MathHelper final {
public:
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    /// Where `key` lies between the keys, clamped, applied to the values.
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue);
    /// A to the power n, wrapping on overflow.
    static std::int64_t LongPower(std::int64_t A, std::uint64_t n);

    /// Degrees from the x axis to vec2 - vec1, negative when vec2 lies below vec1.
    static float AngleBetween(Engine::Vec2 vec1, Engine::Vec2 vec2);
    /// The same over x and y, negative when vec2 lies nearer in z.
    static float AngleBetween3D(Engine::Vec3 vec1, Engine::Vec3 vec2);
    /// The unit vector from one point towards the other; zero for one point.
    static Engine::Vec3 DirectionTo(Engine::Vec3 from, Engine::Vec3 target);
    static Engine::Vec3 PerpendicularVector2D(Engine::Vec3 vector, bool left);
    /// Turns about z by degrees.
    static Engine::Vec3 RotateDirectionByAngle(Engine::Vec3 direction, float angle);
    static Engine::Quat LookAt2D(Engine::Vec3 from, Engine::Vec3 target);

    /// Radians.
    static float AngleOnCircle(Engine::Vec2 circleCenter, Engine::Vec2 pointOnCircle);
    static float AngleOnCircle3D(Engine::Vec3 circleCenter, Engine::Vec3 point);
    /// The point on the circle after one frame of `deltaTime` seconds at `angularVelocity` radians a second.
    static Engine::Vec3 MoveInCircle(Engine::Vec3 circleCenter, float radius, float angleOnCircle,
                                     float angularVelocity, bool clockWise, float deltaTime);
    static Engine::Vec3 MoveInCircleByAngle3D(Engine::Vec3 circleCenter, float startAngle, float angle);
    static Engine::Vec3 PointOnCircle(Engine::Vec3 circleCenter, float angle);
    static Engine::Vec3 PointOnCircle3D(Engine::Vec3 circleCenter, float angle);
    /// The unit vector in the xz plane turned from `vector` by `angle` radians.
    static Engine::Vec3 RotateByAngle(Engine::Vec3 vector, float angle);

    /// The index of the nearest position strictly nearer than maxDistance, the earlier on a tie; none when none is.
    static std::optional<std::size_t> GetClosest(Engine::Vec3 referencePoint, std::span<const Engine::Vec3> objects,
                                                 float maxDistance);
    /// The nearest point, the earlier on a tie; minus infinity everywhere for none.
    static Engine::Vec3 GetClosest(Engine::Vec3 referencePoint, std::span<const Engine::Vec3> objects);

    /// Degrees in [0, 360).
    static float NormalizeAngle(float eulerAngle);
    /// Limits an angle to [min, max] in the turn centred on that window, in degrees.
    static float ClampAngle(float angle, float min, float max);
    /// The rotation about z rounded to the nearest multiple of anglePrecision degrees.
    static Engine::Quat RoundRotation2D(Engine::Quat rotation, float anglePrecision);
    static Engine::Vec3 LimitMagnitude(Engine::Vec3 v, float maxMagnitude);

    static Engine::Color MakeRandomColour();
    /// "RRGGBB" or "RRGGBBAA"; every channel 0 when it does not parse.
    static Engine::Color HexToColor(std::string_view hexCode);
    /// "RRGGBBAA".
    static std::string ColorToHex(Engine::Color colour);
};

/// Positions on a user-interface canvas, from its centre, in canvas units.
class CanvasPositioningExtensions final {
public:
    static Engine::Vec3 ViewportToCanvasPosition(Engine::Vec2 canvasSize, Engine::Vec3 viewport);
    static Engine::Vec3 ScreenToCanvasPosition(Engine::Vec2 canvasSize, Engine::Vec3 screen, Engine::Vec2 screenSize);
    /// Where a world point shows on the canvas as the camera (the main camera when none is given) sees it on the
    /// screen; none without a camera or when the point is behind it.
    static std::optional<Engine::Vec3> WorldToCanvasPosition(Engine::Vec2 canvasSize, Engine::Vec3 world,
                                                             const Engine::CameraComponent* camera = nullptr);
    /// A random point of the main camera's view in x and y, at depth `zPos`; none without a camera.
    static std::optional<Engine::Vec3> GetRandomVisableWorldPoint(float zPos);
};

/// Random points in collider volumes.
class ColliderExtension final {
public:
    /// Uniform in a ball of `radius` times the collider's x scale about `center`.
    static Engine::Vec3 RandomPointInSphere(Engine::Vec3 center, float radius, float scaleX);
    /// Each coordinate uniform between the box's corners, both included.
    static Engine::Vec3 RandomPointInBounds(Engine::Vec3 min, Engine::Vec3 max);
};

/// The pointer position measured in screen widths.
class InputExtension final {
public:
    static Engine::Vec2 UnescaledMousePosition(Engine::Vec2 pointer, float screenWidth);
};

/// Whether a spawned object would overlap others already placed.
class CollisionHelper final {
public:
    /// True when the target has no collider, or when its collider penetrates the collider of another object of the
    /// list that stands strictly nearer than `distance`; objects that are gone, the target itself and objects
    /// without a collider are passed over.
    static bool DoesIntersectWithOtherSpawnedObjects(const Engine::GameObject& target,
                                                     std::span<const Engine::Ref<Engine::GameObject>> objects,
                                                     float distance);
};

} // namespace ZRCore::Utils
