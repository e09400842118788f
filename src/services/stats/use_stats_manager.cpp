/*
 * Keeps usage statistics in save data and splits the current session into gameplay, ad and pause
 * time. Initialise must come first: it takes the save manager, creates the device tests and counts
 * the boot. After that, pause calls and fullscreen ad events drive the clock: a gameplay stretch
 * runs from m_gameplayResumeTimeStamp to the next pause or ad start, where UpdateGameplayTime adds
 * it to the session total. When the analytics session id changes, CheckSessionIDChanged clears the
 * session's totals. Times are epoch milliseconds.
 */
#include "services/stats/use_stats_manager.h"

#include "services/stats/low_end_device_tests.h"

#include "analytics/events/analytics_manager.h"
#include "core/events/core_events.h"
#include "core/facade/game_settings_access.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/savedata/save_data_manager.h"
#include "core/time/time_utils.h"
#include "core/utils/application.h"
#include "monetisation/ads/ad_events.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <fmt/format.h>

namespace ZRCore::Stats {

using Bucket = SaveData::BucketUseStats;
using ZRAds::Ads::AdEvents;

namespace {

constexpr std::int64_t MILLISECONDS_PER_DAY = 86400000;

std::int64_t Now()
{
    return Utils::TimeUtils::GetEpochTimeMills();
}

void Log(const std::string& line)
{
    Debugging::Debugger::Log(line, Debugging::SharedSystems::Systems::CORE);
}

/// The save store given to `Initialise`, read and written directly: the facade's core section does not exist yet when
/// the statistics count the boot. Without a manager reads give their default and writes do nothing.
class Store {
public:
    explicit Store(SaveData::SaveDataManager* manager) : m_manager(manager) {}
    explicit operator bool() const { return m_manager != nullptr; }
    // Returns the object itself, so callers write core-> as they would with a pointer; the null
    // check sits in the accessors.
    Store* operator->() { return this; }

    int GetInt(const SaveData::SaveKey& key, int fallback, const SaveData::SubKey& subKey = {})
    {
        return m_manager != nullptr ? m_manager->GetInt(key, subKey, fallback) : fallback;
    }
    std::int64_t GetLong(const SaveData::SaveKey& key, std::int64_t fallback)
    {
        return m_manager != nullptr ? m_manager->GetLong(key, {}, fallback) : fallback;
    }
    std::string GetString(const SaveData::SaveKey& key, const std::string& fallback)
    {
        return m_manager != nullptr ? m_manager->GetString(key, {}, fallback) : fallback;
    }
    void SetInt(const SaveData::SaveKey& key, int value, const SaveData::SubKey& subKey = {})
    {
        if (m_manager != nullptr) {
            m_manager->SetInt(key, subKey, value);
        }
    }
    void SetLong(const SaveData::SaveKey& key, std::int64_t value)
    {
        if (m_manager != nullptr) {
            m_manager->SetLong(key, {}, value);
        }
    }
    void SetString(const SaveData::SaveKey& key, const std::string& value)
    {
        if (m_manager != nullptr) {
            m_manager->SetString(key, {}, value);
        }
    }

private:
    SaveData::SaveDataManager* m_manager;
};

} // namespace

// The session clock starts at construction, so time spent before Initialise counts towards the
// session.
UseStatsManager::UseStatsManager() : m_sessionStartTime(Now()) {}

// Defined here because the unique_ptr members need the complete test classes. The events are
// static and can outlive this object, so its handlers have to be removed.
UseStatsManager::~UseStatsManager()
{
    AdEvents::OnFullscreenAdStartedEvent.Unsubscribe(this, &UseStatsManager::HandleAdStarted);
    AdEvents::OnFullscreenAdFinishedEvent.Unsubscribe(this, &UseStatsManager::HandleAdFinished);
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this,
                                                                        &UseStatsManager::ReadLowEndDeviceTestsSwitch);
}

// Reads a counter by its key text, giving 0 without a manager. The literal keys passed in by the
// getters have to name the same entries as the Bucket constants used for writing.
int UseStatsManager::GetInt(const char* key) const
{
    Store core(m_saveDataManager);
    return core ? core->GetInt(SaveData::SaveKey(key), 0) : 0;
}

std::int64_t UseStatsManager::GetLong(const char* key) const
{
    Store core(m_saveDataManager);
    return core ? core->GetLong(SaveData::SaveKey(key), 0) : 0;
}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager)
{
    m_saveDataManager = saveDataManager;
    AdEvents::OnFullscreenAdStartedEvent.Subscribe(this, &UseStatsManager::HandleAdStarted);
    AdEvents::OnFullscreenAdFinishedEvent.Subscribe(this, &UseStatsManager::HandleAdFinished);
    // Created before the settings event is subscribed, because its handler switches them on or
    // off. The three are made together, so elsewhere a check of m_bandwidthTest stands for all of
    // them.
    m_bandwidthTest = std::make_unique<LowEndDeviceTests::BandwidthTest>();
    m_framerateTest = std::make_unique<LowEndDeviceTests::FramerateTest>();
    m_memoryInfoTest = std::make_unique<LowEndDeviceTests::MemoryInfoTest>();
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this,
                                                                      &UseStatsManager::ReadLowEndDeviceTestsSwitch);
    Store core(m_saveDataManager);
    // Set before the early return, so that gameplay time is measured from here even without a save
    // manager.
    m_gameplayResumeTimeStamp = Now();
    if (!core) {
        return;
    }
    if (core->GetLong(Bucket::INSTALL_TIME, 0) == 0) {
        core->SetLong(Bucket::INSTALL_TIME, Now());
    }
    // Both counters rise before the version check below, so its reset wins: a stored version count
    // of 7 goes to 8 and, after an update, to 0; the next boot makes it 1.
    core->SetInt(Bucket::BOOT_COUNT, core->GetInt(Bucket::BOOT_COUNT, 0) + 1);
    core->SetInt(Bucket::BOOT_COUNT_THIS_VERSION, core->GetInt(Bucket::BOOT_COUNT_THIS_VERSION, 0) + 1);
    const std::string version = Utils::Application::GetApplicationVersion();
    const std::string previous = core->GetString(Bucket::CURRENT_INSTALL_VERSION, "");
    if (previous != version) {
        // A fresh install counts this boot. After an update this version's counts start from the next boot and
        // session: the boot of the update itself reads 0.
        if (!previous.empty()) {
            core->SetInt(Bucket::SESSION_COUNT_THIS_VERSION, 0);
            core->SetInt(Bucket::BOOT_COUNT_THIS_VERSION, 0);
        }
        core->SetString(Bucket::CURRENT_INSTALL_VERSION, version);
    }
    if (core->GetString(Bucket::ORIGINAL_INSTALL_VERSION, "").empty()) {
        core->SetString(Bucket::ORIGINAL_INSTALL_VERSION, version);
    }
    // The attempt count is stored under the level's id, so the id has to be read first.
    m_levelClientId = GetLevelClientIDFromBucket();
    m_levelAttemptCount = GetLevelAttemptCount(m_levelClientId);
    Log("[USERSTATS] SetupGameSessionValues() - Level client id: " + m_levelClientId +
        ", Level attempt count: " + std::to_string(m_levelAttemptCount));
}

void UseStatsManager::DoOnApplicationPause(bool paused)
{
    if (m_bandwidthTest) {
        m_bandwidthTest->DoOnApplicationPause(paused);
        m_memoryInfoTest->DoOnApplicationPause(paused);
    }
    Store core(m_saveDataManager);
    const std::int64_t now = Now();
    if (paused) {
        if (core) {
            core->SetLong(Bucket::SESSION_FINISHED_TIME_STAMP, now);
            // m_paused still holds the previous state here, so the running stretch is included:
            // 100000 ms stored and a session start 20000 ms ago give 120000. A repeated pause
            // finds m_paused true and adds nothing. This is why m_paused changes only at the end
            // of the method.
            core->SetLong(Bucket::ACCUMULATIVE_SESSION_TIME, GetAccumulativeSessionTime());
        }
        // The running stretch is now stored: it is counted once, from the next resume on.
        m_sessionStartTime = now;
        // A pause during a fullscreen ad belongs to the ad: HandleAdStarted has already closed the
        // gameplay stretch, and closing it again would count ad time as gameplay.
        if (!m_adStarted) {
            m_pauseStartTime = now;
            m_pauseCounted = true;
            UpdateGameplayTime();
        }
    } else {
        if (core) {
            core->SetInt(Bucket::SESSION_COUNT, core->GetInt(Bucket::SESSION_COUNT, 0) + 1);
            core->SetInt(Bucket::SESSION_COUNT_THIS_VERSION, core->GetInt(Bucket::SESSION_COUNT_THIS_VERSION, 0) + 1);
        }
        m_sessionStartTime = now;
        // m_pauseCounted shows that the pause began outside an ad. If an ad was running at the
        // pause but finished before this resume, m_pauseStartTime does not belong to this pause
        // and no entry is added.
        if (!m_adStarted && m_pauseCounted) {
            m_eventsTimeline.push_back({m_pauseStartTime, now, TimeEventType::PAUSE});
        }
        if (!m_adStarted) {
            m_gameplayResumeTimeStamp = now;
            Log(fmt::format("CalculateGameplayAndAdTimeWatched - Gameplay resume time stamp : {}", now));
        }
        m_pauseCounted = false;
    }
    m_paused = paused;
}

void UseStatsManager::DoOnApplicationPauseCompleted(bool paused)
{
    if (!paused) {
        CheckSessionIDChanged();
    }
}

bool UseStatsManager::CheckSessionIDChanged()
{
    if (m_currentSessionID == ZRAnalytics::Analytics::AnalyticsManager::SESSION_ID) {
        return false;
    }
    // m_gameplayResumeTimeStamp is left alone, so the running gameplay stretch goes on into the
    // new session. Zeroing m_adStartedTime is what lets HandleAdFinished arrive at a duration of
    // 0.
    m_adStartedTime = 0;
    m_currentSessionAdWatchedDuration = 0;
    m_lastUpdatedSessionGameplayDuration = 0;
    m_sessionInterstitialAdWatchedDuration = 0;
    m_sessionRewardAdWatchedDuration = 0;
    m_eventsTimeline.clear();
    return true;
}

// Closes the running gameplay stretch and opens the next at the same moment, so a second call adds
// only the time since the first. With a resume stamp of 1000 and a current time of 6000, 5000 ms
// are added.
void UseStatsManager::UpdateGameplayTime()
{
    const std::int64_t now = Now();
    // Adopts the analytics session id; from here CheckSessionIDChanged answers false until the id
    // changes again.
    m_currentSessionID = ZRAnalytics::Analytics::AnalyticsManager::SESSION_ID;
    m_lastUpdatedSessionGameplayDuration += now - m_gameplayResumeTimeStamp;
    Log(fmt::format("CalculateGameplayAndAdTimeWatched - Current Gameplay Pause Time Stamp : {} ,  Current Time Diff "
                    "Until Each Pause : {} ,Current Session Gameplay time : {} ",
                    now, now - m_gameplayResumeTimeStamp, m_lastUpdatedSessionGameplayDuration));
    m_gameplayResumeTimeStamp = now;
}

void UseStatsManager::HandleAdStarted(const std::string&)
{
    m_adStarted = true;
    // The gameplay stretch is closed before the ad's start is stamped, so the two do not overlap.
    UpdateGameplayTime();
    m_adStartedTime = Now();
    Log(fmt::format("CalculateGameplayAndAdTimeWatched - Current Ad Started time : {}", m_adStartedTime));
}

void UseStatsManager::HandleAdFinished(ZRAds::AdType type)
{
    // An ad that ran into a new session counts nothing: the check has zeroed its start.
    const std::int64_t end = CheckSessionIDChanged() ? 0 : Now();
    // The check above must come before this subtraction because it can change m_adStartedTime.
    // Within one session, an ad from 10000 to 40000 counts 30000 ms.
    const std::int64_t adTime = end - m_adStartedTime;
    if (type == ZRAds::AdType::REWARD) {
        m_sessionRewardAdWatchedDuration += adTime;
        m_eventsTimeline.push_back({m_adStartedTime, end, TimeEventType::REWARD});
    } else if (type == ZRAds::AdType::INTERSTITIAL) {
        m_sessionInterstitialAdWatchedDuration += adTime;
        m_eventsTimeline.push_back({m_adStartedTime, end, TimeEventType::INTERSTITIAL});
    }
    // Raised for every ad type, including those that match neither branch, and before the
    // session's ad total includes this ad.
    OnAdDisplayedDurationEvent.Raise(adTime);
    m_currentSessionAdWatchedDuration += adTime;
    m_gameplayResumeTimeStamp = Now();
    Log(fmt::format("CalculateGameplayAndAdTimeWatched - Current Ad Finished time : {} ,  Current Ad watched time : {} "
                    ", Current session total ad watched time : {} , Gameplay resume time stamp after Ad completed : "
                    "{}  ",
                    end, adTime, m_currentSessionAdWatchedDuration, m_gameplayResumeTimeStamp));
    m_adStarted = false;
}

float UseStatsManager::GetDownloadSpeed() const
{
    return m_bandwidthTest ? m_bandwidthTest->GetDownloadSpeed() : 0;
}

float UseStatsManager::GetAverageFPSPerStage() const
{
    return m_framerateTest ? m_framerateTest->GetAverageFPS() : 0;
}

int UseStatsManager::GetAvailableDiskSpaceInMB() const
{
    return m_memoryInfoTest ? m_memoryInfoTest->GetAvailableDiskSpaceInMB() : 0;
}

int UseStatsManager::GetAvailableRAMSpaceInMB() const
{
    return m_memoryInfoTest ? m_memoryInfoTest->GetAvailableRAMSpaceInMB() : 0;
}

void UseStatsManager::ReadLowEndDeviceTestsSwitch()
{
    const auto settings = GameSettingsAccess::Current();
    const bool enabled = settings && settings->XPromo && settings->XPromo->EnableLowEndDeviceSupportTest;
    if (m_bandwidthTest) {
        m_bandwidthTest->SetEnabled(enabled);
        m_framerateTest->SetEnabled(enabled);
        m_memoryInfoTest->SetEnabled(enabled);
    }
}

int UseStatsManager::GetNumberOfBoots() const
{
    return GetInt("stats_boot_count");
}

int UseStatsManager::GetNumberOfBootsThisVersion() const
{
    return GetInt("stats_boot_count_this_version");
}

int UseStatsManager::GetNumberOfSessions() const
{
    return GetInt("stats_session_count");
}

int UseStatsManager::GetNumberOfSessionsThisVersion() const
{
    return GetInt("stats_session_count_this_version");
}

int UseStatsManager::GetTotalNumberOfPlays() const
{
    return GetInt("total_number_of_plays");
}

int UseStatsManager::GetInterstitialsWatched() const
{
    return GetInt("interstitials_watched");
}

void UseStatsManager::RecordANewPlay()
{
    // The count for this boot lives only in memory and rises even without a save manager.
    ++m_gamesPlayedThisBoot;
    if (Store core{m_saveDataManager}) {
        core->SetInt(Bucket::TOTAL_NUMBER_OF_PLAYS, core->GetInt(Bucket::TOTAL_NUMBER_OF_PLAYS, 0) + 1);
    }
    // Sent after the counters have risen, so listeners read the new totals.
    Events::CoreEvents::SendNewPlayRecordedEvent();
}

std::string UseStatsManager::GetLevelClientIDFromBucket() const
{
    Store core(m_saveDataManager);
    return core ? core->GetString(SaveData::BucketGameCore::CLIENT_ID, "NONE") : "NONE";
}

int UseStatsManager::GetLevelAttemptCount(const std::string& levelClientID) const
{
    Store core(m_saveDataManager);
    // The default of -1 tells a level with no stored attempts from one with a stored 0.
    return core ? core->GetInt(SaveData::BucketGameCore::LEVEL_ATTEMPT_COUNT, -1, SaveData::SubKey(levelClientID)) : -1;
}

void UseStatsManager::SaveGameSessionValues(const std::string& levelClientID, int levelAttempt)
{
    m_levelClientId = levelClientID;
    m_levelAttemptCount = levelAttempt;
    if (Store core{m_saveDataManager}) {
        core->SetString(SaveData::BucketGameCore::CLIENT_ID, levelClientID);
        // The sub-key gives each level its own entry, so the attempts of other levels are kept,
        // while CLIENT_ID holds only the latest level.
        core->SetInt(SaveData::BucketGameCore::LEVEL_ATTEMPT_COUNT, levelAttempt, SaveData::SubKey(levelClientID));
    }
    Debugging::Debugger::Log("[USERSTATS] SaveGameSessionValues() - Level client id: " + levelClientID +
                                 ", Level attempt count: " + std::to_string(levelAttempt),
                             Debugging::SharedSystems::Systems::CORE);
}

std::int64_t UseStatsManager::GetInstallTime() const
{
    return GetLong("stats_install_time");
}

std::int64_t UseStatsManager::GetTimeSinceInstallTime() const
{
    return Now() - GetInstallTime();
}

int UseStatsManager::NumberOfDaysSinceInstall() const
{
    // Full 24-hour periods, rounded down for a past install: 129600000 ms, a day and a half, give
    // 1.
    return static_cast<int>(GetTimeSinceInstallTime() / MILLISECONDS_PER_DAY);
}

int UseStatsManager::NumberOfDaysSinceInstallIgnoringTime() const
{
    // Both dates in UTC, so that a change of time zone does not move the install day.
    const auto day = [](std::int64_t epochMilliseconds) {
        const std::int64_t days = epochMilliseconds / MILLISECONDS_PER_DAY;
        // Integer division rounds towards zero, so times before 1970 need one day less: -1 ms
        // divides to 0 and becomes day -1.
        return epochMilliseconds % MILLISECONDS_PER_DAY < 0 ? days - 1 : days;
    };
    // An install at 82800000 (23:00) and a current time of 90000000 (01:00 the next day) give 1 -
    // 0 = 1, while NumberOfDaysSinceInstall gives 0 for the same two hours.
    return static_cast<int>(day(Now()) - day(GetInstallTime()));
}

bool UseStatsManager::GetHasBeenUpdated() const
{
    Store core(m_saveDataManager);
    // Compares with the first version recorded, not the previous one, so the answer stays true on
    // later boots of an updated version. Without a save manager it is false.
    return core && core->GetString(Bucket::ORIGINAL_INSTALL_VERSION, "") != Utils::Application::GetApplicationVersion();
}

std::int64_t UseStatsManager::GetLastSessionFinishedTimeStamp() const
{
    return GetLong("stats_session_finished_time_stamp");
}

std::int64_t UseStatsManager::GetAccumulativeSessionTime() const
{
    // While paused, the stored value already holds the last stretch, so nothing is added.
    return GetLong("accumulative_session_time") + (m_paused ? 0 : Now() - m_sessionStartTime);
}

std::int64_t UseStatsManager::GetTimeSinceSessionStartTime() const
{
    return Now() - m_sessionStartTime;
}

std::int64_t UseStatsManager::GetSessionGameplayDuration() const
{
    // Closed stretches plus the running one: a total of 60000 and a resume 5000 ms ago give 65000.
    return Now() + m_lastUpdatedSessionGameplayDuration - m_gameplayResumeTimeStamp;
}

std::int64_t UseStatsManager::GetTotalSessionDuration() const
{
    return GetSessionGameplayDuration() + m_currentSessionAdWatchedDuration;
}

} // namespace ZRCore::Stats
