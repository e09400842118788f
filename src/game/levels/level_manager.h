#pragma once

#include "game/levels/level_data.h"

#include "core/singletons/mono_singleton.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class ServerLevelData;

/// The catalogue of cases: the back end's level order (the packaged cases in name order until one arrives), a queue of
/// not yet completed ones per difficulty, the three cases offered at a time (lowest difficulty first), the level being
/// played, the completed list (the jail's prisoners, newest first) and the rewards. When the queues run dry the
/// catalogue loops from the settings' difficultyLoop upwards.
class LevelManager final : public ZRCore::Utils::MonoSingleton<LevelManager> {
public:
    using Level = std::shared_ptr<LevelData>;
    static constexpr int NLEVELS = 3;

    static void Describe(Engine::Schema<LevelManager>& /*schema*/) {}

    LevelManager();
    ~LevelManager() override;

    /// Replaces the catalogue with these (id, difficulty) pairs, in order; ids without a packaged case are left
    /// out. Then, for a returning player, makes the choice.
    void LoadCatalogue(const std::vector<std::pair<std::string, int>>& order);
    /// The packaged cases in name order, each at the difficulty it was made for.
    static std::vector<std::pair<std::string, int>> PackagedOrder();

    const std::vector<Level>& GetLevelSelection() const { return m_levelChoices; }
    void ChooseLevel(const Level& level);
    /// Makes the front of the lowest non-empty queue current; false when the catalogue is empty.
    bool ChooseInitialLevel();
    const Level& GetCurrentLevel() const { return m_currentLevel; }
    std::int64_t GetLevelTime() const { return m_startTimeStamp; }
    const std::vector<std::string>& CompletedLevels() const { return m_completedLevels; }
    const std::vector<Level>& AllLevels() const { return m_allLevels; }
    bool CanSkipLevel = false;

    void CompleteCurrentLevel();
    /// The oldest prisoner, taken off the completed list; none when the list is empty or names no known case. The
    /// stored list keeps a known prisoner until the decision, so that a game left during the case loses nobody.
    Level GetLevelDataForParole();
    /// The decision: a kept prisoner goes back to the front of the list, a released one is gone from the stored list.
    void ReturnPrisonerToJail(const Level& level);
    void ReleasePrisoner();
    Level SearchByName(std::string_view id) const;

    std::int64_t GetCurrentLevelReward(int levelOffset) const;
    std::int64_t GetCurrentParoleReward() const;

    /// The offer of up to three cases; public for the start screen's refresh.
    void DoLevelChoice();

private:
    void Init() override;
    void OnStart() override;
    /// `packaged`: the names of the case folder's files.
    void AddLevel(const std::string& id, int difficulty, const std::set<std::string, std::less<>>& packaged);
    void DataPopulated();
    /// The difficulty loop: every level from `difficultyLoop` up is queued again, the others stay completed.
    void Reset(int difficultyLoop);
    bool IsCompleted(const LevelData& level) const;
    bool IsCurrent(const LevelData& level) const;
    void SaveCompletedList();

    std::vector<Level> m_allLevels;
    std::map<int, std::deque<Level>> m_levelPool;
    std::vector<std::string> m_completedLevels;
    int m_maxDifficulty = 0;
    std::vector<Level> m_levelChoices;
    Level m_currentLevel;
    std::int64_t m_startTimeStamp = 0;
    /// The level-order fetcher; shared so that an answer arriving after it has gone finds nothing to fill.
    std::shared_ptr<ServerLevelData> m_serverData;
    /// The names of the case folder's files, listed by the first catalogue.
    std::set<std::string, std::less<>> m_packaged;
};

} // namespace Game
