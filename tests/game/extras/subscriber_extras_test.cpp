/*
 * Checks how the dog moves in its two modes, following the camera and patrolling between two
 * points, in a bare world without the rest of the game. Each test places objects, configures a
 * dog, runs simulated frames and compares positions. The following dog is driven by gameplay
 * events, while the patrolling one sets off with no event sent.
 */
#include "game/extras/subscriber_extras.h"
#include "game/flow/gameplay_events.h"
#include "game/game_fixture.h"

#include "engine/graphics/camera_component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

class VIPDogTest : public GameTest {
protected:
    // Runs whole frames of a 60th of a second, about 30 for half a second. The clock moves before
    // each frame, so that the frame sees the new time.
    void Frames(double seconds)
    {
        for (double at = 0; at < seconds; at += 1.0 / 60) {
            m_clock->Advance(1.0 / 60);
            Engine::World::RunFrame(false);
        }
    }
};

// The follow-camera dog walks to the camera's follow spot only when it is 2 units or more away along depth, and
// goes back to where it woke when a case starts again.
TEST_F(VIPDogTest, AFollowingDogMovesOnlyWhenFarEnoughAlongDepthAndGoesBackOnReset)
{
    Engine::GameObject* camera = Keep(Engine::GameObject::Create("Camera"));
    camera->AddComponent<Engine::CameraComponent>();
    const Engine::Vec3 offset{2, -1.6f, 3}; // the dog's default follow spot, from the camera
    const Engine::Vec3 target = camera->GetTransform().GetPosition() + offset;

    struct Case {
        float fromTarget; // along depth
        bool moves;
    };
    // 1.5 is under the threshold of 2, so that dog stays; -3 and 3 show that the distance counts
    // on both sides of the spot.
    for (const Case& test : {Case{1.5f, false}, Case{-3, true}, Case{3, true}}) {
        Engine::GameObject* object = Keep(Engine::GameObject::Create("Dog"));
        const Engine::Vec3 start{target.x, target.y, target.z + test.fromTarget};
        // Placed before the component is added, since the reset below is expected to bring the dog
        // back to this position.
        object->GetTransform().SetPosition(start);
        Game::VIPDog* dog = object->AddComponent<Game::VIPDog>();
        dog->Config(Game::VIPDog::State::FOLLOW_CAM, nullptr, nullptr, 0.5f);
        Game::GameplayEvents::SendSuspectCameraMoved();
        Frames(3);
        const Engine::Vec3 now = object->GetTransform().GetPosition();
        if (test.moves) {
            EXPECT_NEAR(glm::length(now - target), 0, 1e-3) << test.fromTarget;
        } else {
            EXPECT_NEAR(glm::length(now - start), 0, 1e-3) << test.fromTarget;
        }
        EXPECT_FALSE(dog->IsWalking()) << "it sits once there";
        // No frame runs between this and the check, so the return has to be immediate, not a walk.
        Game::GameplayEvents::SendRetryQuillo();
        EXPECT_NEAR(glm::length(object->GetTransform().GetPosition() - start), 0, 1e-3) << "back where it woke";
        // Removed before the next case, so that its events find only its own dog.
        Engine::GameObject::DestroyImmediate(object);
    }
}

TEST_F(VIPDogTest, APatrollingDogWalksBetweenItsPoints)
{
    Engine::GameObject* from = Keep(Engine::GameObject::Create("From"));
    Engine::GameObject* to = Keep(Engine::GameObject::Create("To"));
    to->GetTransform().SetPosition({2, 0, 0});
    Engine::GameObject* object = Keep(Engine::GameObject::Create("Dog"));
    Game::VIPDog* dog = object->AddComponent<Game::VIPDog>();
    dog->Config(Game::VIPDog::State::PATROL, from, to, 1);
    Frames(0.5);
    EXPECT_TRUE(dog->IsWalking());
    Frames(1);
    EXPECT_NEAR(object->GetTransform().GetPosition().x, 2, 1e-3) << "at the far point";
    // 7.5 s in all. The check asks only that the dog has left the far point, not how far back it
    // has come.
    Frames(6);
    EXPECT_LT(object->GetTransform().GetPosition().x, 2) << "on its way back";
}

} // namespace
} // namespace Testing
