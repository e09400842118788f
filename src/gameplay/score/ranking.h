#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace ZRGameplay {

class RankedPlayer;

/// A live leaderboard of the players in the scene, sorted by points once a frame after any change.
class Ranking final : public ZRCore::Utils::MonoSingleton<Ranking> {
public:
    static inline Engine::Event<> RankingChanged;

    static const std::vector<RankedPlayer*>& RankedPlayers() { return List(); }
    static void RegisterElement(RankedPlayer* player);
    static void DeregisterElement(RankedPlayer* player);
    static void Clear() { List().clear(); }
    /// Marks the list for a sort late in this frame.
    static void ScoreChanged();
    static void SendRankingChangedEvent() { RankingChanged.Raise(); }
    /// A strict order: more points first; then the local player; then names in descending order.
    static bool Before(const RankedPlayer& x, const RankedPlayer& y);

private:
    void Init() override {}
    void OnLateUpdate() override;

    /// Never destroyed: players that outlive main still leave it.
    static std::vector<RankedPlayer*>& List();
    bool m_scoreChanged = false;
};

/// One entry of the ranking.
class RankedPlayer final : public Engine::Component {
public:
    static void Describe(Engine::Schema<RankedPlayer>& schema);
    const std::string& Name() const { return m_name; }
    int Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }
    void Init(std::string name, bool isLocalPlayer);
    void ChangeName(std::string name) { m_name = std::move(name); }
    void AddPoints(int points);
    void SetPoints(int points);
    void Reset() { m_points = 0; }

private:
    void OnCreate() override;
    void OnDestroy() override { Ranking::DeregisterElement(this); }

    int m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

} // namespace ZRGameplay
