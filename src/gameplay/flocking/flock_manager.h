#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

#include <functional>
#include <vector>

namespace Engine {
class Rigidbody;
}

namespace ZRGameplay {

class FlockAgent;

/// A crowd that follows a leader on the ground plane: the leader, the registered agents and the weights of the three
/// rules (match the leader's velocity, move towards it, keep clear of neighbours). Height is ignored throughout.
class FlockManager final : public ZRCore::Utils::MonoSingleton<FlockManager> {
public:
    static void Describe(Engine::Schema<FlockManager>& schema);
    using CanAgentDoSomething = std::function<bool(const FlockAgent&)>;

    struct Weights {
        float repulsiveRange = 1.5F;
        float minAttractionRange = 2;
        float maxAttractionRange = 8;
        float repulsionWeighting = 2;
        float velocityMatchWeighting = 0.5F;
        float attractionWeighting = 46.8F;
        float maxVelocity = 10;
    };

    void SetWeights(const Weights& weights) { m_weights = weights; }
    const Weights& GetWeights() const { return m_weights; }

    void RegisterLeader(Engine::Rigidbody* leader);
    Engine::Rigidbody* GetLeader() const;
    /// Zero without a leader.
    Engine::Vec3 GetLeaderVelocity() const;
    int RegisterFlockAgent(FlockAgent* agent);
    void ClearAgentList() { m_flockAgentPawns.clear(); }
    int SizeOfFlock() const { return static_cast<int>(m_flockAgentPawns.size()); }
    float MaxVelocity() const { return m_weights.maxVelocity; }
    float RepulsiveForce(float distance) const { return m_weights.repulsiveRange / distance; }
    Engine::Vec3 CumulativeRepulsiveForce(const FlockAgent& agent) const;
    FlockAgent* GetClosestAgent(const FlockAgent& from) const;
    /// `limit` is compared with squared distances.
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent& from, const CanAgentDoSomething& predicate,
                                                  float limit) const;

    /// The offset from a to b in the ground plane.
    static Engine::Vec3 Horizontal(Engine::Vec3 a, Engine::Vec3 b) { return {b.x - a.x, 0, b.z - a.z}; }

private:
    void Init() override {}
    std::vector<FlockAgent*> LiveAgents() const;

    Weights m_weights;
    Engine::Ref<Engine::Rigidbody> m_leader;
    std::vector<Engine::Ref<FlockAgent>> m_flockAgentPawns;
    int m_nextId = 0;
};

/// One member of the flock: sets its rigid body's velocity every frame from the flock's rules.
class FlockAgent final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FlockAgent>& schema);
    enum class FollowMode : int { NORMAL = 0, DONT_MOVE_TOWARDS_LEADER = 1 };

    void SetId(int id) { m_idNumber = id; }
    int GetId() const { return m_idNumber; }
    void SetCanMove(bool canMove);
    void SetFollowMode(FollowMode mode) { m_followMode = mode; }
    void SetPersonalSpaceWeighting(float weighting) { m_personalSpaceWeighting = weighting; }
    float GetPersonalSpaceWeighting() const { return m_personalSpaceWeighting; }
    Engine::Vec3 GetLastKnownVelocity() const { return m_lastKnownVelocity; }
    Engine::Vec3 Position() const;

    /// The velocity the rules give, before the speed limit.
    Engine::Vec3 CalculateFlockVelocity() const;
    /// What the frame does: the limited velocity onto the body, or stillness.
    void ApplyVelocity();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { ApplyVelocity(); }

    float m_personalSpaceWeighting = 1;
    bool m_canMove = true;
    Engine::Vec3 m_lastKnownVelocity{0};
    int m_idNumber = 0;
    Engine::Ref<Engine::Rigidbody> m_rigidbody;
    FollowMode m_followMode = FollowMode::NORMAL;
};

} // namespace ZRGameplay
