#pragma once

#include "core/savedata/save_key.h"
#include "core/singletons/mono_singleton.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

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

} // namespace ZRGameplay

namespace Engine {

/// {"levelData": [{"nextLevelXP": 100, "reward": 5}, ...]}, written in place.
template <>
struct FieldReader<ZRGameplay::ExpData> {
    static void Read(const Json& json, ZRGameplay::ExpData& value, LoadContext& context);
};

} // namespace Engine

namespace ZRGameplay {

/// Turns experience points into levels, one level a call to GiveXP however large the surplus.
class Experience final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Experience>& schema);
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

namespace ZRGameplay {

/// The scene's experience, on the same object as its Experience; announces progress and level-ups, and keeps them
/// between boots when asked.
class ExperienceManager final : public ZRCore::Utils::MonoSingleton<ExperienceManager> {
public:
    static void Describe(Engine::Schema<ExperienceManager>& schema);
    static inline const ZRCore::SaveData::SaveKey CURRENT_LEVEL{"current_level"};
    static inline const ZRCore::SaveData::SaveKey CURRENT_XP{"current_xp"};

    /// The normalised progress.
    static inline Engine::Event<float> XPChanged;
    /// The new level and its reward.
    static inline Engine::Event<int, int> LevelUp;

    void SetSaveBetweenBoots(bool save) { m_saveBetweenBoots = save; }
    void GiveXP(int xp);
    int Level() const;
    int CurrentXP() const;
    float CurrentXPNormalized() const;
    int MaxLevel() const;

private:
    void Init() override;
    Experience* Xp() const;

    bool m_saveBetweenBoots = false;
    Engine::Ref<Experience> m_xp;
};

} // namespace ZRGameplay
