#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace ZRGameplay {

/// A level table: the XP target and the reward of each level.
struct ExpData {
    struct LevelData {
        int nextLevelXP = 0;
        int reward = 0;
    };
    std::vector<LevelData> levelData;
};

/// Turns experience points into levels, one level a call to GiveXP however large the surplus.
class Experience final : public Engine::Component {
public:
    void SetData(ExpData data, bool accumulativeXP = true);
    void Init(int level, int currentXP);
    /// Whether a level was gained.
    bool GiveXP(int xp);
    /// The reward of `level`, clamped to the table; 0 for an empty table.
    int GetReward(int level) const;

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    /// Progress towards the next target, 0 to 1; 1 where no next target lies ahead.
    float CurrentXPNormalized() const;
    bool IsInitialized() const { return m_initialized; }

private:
    void OnCreate() override;
    int Target(int level) const;

    ExpData m_xpData;
    bool m_accumulativeXP = true;
    bool m_initialized = false;
    int m_level = 0;
    int m_currentXP = 0;
    int m_currentXPTarget = 0;
    int m_lastXPTarget = 0;
    int m_maxLevel = 0;
};

} // namespace ZRGameplay
