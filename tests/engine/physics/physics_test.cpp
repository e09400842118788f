/*
 * Casts rays at box and sphere colliders and compares the hit object, distance, point and normal
 * with values worked out by hand. The tests place objects through the scene's own calls and then
 * query the static Physics functions, so no scene or world object is passed along. Screen rays
 * depend on a source function that is set globally and has to be cleared again.
 */
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The size is the full edge length, centred on the position: Vec3(2) at z = 5 spans z from 4 to 6.
GameObject* Box(const char* name, Vec3 position, Vec3 size, int layer = 0)
{
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

TEST(PhysicsTest, TheNearestColliderAlongTheRayIsHit)
{
    // The farther box is created first, so returning the first collider found would fail.
    GameObject* far = Box("Far", {0, 0, 10}, Vec3(2));
    GameObject* near = Box("Near", {0, 0, 5}, Vec3(2));
    Box("Aside", {5, 0, 2}, Vec3(2));
    const auto hit = Physics::Raycast(Vec3(0), FORWARD);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->GetGameObject(), near);
    EXPECT_FLOAT_EQ(hit->distance, 4);
    EXPECT_NEAR(hit->point.z, 4, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5f);

    near->SetActive(false);
    EXPECT_EQ(&Physics::Raycast(Vec3(0), FORWARD)->collider->GetGameObject(), far);
    // The far box starts at 10 - 1 = 9, beyond the 8.5 limit.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), FORWARD, 8.5f));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), -FORWARD));
}

TEST(PhysicsTest, TheLayerMaskPassesOverOtherLayers)
{
    Box("Front", {0, 0, 3}, Vec3(1), 5);
    GameObject* back = Box("Back", {0, 0, 6}, Vec3(1), 8);
    // The mask has one bit per layer, so 1u << 8 admits layer 8 alone and the nearer box on layer
    // 5 is passed over.
    const auto hit = Physics::Raycast(Vec3(0), FORWARD, Physics::INFINITE_DISTANCE, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->GetGameObject(), back);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), FORWARD, Physics::INFINITE_DISTANCE, 1u << 2));
}

TEST(PhysicsTest, CollidersFollowTheirTransform)
{
    // A turned, stretched box: 45 degrees about y, twice as deep, its centre shifted in its own space.
    GameObject* box = Box("Turned", {0, 0, 10}, Vec3(1));
    box->GetTransform().SetLocalEuler({0, 45, 0});
    box->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
    const auto hit = Physics::Raycast(Vec3(0, 1, 0), FORWARD);
    ASSERT_TRUE(hit);
    // Turned by 45 degrees, the unit box points an edge at the ray, half a diagonal (about 0.707)
    // before its centre, which gives about 9.293.
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(0.5f), 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), FORWARD)); // the centre moved the box up

    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 0, 20});
    ball->GetTransform().SetLocalScale({1, 3, 1});
    ball->AddComponent<SphereCollider>()->SetRadius(1);
    // Scale 3 on y makes the radius 3 in every direction, so the surface is at z = 23 and the
    // distance 30 - 23 = 7. Scaling per axis would give 9 here.
    const auto onBall = Physics::Raycast(Vec3(0, 0, 30), -FORWARD);
    ASSERT_TRUE(onBall);
    EXPECT_NEAR(onBall->distance, 7, 1e-4f); // the radius grows with the largest scale
    EXPECT_NEAR(onBall->normal.z, 1, 1e-4f);
}

TEST(PhysicsTest, ScreenRaysGoThroughTheCameraThatIsSet)
{
    Box("Target", {0, 0, 5}, Vec3(1));
    EXPECT_FALSE(Physics::RaycastFromScreen({270, 480}));
    Physics::SetScreenRaySource([](Vec2 point) -> std::optional<std::pair<Vec3, Vec3>> {
        // {270, 480} maps to the origin, while x = 500 maps to 2.3, outside the box's half width
        // of 0.5.
        return std::make_pair(Vec3((point.x - 270) / 100, (point.y - 480) / 100, 0), FORWARD);
    });
    EXPECT_TRUE(Physics::RaycastFromScreen({270, 480}));
    EXPECT_FALSE(Physics::RaycastFromScreen({500, 480}));
    Physics::SetScreenRaySource(nullptr); // the source is the program's, installed once a process
}

} // namespace
} // namespace Engine
