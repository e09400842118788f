/*
 * Computes range mappings, angles, circle points, nearest points, colours, canvas positions and
 * overlap tests, keeping no mutable state between calls. The circle functions work in x and y,
 * their 3D variants in x and z, and the points they return have the remaining coordinate at 0.
 * Random results are drawn through the Random functions, so a source set there decides them too.
 * The canvas conversions all end in ViewportToCanvasPosition, which moves the origin to the canvas
 * centre.
 */
#include "core/utils/math_helper.h"

#include "core/utils/random.h"
#include "engine/graphics/camera_component.h"
#include "engine/input/screen.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace ZRCore::Utils {
namespace {

constexpr float RAD_TO_DEG = 180.0f / Engine::PI;
const Engine::Vec3 Z_AXIS{0, 0, 1};

// The angle in degrees, from 0 to 180, without a sign; callers add the sign themselves. Vectors
// too short to have a direction give 0 instead of a division by zero.
float UnsignedAngle(Engine::Vec2 from, Engine::Vec2 to)
{
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0;
    }
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN, hence the
    // clamp.
    return std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * RAD_TO_DEG;
}

Engine::Vec3 Normalized(Engine::Vec3 v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Engine::Vec3(0);
}

// The hue counts whole turns, so 1.25 equals 0.25. It picks one of six sectors, and f is the
// position inside it: hue 0.5 with saturation and value 1 gives h = 3, f = 0, p = 0, q = 1 and so
// the colour (0, 1, 1).
Engine::Color FromHsv(float hue, float saturation, float value)
{
    const float h = (hue - std::floor(hue)) * 6;
    // A tiny negative hue can round to a full turn and make h exactly 6; the remainder brings that
    // back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector) {
    case 0:
        return {value, t, p, 1};
    case 1:
        return {q, value, p, 1};
    case 2:
        return {p, value, t, 1};
    case 3:
        return {p, q, value, 1};
    case 4:
        return {t, p, value, 1};
    default:
        return {value, p, q, 1};
    }
}

} // namespace

// Linear, and continues beyond the output range: 15 from 0..10 to 100..200 gives 250. inMin and
// inMax must differ, as their difference is the divisor.
float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

// The limits are compared as given, so outMin must not be greater than outMax.
float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    const float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    return mapped < outMin ? outMin : mapped > outMax ? outMax : mapped;
}

// The same line as MapFloatUnclamped, but divided before it is multiplied, so the last digits may
// differ.
float MathHelper::Remap(float value, float from1, float to1, float from2, float to2)
{
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// The fraction is clamped rather than the result, so minValue may be greater than maxValue: key 15
// between 10 and 20, with values 8 to 4, gives t = 0.5 and 6. The keys must differ.
float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue)
{
    const float t = Engine::Clamp01((key - minKey) / (maxKey - minKey));
    return minValue + (maxValue - minValue) * t;
}

std::int64_t MathHelper::LongPower(std::int64_t A, std::uint64_t n)
{
    // Multiplying unsigned makes overflow wrap, where signed overflow would be undefined. Negative
    // bases still come out right, as -2 to the power 3 gives -8. Power 0 gives 1, and the time
    // grows with n.
    std::uint64_t result = 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        result *= static_cast<std::uint64_t>(A);
    }
    return static_cast<std::int64_t>(result);
}

float MathHelper::AngleBetween(Engine::Vec2 vec1, Engine::Vec2 vec2)
{
    const float angle = UnsignedAngle({1, 0}, vec2 - vec1);
    // The unsigned angle cannot tell up from down, so y decides: from (0, 0) to (0, -1) it is 90
    // and becomes -90.
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(Engine::Vec3 vec1, Engine::Vec3 vec2)
{
    const Engine::Vec3 difference = vec2 - vec1;
    const float angle = UnsignedAngle({1, 0}, {difference.x, difference.y});
    return vec2.z < vec1.z ? -angle : angle;
}

Engine::Vec3 MathHelper::DirectionTo(Engine::Vec3 from, Engine::Vec3 target)
{
    const float length = glm::length(target - from);
    // Any distance above 0 is scaled to length 1, unlike Normalized, which treats very short
    // vectors as zero.
    return length > 0 ? (target - from) / length : Engine::Vec3(0);
}

Engine::Vec3 MathHelper::PerpendicularVector2D(Engine::Vec3 vector, bool left)
{
    return left ? Engine::Vec3(vector.y, -vector.x, 0) : Engine::Vec3(-vector.y, vector.x, 0);
}

Engine::Vec3 MathHelper::RotateDirectionByAngle(Engine::Vec3 direction, float angle)
{
    return Engine::AngleAxis(angle, Z_AXIS) * direction;
}

// Points the local negative y axis at the target. For a target straight to the right, atan2 gives
// 180 degrees, less 90 leaves 90, and that turns down into right.
Engine::Quat MathHelper::LookAt2D(Engine::Vec3 from, Engine::Vec3 target)
{
    const float angle = std::atan2(from.y - target.y, from.x - target.x) * RAD_TO_DEG - 90;
    return Engine::AngleAxis(angle, Z_AXIS);
}

// Between -pi and pi; the radius has no influence.
float MathHelper::AngleOnCircle(Engine::Vec2 circleCenter, Engine::Vec2 pointOnCircle)
{
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(Engine::Vec3 circleCenter, Engine::Vec3 point)
{
    return std::atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

// Only the position is returned, so the caller has to carry the advanced angle into the next frame
// itself. From angle 0 at 2 radians a second, half a second leads to angle 1, or to -1 when
// clockwise.
Engine::Vec3 MathHelper::MoveInCircle(Engine::Vec3 circleCenter, float radius, float angleOnCircle,
                                      float angularVelocity, bool clockWise, float deltaTime)
{
    const float angle = angleOnCircle + (clockWise ? -1.0f : 1.0f) * angularVelocity * deltaTime;
    return {circleCenter.x + radius * std::cos(angle), circleCenter.y + radius * std::sin(angle), 0};
}

Engine::Vec3 MathHelper::MoveInCircleByAngle3D(Engine::Vec3 circleCenter, float startAngle, float angle)
{
    return PointOnCircle3D(circleCenter, startAngle + angle);
}

// The circle has radius 1.
Engine::Vec3 MathHelper::PointOnCircle(Engine::Vec3 circleCenter, float angle)
{
    return {circleCenter.x + std::cos(angle), circleCenter.y + std::sin(angle), 0};
}

Engine::Vec3 MathHelper::PointOnCircle3D(Engine::Vec3 circleCenter, float angle)
{
    return {circleCenter.x + std::cos(angle), 0, circleCenter.z + std::sin(angle)};
}

// Only the heading of the vector in x and z counts; its length and its y are dropped.
Engine::Vec3 MathHelper::RotateByAngle(Engine::Vec3 vector, float angle)
{
    const float turned = std::atan2(vector.z, vector.x) + angle;
    return {std::cos(turned), 0, std::sin(turned)};
}

std::optional<std::size_t> MathHelper::GetClosest(Engine::Vec3 referencePoint, std::span<const Engine::Vec3> objects,
                                                  float maxDistance)
{
    std::optional<std::size_t> closest;
    // Starting from the limit lets one strict comparison both enforce maxDistance and keep the
    // earlier object on a tie.
    float nearest = maxDistance;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const float distance = glm::distance(objects[i], referencePoint);
        if (distance < nearest) {
            nearest = distance;
            closest = i;
        }
    }
    return closest;
}

Engine::Vec3 MathHelper::GetClosest(Engine::Vec3 referencePoint, std::span<const Engine::Vec3> objects)
{
    Engine::Vec3 closest(-std::numeric_limits<float>::infinity());
    float nearest = std::numeric_limits<float>::infinity();
    for (const Engine::Vec3& point : objects) {
        const float distance = glm::distance(point, referencePoint);
        if (distance < nearest) {
            nearest = distance;
            closest = point;
        }
    }
    return closest;
}

float MathHelper::NormalizeAngle(float eulerAngle)
{
    // fmod keeps the sign of its input: -90 stays -90 and is then lifted to 270.
    const float remainder = std::fmod(eulerAngle, 360.0f);
    return remainder < 0 ? remainder + 360 : remainder;
}

// The window is moved by whole turns to lie around the angle, and the result stays in that turn.
// With the window -30 to 30, an angle of 300 gives turns = 1 and offset = 360, so the limits are
// 330 and 390 and the result is 330, not -30.
float MathHelper::ClampAngle(float angle, float min, float max)
{
    const float turns = std::floor((angle - ((min + max) * 0.5f - 180)) / 360);
    // An infinite angle would make the offset infinite too; with 0 it is limited to min or max
    // directly.
    const float offset = std::isinf(turns) ? 0 : 360 * turns;
    if (angle < offset + min) {
        return offset + min;
    }
    if (angle > offset + max) {
        return offset + max;
    }
    return angle;
}

// Rotation about x and y is discarded. With a precision of 45, z = 50 lies between 45 and 90 and
// goes to 45, while the halfway 67.5 goes up to 90. The precision is a divisor and must not be 0.
Engine::Quat MathHelper::RoundRotation2D(Engine::Quat rotation, float anglePrecision)
{
    const float z = NormalizeAngle(Engine::ToEuler(rotation).z);
    const float low = std::floor(z / anglePrecision) * anglePrecision;
    const float high = std::ceil(z / anglePrecision) * anglePrecision;
    return Engine::AngleAxis(std::abs(low - z) < std::abs(high - z) ? low : high, Z_AXIS);
}

Engine::Vec3 MathHelper::LimitMagnitude(Engine::Vec3 v, float maxMagnitude)
{
    // Comparing squares needs no root for vectors already short enough. (3, 4, 0) limited to 2 has
    // 25 against 4 and becomes (1.2, 1.6, 0).
    if (glm::dot(v, v) <= maxMagnitude * maxMagnitude) {
        return v;
    }
    return Normalized(v) * maxMagnitude;
}

Engine::Color MathHelper::MakeRandomColour()
{
    // Separate statements fix the order of the draws, which C++ leaves open between function
    // arguments, so a given source sequence gives the same colour.
    const float hue = Random::Real(0, 0.8f);
    const float saturation = Random::Real(0.5f, 0.8f);
    const float value = Random::Real(0.8f, 1);
    return FromHsv(hue, saturation, value);
}

// The "#" is added here, so the code is passed without it.
Engine::Color MathHelper::HexToColor(std::string_view hexCode)
{
    return Engine::Color::Parse("#" + std::string(hexCode)).value_or(Engine::Color{0, 0, 0, 0});
}

std::string MathHelper::ColorToHex(Engine::Color colour)
{
    // Clamping first keeps each channel to two digits. 0.5 becomes 127.5, rounds to 128 and prints
    // as 80.
    const auto channel = [](float value) { return static_cast<int>(std::lround(Engine::Clamp01(value) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g), channel(colour.b),
                       channel(colour.a));
}

Engine::Vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(Engine::Vec2 canvasSize, Engine::Vec3 viewport)
{
    // Viewport 0.5 is the centre: (0.75, 0.5) on an 800 by 600 canvas gives (200, 0).
    return {(viewport.x - 0.5f) * canvasSize.x, (viewport.y - 0.5f) * canvasSize.y, 0};
}

// Does not flip y, so screen y = 0 lands on the canvas's lower edge, unlike the top-left screen
// points WorldToCanvasPosition handles.
Engine::Vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(Engine::Vec2 canvasSize, Engine::Vec3 screen,
                                                                 Engine::Vec2 screenSize)
{
    return ViewportToCanvasPosition(canvasSize, {screen.x / screenSize.x, screen.y / screenSize.y, 0});
}

namespace {

Engine::Vec2 ScreenSize()
{
    return {static_cast<float>(Engine::Screen::GetWidth()), static_cast<float>(Engine::Screen::GetHeight())};
}

} // namespace

std::optional<Engine::Vec3> CanvasPositioningExtensions::WorldToCanvasPosition(Engine::Vec2 canvasSize,
                                                                               Engine::Vec3 world,
                                                                               const Engine::CameraComponent* camera)
{
    if (camera == nullptr) {
        camera = Engine::CameraComponent::Main();
    }
    const Engine::Vec2 size = ScreenSize();
    // The size is a divisor below, so an empty screen gives no position.
    if (camera == nullptr || size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    const std::optional<Engine::Vec2> screen = camera->GetView().WorldToScreenPoint(world, size);
    if (!screen) {
        return std::nullopt;
    }
    // The screen counts from the top left, the viewport from the bottom left.
    return ViewportToCanvasPosition(canvasSize, {screen->x / size.x, 1 - screen->y / size.y, 0});
}

std::optional<Engine::Vec3> CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos)
{
    const Engine::CameraComponent* camera = Engine::CameraComponent::Main();
    const Engine::Vec2 size = ScreenSize();
    if (camera == nullptr || size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    const Engine::Vec2 viewport(Random::Real(0, 1), Random::Real(0, 1));
    // The viewport's y runs upwards and the screen's downwards, hence 1 - y.
    const Engine::Ray ray = camera->ScreenPointToRay({viewport.x * size.x, (1 - viewport.y) * size.y}, size);
    return Engine::Vec3(ray.origin.x, ray.origin.y, zPos);
}

Engine::Vec3 ColliderExtension::RandomPointInSphere(Engine::Vec3 center, float radius, float scaleX)
{
    // A uniform direction and a radius that grows as the cube root, so that volume, not distance, is uniform.
    const float z = Random::Real(-1, 1);
    const float turn = Random::Real(0, 2 * Engine::PI);
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    // Half the radius encloses an eighth of the volume, and accordingly a draw of 0.125 gives the
    // distance 0.5.
    const float distance = std::cbrt(Random::Real(0, 1));
    const Engine::Vec3 unit{ring * std::cos(turn), ring * std::sin(turn), z};
    return center + unit * distance * radius * scaleX;
}

Engine::Vec3 ColliderExtension::RandomPointInBounds(Engine::Vec3 min, Engine::Vec3 max)
{
    return {Random::Real(min.x, max.x), Random::Real(min.y, max.y), Random::Real(min.z, max.z)};
}

Engine::Vec2 InputExtension::UnescaledMousePosition(Engine::Vec2 pointer, float screenWidth)
{
    // Both coordinates are divided by the width, which keeps the proportions: (960, 540) on a
    // width of 1920 gives (0.5, 0.28125).
    return pointer / screenWidth;
}

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(const Engine::GameObject& target,
                                                           std::span<const Engine::Ref<Engine::GameObject>> objects,
                                                           float distance)
{
    const auto* own = target.GetComponent<Engine::Collider>();
    if (own == nullptr) {
        return true;
    }
    const Engine::Vec3 position = target.GetTransform().GetPosition();
    for (const Engine::Ref<Engine::GameObject>& entry : objects) {
        const Engine::GameObject* other = entry.Get();
        // The distance runs between the objects' positions, not their surfaces, so it must be
        // large enough for the biggest colliders or an overlap is missed. It also spares far
        // objects the penetration test.
        if (other == nullptr || other == &target ||
            glm::length(other->GetTransform().GetPosition() - position) >= distance) {
            continue;
        }
        const auto* collider = other->GetComponent<Engine::Collider>();
        if (collider != nullptr && Engine::Physics::ComputePenetration(*own, *collider)) {
            return true;
        }
    }
    return false;
}

} // namespace ZRCore::Utils
