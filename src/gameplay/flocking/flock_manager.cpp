/*
 * Steers a crowd after a leader by working out a velocity for each agent on every frame.
 * FlockManager keeps references to the leader and the registered agents, and the weights they
 * share. Each agent's update adds up the leader's velocity, a pull towards the leader and the push
 * of its neighbours, limits the sum and sets it on the agent's rigid body.
 */
#include "gameplay/flocking/flock_manager.h"

#include "core/utils/math_helper.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

namespace ZRGameplay {
namespace {

constexpr float EPSILON = 0.00001F;

// Gives a vector of length one, or zero for a tiny offset, since dividing a zero offset by its
// length would give NaN.
Engine::Vec3 Direction(Engine::Vec3 offset)
{
    const float length = glm::length(offset);
    return length > EPSILON ? offset / length : Engine::Vec3(0);
}

float SquaredLength(Engine::Vec3 v)
{
    return glm::dot(v, v);
}

} // namespace

void FlockManager::RegisterLeader(Engine::Rigidbody* leader)
{
    m_leader = Engine::Ref<Engine::Rigidbody>(leader);
}

Engine::Rigidbody* FlockManager::GetLeader() const
{
    return m_leader.Get();
}

Engine::Vec3 FlockManager::GetLeaderVelocity() const
{
    Engine::Rigidbody* leader = m_leader.Get();
    return leader != nullptr ? leader->GetVelocity() : Engine::Vec3(0);
}

int FlockManager::RegisterFlockAgent(FlockAgent* agent)
{
    // Numbers start at 1, leaving 0 for an agent that has not registered, and ClearAgentList does
    // not reset the counter. Register an agent once: a second entry would double its push on the
    // others.
    agent->SetId(++m_nextId); // the engine's objects carry no numbers of their own
    m_flockAgentPawns.emplace_back(agent);
    return SizeOfFlock();
}

std::vector<FlockAgent*> FlockManager::LiveAgents() const
{
    std::vector<FlockAgent*> agents;
    // Entries whose reference gives null are skipped but not removed, so SizeOfFlock may exceed
    // the number returned.
    for (const Engine::Ref<FlockAgent>& agent : m_flockAgentPawns) {
        if (FlockAgent* live = agent.Get()) {
            agents.push_back(live);
        }
    }
    return agents;
}

Engine::Vec3 FlockManager::CumulativeRepulsiveForce(const FlockAgent& agent) const
{
    Engine::Vec3 force(0);
    const float range = m_weights.repulsiveRange;
    for (const FlockAgent* other : LiveAgents()) {
        if (other == &agent) {
            continue;
        }
        const Engine::Vec3 offset = Horizontal(agent.Position(), other->Position());
        const float squared = SquaredLength(offset);
        // Comparing squares spares distant agents the root. The cut-off is ten times the range:
        // with 1.5 it is 225, or 15 units, where the push would be down to 1.5 / 15 = 0.1.
        if (squared >= 100 * range * range) {
            continue;
        }
        const float distance = std::sqrt(squared);
        // Two agents on one spot have no direction between them and push each other nowhere, rather than by an
        // infinite force.
        if (distance <= EPSILON) {
            continue;
        }
        // The offset points at the neighbour, so subtracting pushes away from it. With a range of
        // 1.5, a neighbour 3 units off adds a push of 0.5.
        force -= Direction(offset) * RepulsiveForce(distance);
    }
    return force;
}

FlockAgent* FlockManager::GetClosestAgent(const FlockAgent& from) const
{
    return GetClosestAgentThatCanDoSomething(from, {}, std::numeric_limits<float>::infinity());
}

FlockAgent* FlockManager::GetClosestAgentThatCanDoSomething(const FlockAgent& from,
                                                            const CanAgentDoSomething& predicate, float limit) const
{
    FlockAgent* closest = nullptr;
    float best = limit;
    for (FlockAgent* other : LiveAgents()) {
        if (other == &from || (predicate && !predicate(*other))) {
            continue;
        }
        const float squared = SquaredLength(Horizontal(from.Position(), other->Position()));
        // Strictly less, so an agent exactly at the limit is refused and the earlier registered of
        // two equally near ones wins. A limit of 25 reaches just under 5 units.
        if (squared < best) {
            best = squared;
            closest = other;
        }
    }
    return closest;
}

Engine::Vec3 FlockAgent::Position() const
{
    return GetTransform().GetPosition();
}

void FlockAgent::OnCreate()
{
    m_rigidbody = Engine::Ref<Engine::Rigidbody>(GetGameObject().GetComponent<Engine::Rigidbody>());
}

void FlockAgent::OnStart()
{
    // A random value of 0 gives 0.8 and 1 gives 1.25, so agents differ in how strongly they are
    // pushed apart. A weighting set before the start is replaced.
    m_personalSpaceWeighting = 0.8F + 0.45F * Engine::Random::Value();
}

void FlockAgent::SetCanMove(bool canMove)
{
    m_canMove = canMove;
    if (!canMove) {
        if (Engine::Rigidbody* body = m_rigidbody.Get()) {
            body->SetVelocity(Engine::Vec3(0));
        }
    }
}

Engine::Vec3 FlockAgent::CalculateFlockVelocity() const
{
    FlockManager* manager = FlockManager::Instance();
    if (manager == nullptr) {
        return Engine::Vec3(0);
    }
    const FlockManager::Weights& weights = manager->GetWeights();
    Engine::Vec3 attraction(0);
    float repulsionWeight = weights.repulsionWeighting;
    if (m_followMode == FollowMode::NORMAL) {
        // Without a leader there is nothing to move towards.
        if (Engine::Rigidbody* leader = manager->GetLeader()) {
            const Engine::Vec3 offset = FlockManager::Horizontal(Position(), leader->GetTransform().GetPosition());
            const float k = ZRCore::Utils::MathHelper::KeyInterpolate(glm::length(offset), weights.minAttractionRange,
                                                                      weights.maxAttractionRange, 0, 1);
            attraction = k * Direction(offset);
        }
    } else {
        // Such an agent still matches the leader's velocity but is pushed only faintly: with the
        // default weight, 2 * 0.05 = 0.1.
        repulsionWeight *= 0.05F;
    }
    return weights.velocityMatchWeighting * manager->GetLeaderVelocity() + weights.attractionWeighting * attraction +
           manager->CumulativeRepulsiveForce(*this) * repulsionWeight * m_personalSpaceWeighting;
}

void FlockAgent::ApplyVelocity()
{
    Engine::Vec3 velocity(0);
    if (m_canMove) {
        const FlockManager* manager = FlockManager::Instance();
        const float limit = manager != nullptr ? manager->MaxVelocity() : 0;
        velocity = CalculateFlockVelocity();
        velocity = ZRCore::Utils::MathHelper::LimitMagnitude(velocity, limit);
        // Not touched while movement is off, so it keeps the velocity of the last moving frame.
        m_lastKnownVelocity = velocity;
    }
    if (Engine::Rigidbody* body = m_rigidbody.Get()) {
        body->SetVelocity(velocity);
    }
}

} // namespace ZRGameplay

namespace ZRGameplay {

void FlockAgent::Describe(Engine::Schema<FlockAgent>& schema)
{
    schema.Field("m_personalSpaceWeighting", &FlockAgent::m_personalSpaceWeighting)
        .Field("m_canMove", &FlockAgent::m_canMove)
        .Field("m_rigidbody", &FlockAgent::m_rigidbody)
        .Field("m_followMode", &FlockAgent::m_followMode);
}

void FlockManager::Describe(Engine::Schema<FlockManager>& schema)
{
    // The weights are not described here, so they keep their defaults until SetWeights is called.
    schema.Field("m_leader", &FlockManager::m_leader);
}

} // namespace ZRGameplay
