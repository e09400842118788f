#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZRAds {
enum class AdType;
}

namespace ZRCore::SaveData {
class SaveDataManager;
}

namespace ZRCore::LowEndDeviceTests {
class BandwidthTest;
class FramerateTest;
class MemoryInfoTest;
} // namespace ZRCore::LowEndDeviceTests

namespace ZRCore::Stats {

enum class TimeEventType { INTERSTITIAL = 0, REWARD = 1, PAUSE = 2 };

/// One stretch of the current session.
struct TimeEvent {
    std::int64_t startTime = 0;
    std::int64_t finishTime = 0;
    TimeEventType type = TimeEventType::PAUSE;
};

/// Counts how the app is used and keeps it in save data: install time, boots and sessions, plays, play time, and
/// how the current session splits into gameplay, ads and pauses.
class UseStatsManager final {
public:
    static inline Engine::Event<std::int64_t> OnAdDisplayedDurationEvent;

    UseStatsManager();
    ~UseStatsManager();
    UseStatsManager(const UseStatsManager&) = delete;
    UseStatsManager& operator=(const UseStatsManager&) = delete;

    void Initialise(SaveData::SaveDataManager* saveDataManager);
    void DoOnApplicationPause(bool paused);
    /// On resume, the session check.
    void DoOnApplicationPauseCompleted(bool paused);
    /// True when the analytics session has changed since the last gameplay update: the session's totals and
    /// timeline start again. The new session is taken at the next gameplay update, so it keeps answering true until
    /// then.
    bool CheckSessionIDChanged();

    int GetNumberOfBoots() const;
    int GetNumberOfBootsThisVersion() const;
    int GetNumberOfSessions() const;
    int GetNumberOfSessionsThisVersion() const;
    int GetTotalNumberOfPlays() const;
    int GetInterstitialsWatched() const;
    int GetNumberOfPlaysThisBoot() const { return m_gamesPlayedThisBoot; }
    void RecordANewPlay();
    std::int64_t GetInstallTime() const;
    std::int64_t GetTimeSinceInstallTime() const;
    /// Whole days of play since the install moment.
    int NumberOfDaysSinceInstall() const;
    /// Calendar days between the install date and today (UTC), whatever the times of day.
    int NumberOfDaysSinceInstallIgnoringTime() const;
    bool GetHasBeenUpdated() const;
    std::int64_t GetLastSessionFinishedTimeStamp() const;
    std::int64_t GetAccumulativeSessionTime() const;
    std::int64_t GetAccumulativeSessionTimeSeconds() const { return GetAccumulativeSessionTime() / 1000; }
    std::int64_t GetSessionStartTime() const { return m_sessionStartTime; }
    std::int64_t GetTimeSinceSessionStartTime() const;
    std::int64_t GetSessionGameplayDuration() const;
    std::int64_t GetTotalSessionDuration() const;
    std::int64_t GetSessionAdWatchedDuration() const { return m_currentSessionAdWatchedDuration; }
    std::int64_t GetSessionInterstitialAdWatchedDuration() const { return m_sessionInterstitialAdWatchedDuration; }
    std::int64_t GetSessionRewardAdWatchedDuration() const { return m_sessionRewardAdWatchedDuration; }
    const std::vector<TimeEvent>& GetEventsTimeline() const { return m_eventsTimeline; }
    float GetDownloadSpeed() const;
    float GetAverageFPSPerStage() const;
    int GetAvailableDiskSpaceInMB() const;
    int GetAvailableRAMSpaceInMB() const;

    // Level attempts, for the progress manager.
    const std::string& GetLevelClientId() const { return m_levelClientId; }
    int GetLevelAttemptCountValue() const { return m_levelAttemptCount; }
    /// The stored current level id; "NONE" when absent.
    std::string GetLevelClientIDFromBucket() const;
    /// The stored attempts of the level; -1 when absent.
    int GetLevelAttemptCount(const std::string& levelClientID) const;
    void SetLevelClientID(const std::string& levelClientId)
    {
        m_levelClientId = levelClientId.empty() ? "NONE" : levelClientId;
    }
    void SaveGameSessionValues(const std::string& levelClientID, int levelAttempt);

private:
    /// The low-end device tests follow the settings' XPromo.EnableLowEndDeviceSupportTest each time settings
    /// arrive, and stay off without the view or its section; they start off.
    void ReadLowEndDeviceTestsSwitch();
    void HandleAdStarted(const std::string& provider);
    void HandleAdFinished(ZRAds::AdType type);
    void UpdateGameplayTime();
    int GetInt(const char* key) const;
    std::int64_t GetLong(const char* key) const;

    SaveData::SaveDataManager* m_saveDataManager = nullptr;
    std::unique_ptr<LowEndDeviceTests::BandwidthTest> m_bandwidthTest;
    std::unique_ptr<LowEndDeviceTests::FramerateTest> m_framerateTest;
    std::unique_ptr<LowEndDeviceTests::MemoryInfoTest> m_memoryInfoTest;
    int m_gamesPlayedThisBoot = 0;
    std::vector<TimeEvent> m_eventsTimeline;
    std::string m_currentSessionID;
    std::int64_t m_sessionStartTime = 0;
    std::int64_t m_adStartedTime = 0;
    std::int64_t m_pauseStartTime = 0;
    std::int64_t m_gameplayResumeTimeStamp = 0;
    std::int64_t m_currentSessionAdWatchedDuration = 0;
    std::int64_t m_lastUpdatedSessionGameplayDuration = 0;
    std::int64_t m_sessionInterstitialAdWatchedDuration = 0;
    std::int64_t m_sessionRewardAdWatchedDuration = 0;
    bool m_paused = false;
    bool m_adStarted = false;
    bool m_pauseCounted = false;
    std::string m_levelClientId = "NONE";
    int m_levelAttemptCount = -1;
};

} // namespace ZRCore::Stats
