#pragma once

#include <cstdint>
#include <string>

namespace ZRGameCore::Progress {

/// Where the player is: the current level and stage, whether a stage runs, and how long the current level has been
/// played (ads included) across pauses and restarts. Each stage start, completion, failure and quit is reported with
/// a per-level attempt count.
class ProgressManager final {
public:
    enum class ProgressState { START = 0, COMPLETE = 1, FAIL = 2, QUIT = 3 };

    /// Loads the indices and migrates the old keys.
    ProgressManager();
    ~ProgressManager();
    ProgressManager(const ProgressManager&) = delete;
    ProgressManager& operator=(const ProgressManager&) = delete;

    void StartStage(int stageNumber, int levelNumber, const std::string& levelId);
    /// True when this completion finished the level.
    bool CompleteStage(int levelSize, int score, int stageNumber, const std::string& levelId);
    void FailStage(int score, int stageNumber, const std::string& levelId);
    void QuitStage(int score, int stageNumber, const std::string& levelId);
    void OverrideLevel(int level);
    void OverrideStage(int stage);
    bool IsStageActive() const { return m_stageStarted; }
    void DoOnApplicationPause(bool pause);

    int GetCurrentLevel() const { return m_currentLevel; }
    int GetCurrentStage() const { return m_currentStage; }
    int GetLastActiveLevel() const { return m_lastActiveLevel; }
    int GetLastActiveStage() const { return m_lastActiveStage; }
    std::int64_t GetTotalLevelProgressDuration() const { return m_totalLevelProgressDuration; }
    /// The attempt count of the last progress report.
    int GetLastAttemptCount() const { return m_lastAttempt; }

private:
    void CalculateTotals();
    void SendLevelProgressEvent(int level, int stage, ProgressState state, std::int64_t progress, std::int64_t ads,
                                const std::string& levelId);
    int GetLevelAttemptCount(const std::string& levelId, ProgressState state);
    void HandleAdWatchedEvent(std::int64_t duration);

    int m_currentLevel = 0;
    int m_currentStage = 0;
    int m_lastActiveLevel = 0;
    int m_lastActiveStage = 0;
    std::int64_t m_levelStartTime = 0;
    std::int64_t m_levelDurationUntilPause = 0;
    std::int64_t m_levelProgressTime = 0;
    std::int64_t m_totalLevelAdWatchedDuration = 0;
    std::int64_t m_totalLevelProgressDuration = 0;
    std::int64_t m_adWatchedDurationPerLevel = 0;
    bool m_stageStarted = false;
    std::string m_currentLevelId;
    int m_lastAttempt = 0;
};

} // namespace ZRGameCore::Progress
