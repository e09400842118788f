/*
 * Checks the geometry, colour, canvas and collision helpers with small inputs whose results can be
 * worked out by hand. The pure functions are called directly and compared exactly or within a
 * small tolerance. Functions that draw random numbers run many times from a fixed seed and are
 * held to their limits. The canvas and collision tests build real engine objects, so the order in
 * which cameras and colliders are created matters there.
 */
#include "core/utils/math_helper.h"
#include "core/utils/random.h"
#include "engine/graphics/camera_component.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/physics/colliders.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vec2;
using Engine::Vec3;
using ZRCore::Utils::CanvasPositioningExtensions;
using ZRCore::Utils::ColliderExtension;
using ZRCore::Utils::CollisionHelper;
using ZRCore::Utils::MathHelper;

// Compares each component separately, because the trigonometry leaves rounding errors where the
// exact result is 0 or 1.
void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathHelper, MapsRanges)
{
    // (15 - 10) / (20 - 10) = 0.5 of the way to 100. An input of 30 lies at twice the range, so it
    // gives 200 here and is held at 100 by the clamped form.
    EXPECT_EQ(MathHelper::MapFloatUnclamped(15, 10, 20, 0, 100), 50);
    EXPECT_EQ(MathHelper::MapFloatUnclamped(30, 10, 20, 0, 100), 200);
    EXPECT_EQ(MathHelper::MapFloatClamped(30, 10, 20, 0, 100), 100);
    EXPECT_EQ(MathHelper::MapFloatClamped(0, 10, 20, 0, 100), 0);
    EXPECT_EQ(MathHelper::Remap(0.5f, 0, 1, 10, 20), 15);
    // Outside the two keys the nearer key's value is held; half way between them the values 1 and
    // 2 blend to 1.5.
    EXPECT_EQ(MathHelper::KeyInterpolate(-5, 0, 10, 1, 2), 1);
    EXPECT_EQ(MathHelper::KeyInterpolate(50, 0, 10, 1, 2), 2);
    EXPECT_EQ(MathHelper::KeyInterpolate(5, 0, 10, 1, 2), 1.5f);
    EXPECT_EQ(MathHelper::LongPower(3, 4), 81);
    EXPECT_EQ(MathHelper::LongPower(-2, 0), 1);
    EXPECT_EQ(MathHelper::LongPower(2, 64), 0); // wraps
}

TEST(MathHelper, MeasuresAndClampsAngles)
{
    // Whole turns are added or removed until the angle is at least 0 and below 360: -450 + 720 =
    // 270.
    const std::pair<float, float> normalized[] = {{-90, 270}, {720, 0}, {45, 45}, {-450, 270}};
    for (const auto& [angle, expected] : normalized) {
        EXPECT_FLOAT_EQ(MathHelper::NormalizeAngle(angle), expected) << angle;
    }
    struct Clamp {
        float angle, min, max, expected;
    };
    // The limits are directions, not plain numbers: 350 is the same as -10 and stays. 200 is the
    // same as -160, which is below -30, and comes back as 330, the same direction as -30.
    for (const Clamp& c :
         {Clamp{350, -30, 30, 350}, {90, -30, 30, 30}, {-90, -30, 30, -30}, {10, -30, 30, 10}, {200, -30, 30, 330}}) {
        EXPECT_FLOAT_EQ(MathHelper::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
    // Measured in degrees from the first point to the second, whereas AngleOnCircle below answers
    // in radians. Coinciding points give 0.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween({1, 1}, {2, 2}), 45);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween({1, 1}, {2, 0}), -45);
    EXPECT_EQ(MathHelper::AngleBetween({1, 1}, {1, 1}), 0);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D({0, 0, 1}, {0, 1, 0}), -90);
    EXPECT_FLOAT_EQ(MathHelper::AngleOnCircle({1, 1}, {1, 2}), Engine::PI / 2);
}

TEST(MathHelper, TurnsAndMovesOnCircles)
{
    ExpectNear(MathHelper::RotateDirectionByAngle({1, 0, 0}, 90), {0, 1, 0});
    // The flag chooses the side: true turns (1, 2) clockwise to (2, -1). The z of 9 is dropped.
    ExpectNear(MathHelper::PerpendicularVector2D({1, 2, 9}, true), {2, -1, 0});
    ExpectNear(MathHelper::PerpendicularVector2D({1, 2, 9}, false), {-2, 1, 0});
    // A target straight below leaves the x axis where it was, so down is the direction that needs
    // no turn in the plane.
    ExpectNear(MathHelper::LookAt2D({0, 0, 0}, {0, -1, 0}) * Vec3(1, 0, 0), {1, 0, 0});
    // The radius defaults to 1 and z is dropped. The 3D form below puts its circle in the xz plane
    // and drops y instead.
    ExpectNear(MathHelper::PointOnCircle({1, 1, 5}, Engine::PI), {0, 1, 0});
    ExpectNear(MathHelper::PointOnCircle3D({1, 7, 1}, Engine::PI / 2), {1, 0, 2});
    // Half way from 0 to pi with the flag true passes through the bottom of the circle, so the
    // motion is clockwise.
    ExpectNear(MathHelper::MoveInCircle({0, 0, 0}, 2, 0, Engine::PI, true, 0.5f), {0, -2, 0});
    // The result has length 1 although the input has length 3, and the turn takes x towards z.
    ExpectNear(MathHelper::RotateByAngle({3, 0, 0}, Engine::PI / 2), {0, 0, 1});
    ExpectNear(MathHelper::DirectionTo({1, 1, 1}, {1, 4, 1}), {0, 1, 0});
    // Coinciding points give a zero vector instead of the NaN a plain normalisation would produce.
    ExpectNear(MathHelper::DirectionTo({1, 1, 1}, {1, 1, 1}), {0, 0, 0});
    // 52 / 15 is about 3.47, which rounds to 3 steps of 15 degrees.
    const float z = Engine::ToEuler(MathHelper::RoundRotation2D(Engine::FromEuler({0, 0, 52}), 15)).z;
    EXPECT_NEAR(z, 45, 1e-3f);
}

TEST(MathHelper, FindsTheClosest)
{
    const Vec3 points[] = {{5, 0, 0}, {2, 0, 0}, {-2, 0, 0}};
    // The points at 2 and -2 are equally near, and the earlier one wins.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, points, 10), 1u);
    // The limit itself is excluded: a point exactly 2 away is not within 2.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, points, 2), std::nullopt);
    ExpectNear(MathHelper::GetClosest({0, 0, 0}, points), {2, 0, 0});
    // With no points the answer is an infinite position, so callers must test for it before using
    // the result.
    EXPECT_TRUE(std::isinf(MathHelper::GetClosest({0, 0, 0}, std::span<const Vec3>()).x));
    ExpectNear(MathHelper::LimitMagnitude({3, 4, 0}, 10), {3, 4, 0});
    // The length is 5, so the vector shrinks to (3/5, 4/5). A vector within the limit is returned
    // as it is.
    ExpectNear(MathHelper::LimitMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
}

TEST(MathHelper, ConvertsColours)
{
    EXPECT_EQ(MathHelper::ColorToHex(Engine::Color::FromRgb(0x2BB3A8)), "2BB3A8FF");
    // The last two digits are the alpha, hex 80 being 128 of 255. Text that cannot be read gives
    // fully transparent black.
    EXPECT_EQ(MathHelper::HexToColor("2BB3A880"), Engine::Color::FromRgb(0x2BB3A8).WithAlpha(128 / 255.0f));
    EXPECT_EQ(MathHelper::HexToColor("nope"), (Engine::Color{0, 0, 0, 0}));
    Engine::Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        const Engine::Color colour = MathHelper::MakeRandomColour();
        const float high = std::max({colour.r, colour.g, colour.b});
        const float low = std::min({colour.r, colour.g, colour.b});
        // The highest channel is the brightness, and 1 - low / high is the saturation, so random
        // colours stay bright and moderately saturated. The tiny margins allow for rounding.
        EXPECT_GE(high, 0.8f - 1e-6f);
        EXPECT_GE(1 - low / high, 0.5f - 1e-5f);
        EXPECT_LE(1 - low / high, 0.8f + 1e-5f);
        EXPECT_EQ(colour.a, 1);
    }
}

TEST(CanvasPositioningExtensions, MeasuresFromTheCanvasCentre)
{
    ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition({1080, 1920}, {0.5f, 0.5f, 3}), {0, 0, 0});
    // The origin moves from the viewport's corner to the canvas centre: (1 - 0.5) * 1080 = 540 and
    // (0 - 0.5) * 1920 = -960.
    ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition({1080, 1920}, {1, 0, 0}), {540, -960, 0});
    ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition({1080, 1920}, {540, 960, 0}, {540, 960}),
               {540, 960, 0});
}

TEST(ColliderExtension, StaysInsideTheVolume)
{
    Engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        // The radius 2 is scaled by 1.5, so 3 is the limit, plus a little for rounding.
        EXPECT_LE(glm::distance(ColliderExtension::RandomPointInSphere({1, 2, 3}, 2, 1.5f), Vec3(1, 2, 3)), 3.0001f);
        // Both corners share z = 2, so the range is empty in that axis and the point must lie
        // exactly on it.
        const Vec3 point = ColliderExtension::RandomPointInBounds({0, -1, 2}, {1, 1, 2});
        EXPECT_TRUE(point.x >= 0 && point.x <= 1 && point.y >= -1 && point.y <= 1 && point.z == 2);
    }
}

TEST(CanvasPositioningExtensions, PlacesAWorldPointWhereTheMainCameraShowsIt)
{
    Engine::Screen::SetSize({540, 960});
    // Has to come before the camera is created below, since without a main camera these calls
    // answer nullopt.
    EXPECT_EQ(CanvasPositioningExtensions::WorldToCanvasPosition({1080, 1920}, {0, 0, 5}), std::nullopt) << "no camera";
    EXPECT_EQ(CanvasPositioningExtensions::GetRandomVisableWorldPoint(4), std::nullopt);

    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::CameraComponent>();
    const Engine::Transform& eye = camera->GetTransform();
    // Points are built from the camera's own axes, so the test does not depend on which way a new
    // camera faces.
    ExpectNear(*CanvasPositioningExtensions::WorldToCanvasPosition({1080, 1920}, eye.Forward() * 10.0f), {0, 0, 0});
    const std::optional<Vec3> right =
        CanvasPositioningExtensions::WorldToCanvasPosition({1080, 1920}, eye.Forward() * 10.0f + eye.Right());
    const std::optional<Vec3> up =
        CanvasPositioningExtensions::WorldToCanvasPosition({1080, 1920}, eye.Forward() * 10.0f + eye.Up());
    // Stops the test here if either is empty, because both are dereferenced next.
    ASSERT_TRUE(right && up);
    EXPECT_GT(right->x, 0);
    EXPECT_NEAR(right->y, 0, 1e-3f);
    EXPECT_GT(up->y, 0) << "the canvas counts y upwards";
    EXPECT_EQ(CanvasPositioningExtensions::WorldToCanvasPosition({1080, 1920}, eye.Forward() * -10.0f), std::nullopt)
        << "behind the camera";
    EXPECT_EQ(CanvasPositioningExtensions::GetRandomVisableWorldPoint(4)->z, 4);
}

/// A spawned object with a box or a ball collider.
Engine::GameObject* Spawn(const std::string& name, Vec3 position, float sphereRadius, Vec3 boxSize = Vec3(0),
                          float turnDegrees = 0)
{
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalEuler({0, 0, turnDegrees});
    // A radius above 0 selects the ball and ignores the box size; a radius of 0 selects the box.
    if (sphereRadius > 0) {
        object->AddComponent<Engine::SphereCollider>()->SetRadius(sphereRadius);
    } else {
        object->AddComponent<Engine::BoxCollider>()->SetSize(boxSize);
    }
    return object;
}

TEST(CollisionHelper, FindsAnOverlapWithANearbySpawnedObject)
{
    Engine::GameObject* target = Spawn("Target", {0, 0, 0}, 0, {2, 2, 2});
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {}, 10));
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    // An object without a collider counts as overlapping even against an empty list.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*bare, {}, 10)) << "no collider of its own";

    struct Case {
        const char* what;
        Vec3 position;
        float radius;
        Vec3 box;
        float turn;
        float distance;
        bool overlaps;
    };
    // The target's faces lie at 1. A ball at 1.5 with radius 0.6 reaches 0.9, inside; with 0.5 it
    // stops at the face. The corner ball is 0.6 * sqrt(2), about 0.85, from the corner, more than
    // its radius of 0.8. The turned box reaches 2.3 - 1.41 = 0.89. The last ball is exactly 1.5
    // away, which a distance of 1.5 already excludes.
    const Case cases[] = {
        {"a ball reaching into the box", {1.5f, 0, 0}, 0.6f, {}, 0, 10, true},
        {"a ball that only touches the face", {1.5f, 0, 0}, 0.5f, {}, 0, 10, false},
        {"a ball off the corner", {1.6f, 1.6f, 0}, 0.8f, {}, 0, 10, false},
        {"boxes side by side", {2.5f, 0, 0}, 0, {2, 2, 2}, 0, 10, false},
        {"a box turned so its corner reaches in", {2.3f, 0, 0}, 0, {2, 2, 2}, 45, 10, true},
        {"an overlap beyond the distance looked at", {1.5f, 0, 0}, 0.6f, {}, 0, 1.5f, false},
    };
    for (const Case& c : cases) {
        Engine::GameObject* other = Spawn(c.what, c.position, c.radius, c.box, c.turn);
        // The list also holds the target itself and the object without a collider. Both have to be
        // passed over, or the cases that expect no overlap would fail.
        const Engine::Ref<Engine::GameObject> list[] = {Engine::Ref<Engine::GameObject>(target),
                                                        Engine::Ref<Engine::GameObject>(bare),
                                                        Engine::Ref<Engine::GameObject>(other)};
        EXPECT_EQ(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, list, c.distance), c.overlaps)
            << c.what;
        // Removes this case's object at once, so its collider is gone before the next one is
        // spawned.
        Engine::GameObject::DestroyImmediate(other);
    }
}

} // namespace
