/*
 * Checks how flock agents steer by a leader and their neighbours, and how a rigid body turns
 * velocity and force into movement. The two helpers build game objects and register them with the
 * shared FlockManager, which the tests then ask for forces or for the closest agent.
 * CalculateFlockVelocity hands back a velocity directly, ApplyVelocity stores one that
 * GetLastKnownVelocity reads, and a scene frame carries it on to the Rigidbody. Neighbours count
 * once they are registered, so a test builds them before it queries.
 */
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/flocking/flock_manager.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZRGameplay {
namespace {

using Engine::Vec3;

class FlockingTest : public testing::Test {
protected:
    FlockAgent* Agent(Vec3 position)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Agent");
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::Rigidbody>();
        FlockAgent* agent = object->AddComponent<FlockAgent>();
        agent->SetPersonalSpaceWeighting(1);
        FlockManager::Instance()->RegisterFlockAgent(agent);
        return agent;
    }
    Engine::Rigidbody* Leader(Vec3 position, Vec3 velocity = Vec3(0))
    {
        Engine::GameObject* object = Engine::GameObject::Create("Leader");
        object->GetTransform().SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->SetVelocity(velocity);
        FlockManager::Instance()->RegisterLeader(body);
        return body;
    }

    Testing::KitScene scene;
};

TEST_F(FlockingTest, AttractionGrowsBetweenTheTwoRanges)
{
    FlockManager::Weights weights;
    // With velocity matching at 0 and the cap far above 1, the result is the attraction alone,
    // unclipped.
    weights.attractionWeighting = 1;
    weights.velocityMatchWeighting = 0;
    weights.maxVelocity = 100;
    FlockManager::Instance()->SetWeights(weights);
    Leader({0, 5, 0}); // height is ignored
    struct Case {
        float distance;
        float pull;
    };
    // The leader stands at x 0 and the agents to its right, so the pull is negative: none at
    // distance 1, half at 5, full at 8 and no stronger at 20.
    for (const Case& c : {Case{1, 0}, Case{5, 0.5F}, Case{8, 1}, Case{20, 1}}) {
        FlockAgent* agent = Agent({c.distance, 0, 0});
        EXPECT_NEAR(agent->CalculateFlockVelocity().x, -c.pull, 1e-5F) << c.distance;
        // Agents of earlier cases would otherwise stay registered as neighbours and could add
        // their repulsion to the next result.
        FlockManager::Instance()->ClearAgentList();
    }
}

TEST_F(FlockingTest, NeighboursRepelWithinTenRanges)
{
    FlockAgent* a = Agent({0, 0, 0});
    FlockAgent* b = Agent({3, 0, 0});
    // The pair push apart equally: at 3 units the force is 0.5, leftwards for a and rightwards for
    // b. At 15 units nothing is left of it.
    EXPECT_NEAR(FlockManager::Instance()->CumulativeRepulsiveForce(*a).x, -0.5F, 1e-6F);
    EXPECT_NEAR(FlockManager::Instance()->CumulativeRepulsiveForce(*b).x, 0.5F, 1e-6F);
    b->GetTransform().SetPosition({15, 0, 0});
    EXPECT_EQ(FlockManager::Instance()->CumulativeRepulsiveForce(*a), Vec3(0));

    // Two agents on one spot push nowhere, rather than by a force that is not a number.
    b->GetTransform().SetPosition({0, 2, 0});
    // The heights differ by 2 but the offset along the ground is zero, so dividing it by its own
    // length would give 0/0.
    a->ApplyVelocity();
    const Vec3 velocity = a->GetLastKnownVelocity();
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.z));
}

TEST_F(FlockingTest, ALeaderlessFlockStillMoves)
{
    FlockAgent* a = Agent({0, 0, 0});
    Agent({1, 0, 0});
    a->ApplyVelocity(); // no leader: only the neighbours count
    EXPECT_LT(a->GetLastKnownVelocity().x, 0);
}

TEST_F(FlockingTest, ModesLimitsAndStopping)
{
    Leader({100, 0, 0}, {4, 0, 0});
    FlockAgent* agent = Agent({0, 0, 0});
    agent->SetFollowMode(FlockAgent::FollowMode::DONT_MOVE_TOWARDS_LEADER);
    EXPECT_NEAR(agent->CalculateFlockVelocity().x, 2, 1e-5F); // only the leader's velocity, halved

    agent->SetFollowMode(FlockAgent::FollowMode::NORMAL);
    // The agent's velocity reaches the Rigidbody during a frame, so one has to run before the body
    // is read.
    scene.Frame();
    const Vec3 velocity = agent->GetGameObject().GetComponent<Engine::Rigidbody>()->GetVelocity();
    EXPECT_NEAR(glm::length(velocity), 10, 1e-4F); // 2 + 46.8 limited to 10
    // Stopping clears the body's velocity at once: no frame runs before the check.
    agent->SetCanMove(false);
    EXPECT_EQ(agent->GetGameObject().GetComponent<Engine::Rigidbody>()->GetVelocity(), Vec3(0));
}

TEST_F(FlockingTest, TheClosestQueryComparesSquaredDistances)
{
    FlockAgent* from = Agent({0, 0, 0});
    FlockAgent* near = Agent({1.5F, 0, 0});
    FlockAgent* far = Agent({3, 0, 0});
    FlockManager* flock = FlockManager::Instance();
    // The asking agent is registered too, at distance 0 from itself, so the query has to leave it
    // out to answer near.
    EXPECT_EQ(flock->GetClosestAgent(*from), near);
    auto always = [](const FlockAgent&) { return true; };
    EXPECT_EQ(flock->GetClosestAgentThatCanDoSomething(*from, always, 4), near);
    auto notNear = [near](const FlockAgent& agent) { return &agent != near; };
    // The limit is a squared distance: far is 3 away, which counts as 9, so 4 shuts it out and 10
    // lets it in. Read as a plain distance, 4 would have admitted it.
    EXPECT_EQ(flock->GetClosestAgentThatCanDoSomething(*from, notNear, 4), nullptr);
    EXPECT_EQ(flock->GetClosestAgentThatCanDoSomething(*from, notNear, 10), far);
}

TEST_F(FlockingTest, ARigidBodyMovesByItsVelocityAndForces)
{
    Engine::GameObject* object = Engine::GameObject::Create("Body");
    auto* body = object->AddComponent<Engine::Rigidbody>();
    body->SetMass(2);
    body->SetVelocity({1, 0, 0});
    body->AddForce({0, 0, 4});
    // Force 4 on mass 2 accelerates by 2, which over 0.5 s adds 1 to z. The position then moves by
    // the new velocity, 1 * 0.5 = 0.5; the old velocity would leave z at 0.
    body->Integrate(0.5F);
    EXPECT_EQ(body->GetVelocity(), Vec3(1, 0, 1));
    EXPECT_EQ(object->GetTransform().GetPosition(), Vec3(0.5F, 0, 0.5F));
    body->Integrate(0.5F); // the force was for one step
    EXPECT_EQ(body->GetVelocity(), Vec3(1, 0, 1));
}

} // namespace
} // namespace ZRGameplay
