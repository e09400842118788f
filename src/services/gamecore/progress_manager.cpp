/*
 * Tracks the player's level and stage, times the play and reports each step to analytics. A stage
 * runs from StartStage to CompleteStage or FailStage. Indices and paused time are written to the
 * save as they change, so they outlast the process, while the running clock and current ad time
 * live in memory. CalculateTotals joins the saved and running parts at the end of a stage, and the
 * flag it sets tells the next StartStage to begin from zero. Each report passes through
 * SendLevelProgressEvent, which also settles the attempt count.
 */
#include "services/gamecore/progress_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "services/core_services.h"
#include "services/gamecore/game_core_events.h"
#include "services/stats/use_stats_manager.h"

#include <fmt/format.h>

namespace ZRGameCore::Progress {

using Events::GameCoreEvents;
using Key = ZRCore::SaveData::BucketGameCore;
using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

namespace {

// Epoch milliseconds. Ad durations are added to differences of this value, so they must arrive in
// milliseconds too.
std::int64_t Now()
{
    return ZRCore::Utils::TimeUtils::GetEpochTimeMills();
}

ZRCore::CoreAccess* Core()
{
    return ZRCore::Umbrella::Core();
}

// Without core access reads give 0 and the matching writes are dropped, so progress then lasts
// only as long as this object.
int GetInt(const ZRCore::SaveData::SaveKey& key)
{
    return Core() != nullptr ? Core()->GetInt(key, 0) : 0;
}

void SetInt(const ZRCore::SaveData::SaveKey& key, int value)
{
    if (Core() != nullptr) {
        Core()->SetInt(key, value);
    }
}

std::int64_t GetLong(const ZRCore::SaveData::SaveKey& key)
{
    return Core() != nullptr ? Core()->GetLong(key, 0) : 0;
}

void SetLong(const ZRCore::SaveData::SaveKey& key, std::int64_t value)
{
    if (Core() != nullptr) {
        Core()->SetLong(key, value);
    }
}

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::GAME_CORE);
}

} // namespace

// The old keys are read but not removed, so the comparison runs at each construction. It can only
// raise the indices, which keeps newer progress from being overwritten.
ProgressManager::ProgressManager()
{
    m_currentLevel = GetInt(Key::PROGRESS_MANAGER_LEVEL_INDEX);
    m_currentStage = GetInt(Key::PROGRESS_MANAGER_STAGE_INDEX);
    m_lastActiveLevel = GetInt(Key::LAST_ACTIVE_PROGRESS_MANAGER_LEVEL_INDEX);
    m_lastActiveStage = GetInt(Key::LAST_ACTIVE_PROGRESS_MANAGER_STAGE_INDEX);
    const ZRCore::SaveData::SaveKey oldLevelKey("progress_manager_level");
    const ZRCore::SaveData::SaveKey oldStageKey("progress_manager_stage");
    const int oldLevel = Core() != nullptr && Core()->BucketKeyExists(oldLevelKey) ? Core()->GetInt(oldLevelKey, 0) : 0;
    const int oldStage = Core() != nullptr && Core()->BucketKeyExists(oldStageKey) ? Core()->GetInt(oldStageKey, 0) : 0;
    if (m_currentLevel < oldLevel) {
        OverrideLevel(oldLevel);
    }
    // Uses the level as it stands after the step above. Saved 0/0 with old 5/3 becomes level 5,
    // stage 3; saved 7/0 stays as it is, because a stage number from level 5 means nothing in
    // level 7.
    if (m_currentStage < oldStage && oldLevel == m_currentLevel) {
        OverrideStage(oldStage);
    }
    ZRCore::Stats::UseStatsManager::OnAdDisplayedDurationEvent.Subscribe(this, &ProgressManager::HandleAdWatchedEvent);
}

ProgressManager::~ProgressManager()
{
    ZRCore::Stats::UseStatsManager::OnAdDisplayedDurationEvent.Unsubscribe(this,
                                                                           &ProgressManager::HandleAdWatchedEvent);
}

// Replaces the value instead of adding to it: 5000 followed by 8000 leaves 8000.
void ProgressManager::HandleAdWatchedEvent(std::int64_t duration)
{
    m_adWatchedDurationPerLevel = duration;
    Log(fmt::format("Current level ad watched duration : {}", duration));
}

// Stores the level in memory and in the save without a range check or an event. The stage is left
// alone, so callers that need both set both.
void ProgressManager::OverrideLevel(int level)
{
    m_currentLevel = level;
    SetInt(Key::PROGRESS_MANAGER_LEVEL_INDEX, level);
    Log("OverrideLevel() newLevel: " + std::to_string(level));
}

void ProgressManager::OverrideStage(int stage)
{
    m_currentStage = stage;
    SetInt(Key::PROGRESS_MANAGER_STAGE_INDEX, stage);
    Log("OverrideStage() newStage: " + std::to_string(stage));
}

// A negative stage or level number means the current one. The numbers passed in go to the log and
// the report; the stored indices do not change here.
void ProgressManager::StartStage(int stageNumber, int levelNumber, const std::string& levelId)
{
    // The flag is set when a stage completes or fails, and the saved times are then cleared for
    // the new one. If the app was closed in mid-stage the flag is still false, so the time saved
    // at the pause carries over into this start.
    if (Core() != nullptr && Core()->GetBool(Key::LAST_STAGE_COMPLETED, false)) {
        SetLong(Key::CURRENT_LEVEL_DURATION, 0);
        SetLong(Key::CURRENT_LEVEL_AD_WATCHED_DURATION, 0);
        Core()->SetBool(Key::LAST_STAGE_COMPLETED, false);
    }
    stageNumber = stageNumber < 0 ? m_currentStage : stageNumber;
    levelNumber = levelNumber < 0 ? m_currentLevel : levelNumber;
    m_levelDurationUntilPause = 0;
    m_levelProgressTime = 0;
    m_totalLevelProgressDuration = 0;
    m_adWatchedDurationPerLevel = 0;
    m_stageStarted = true;
    // Keeps the place of the last started stage after the current one moves on: starting 2/4 and
    // finishing a level of five stages leaves current 3/0 and last active 2/4.
    m_lastActiveLevel = m_currentLevel;
    m_lastActiveStage = m_currentStage;
    m_levelStartTime = Now();
    SetInt(Key::LAST_ACTIVE_PROGRESS_MANAGER_STAGE_INDEX, m_lastActiveStage);
    SetInt(Key::LAST_ACTIVE_PROGRESS_MANAGER_LEVEL_INDEX, m_lastActiveLevel);
    Log(fmt::format("StartStage() level: {}, stage {}, level start time {}", levelNumber, stageNumber,
                    m_levelStartTime));
    // Reported before the event is raised, so listeners already find this start in
    // GetLastAttemptCount().
    SendLevelProgressEvent(levelNumber, stageNumber, ProgressState::START, 0, 0, levelId);
    GameCoreEvents::SendGameStageStartedEvent();
}

// Moves to the next stage, or to stage 0 of the next level when levelSize stages are done. The
// listeners run before the report is sent, so they see the new indices but still the attempt count
// of the previous report.
bool ProgressManager::CompleteStage(int levelSize, int score, int stageNumber, const std::string& levelId)
{
    // Copied before the indices move, as stageNumber is resolved below, so the report names the
    // stage that was finished and not the next one.
    const int level = m_currentLevel;
    stageNumber = stageNumber < 0 ? m_currentStage : stageNumber;
    m_stageStarted = false;
    Log(fmt::format("CompleteStage() completed level: {}, completed stage {}, level size: {}, score: {}", level,
                    m_currentStage, levelSize, score));
    // Taken before the listeners run, so they can read the final duration and their own work is
    // not counted in it.
    CalculateTotals();
    OverrideStage(m_currentStage + 1);
    // At this point the stage may equal levelSize, as the wrap to 0 has not happened yet.
    GameCoreEvents::SendGameStageCompletedEvent();
    bool completed = false;
    // With levelSize 3, completing stage 2 makes the stage 3, so it returns to 0 and the level
    // goes up by one. A levelSize of 0 or less leaves the level open and the stage simply counts
    // on.
    if (levelSize >= 1 && m_currentStage >= levelSize) {
        Log("CompleteStage() All level stages are completed");
        OverrideStage(0);
        OverrideLevel(m_currentLevel + 1);
        GameCoreEvents::SendLevelCompletedEvent();
        completed = true;
    }
    SendLevelProgressEvent(level, stageNumber, ProgressState::COMPLETE, m_totalLevelProgressDuration,
                           m_totalLevelAdWatchedDuration, levelId);
    return completed;
}

// The indices stay put, so the next start with negative numbers repeats the same stage.
void ProgressManager::FailStage(int score, int stageNumber, const std::string& levelId)
{
    stageNumber = stageNumber < 0 ? m_currentStage : stageNumber;
    m_stageStarted = false;
    Log(fmt::format("FailStage() level: {}, stage {}, score: {}", m_currentLevel, stageNumber, score));
    CalculateTotals();
    GameCoreEvents::SendGameStageFailedEvent();
    SendLevelProgressEvent(m_currentLevel, stageNumber, ProgressState::FAIL, m_totalLevelProgressDuration,
                           m_totalLevelAdWatchedDuration, levelId);
}

// Reports the totals as last computed and leaves the progress keys alone. LAST_STAGE_COMPLETED is
// not set here, so time saved at earlier pauses still counts for the next start.
void ProgressManager::QuitStage(int score, int stageNumber, const std::string& levelId)
{
    stageNumber = stageNumber < 0 ? m_currentStage : stageNumber;
    Log(fmt::format("QuitStage() level: {}, stage {}, score: {}", m_currentLevel, stageNumber, score));
    SendLevelProgressEvent(m_currentLevel, stageNumber, ProgressState::QUIT, m_totalLevelProgressDuration,
                           m_totalLevelAdWatchedDuration, levelId);
}

void ProgressManager::CalculateTotals()
{
    m_levelProgressTime = Now();
    m_totalLevelAdWatchedDuration = GetLong(Key::CURRENT_LEVEL_AD_WATCHED_DURATION) + m_adWatchedDurationPerLevel;
    // Ad time comes on top of clock time. Started at 1000, ended at 61000, with 30000 saved, 5000
    // ads saved and 10000 ads since: ads are 15000 and the total is 60000 + 30000 + 15000 =
    // 105000.
    m_totalLevelProgressDuration =
        (m_levelProgressTime - m_levelStartTime) + GetLong(Key::CURRENT_LEVEL_DURATION) + m_totalLevelAdWatchedDuration;
    if (Core() != nullptr) {
        // Set on failure too, despite its name: it means the saved times belong to a stage that
        // has ended.
        Core()->SetBool(Key::LAST_STAGE_COMPLETED, true);
    }
    Log(fmt::format(
        "CalculateTotalLevelProgressAndAdWatchedDuration() Level progress Time : {}, Total Level Ad Watched "
        "Duration (last saved value + current) : {}, Total Level progress Duration (gameplay + ads "
        "watched) : {}",
        m_levelProgressTime, m_totalLevelAdWatchedDuration, m_totalLevelProgressDuration));
}

// Moves the running part into the save at a pause and restarts the clock at resume, so time away
// is left out. Start at 0, pause at 20000, resume at 50000 and finish at 80000: 20000 saved plus
// 30000 running gives 50000.
void ProgressManager::DoOnApplicationPause(bool pause)
{
    if (!m_stageStarted) {
        return;
    }
    const std::int64_t now = Now();
    if (pause) {
        m_levelDurationUntilPause = now - m_levelStartTime;
        SetLong(Key::CURRENT_LEVEL_DURATION, GetLong(Key::CURRENT_LEVEL_DURATION) + m_levelDurationUntilPause);
        SetLong(Key::CURRENT_LEVEL_AD_WATCHED_DURATION,
                GetLong(Key::CURRENT_LEVEL_AD_WATCHED_DURATION) + m_adWatchedDurationPerLevel);
        // This part is now in the saved sum, and CalculateTotals adds the two, so keeping it would
        // count it twice.
        m_adWatchedDurationPerLevel = 0;
        Log(fmt::format("SaveLevelProgressOnPause() pauseTimeStamp : {}, ", now));
        // The part before the pause is saved: the running clock starts again at resume.
        m_levelStartTime = now;
    } else {
        m_levelStartTime = now;
        Log("Level Resume Time after pause :" + std::to_string(now));
    }
}

void ProgressManager::SendLevelProgressEvent(int level, int stage, ProgressState state, std::int64_t progress,
                                             std::int64_t ads, const std::string& levelId)
{
    // Comes before the analytics check because it also records a new attempt, which must be
    // counted even when no report can be sent.
    m_lastAttempt = GetLevelAttemptCount(levelId, state);
    Log(fmt::format("[USERSTATS] SendLevelProgressEvent   level: {} , stage: {} state: {} levelId: {}", level, stage,
                    static_cast<int>(state), levelId));
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (analytics == nullptr) {
        return;
    }
    using Schema = ZRAnalytics::Analytics::GameLevelProgressSchema;
    // The state is carried over by number, so both enums must keep the same values.
    const int stateValue = static_cast<int>(state);
    // A state outside the four known ones is reported as a failure.
    const auto schemaState = stateValue >= 0 && stateValue <= 3 ? static_cast<Schema::ProgressState>(stateValue)
                                                                : Schema::ProgressState::FAIL;
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    Schema event(level, stage, schemaState, m_lastAttempt, levelId, progress, ads,
                 stats != nullptr ? stats->GetAverageFPSPerStage() : 0.0F);
    analytics->AddEvent(&event);
}

// Returns the attempt number for the report and, on START, stores it raised by one. With a stored
// count of 2, START saves and returns 3, and a later COMPLETE that reads 3 returns it unchanged.
// Missing stats or an empty level id give 0 and store nothing.
int ProgressManager::GetLevelAttemptCount(const std::string& levelId, ProgressState state)
{
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    if (stats == nullptr) {
        return 0;
    }
    const int stateValue = static_cast<int>(state);
    m_currentLevelId = stats->GetLevelClientIDFromBucket();
    Log(fmt::format("[USERSTATS] [PROGRESS] GetLevelAttemptCount() levelId: {}, state: {}, currentClientID: {}",
                    levelId, stateValue, m_currentLevelId));
    if (levelId.empty()) {
        Log("[USERSTATS] [PROGRESS] Provided level id is empty. Skipping progress. ");
        return 0;
    }
    if (m_currentLevelId.empty()) {
        stats->SetLevelClientID(levelId);
        m_currentLevelId = "";
        Log("[USERSTATS] [PROGRESS] current level id is empty. Assuming this is fresh game install.");
    }
    if (levelId != m_currentLevelId) {
        const int count = stats->GetLevelAttemptCount(levelId);
        Log(fmt::format("[USERSTATS] [PROGRESS] GetLevelAttemptCount() New Level Has been started. levelAttempt: 0, "
                        "level id: {}, state: {}, currentClientID: {}, levelCount: {}",
                        levelId, stateValue, m_currentLevelId, count));
        // A negative count means no attempts are recorded for this level yet. It is entered with 0
        // and 0 is returned, even for START, so numbering begins at 0 and the next start from a
        // stored 0 gives 1.
        if (count < 0) {
            stats->SaveGameSessionValues(levelId, 0);
            return 0;
        }
        m_currentLevelId = levelId;
    }
    // Here m_currentLevelId equals levelId, either from the stored id or from the assignment
    // above.
    const int levelAttempt = stats->GetLevelAttemptCount(m_currentLevelId);
    if (state == ProgressState::START) {
        stats->SaveGameSessionValues(m_currentLevelId, levelAttempt + 1);
        Log(fmt::format("[USERSTATS] [PROGRESS] Recorded new attempt. levelAttempt: {}, m_currentClientID: {}",
                        levelAttempt + 1, m_currentLevelId));
        return levelAttempt + 1;
    }
    Log(fmt::format("[USERSTATS] [PROGRESS] GetLevelAttemptCount() The level has not started. Skipping level attempt "
                    "count check. levelAttempt: {}, gameStageID: {}, state: {};",
                    levelAttempt, m_currentLevelId, stateValue));
    return levelAttempt;
}

} // namespace ZRGameCore::Progress
