/*
 * Checks usage statistics and the device tests behind them by driving a simulated clock and
 * calling the pause hooks by hand. UseStatsManager is initialised on a save store, which carries
 * its counts from one manager to the next, so making a second manager on the same store plays the
 * part of another boot. Pause calls with false and true mark the start and end of a stretch of
 * play, while ad, stage and settings events arrive through static senders. The later fixture tests
 * the memory, bandwidth and frame rate measurements on their own.
 */
#include "analytics/events/analytics_manager.h"
#include "core/facade/umbrella.h"
#include "monetisation/ads/ad_events.h"
#include "services/core_fixture.h"
#include "services/gamecore/game_core_events.h"
#include "services/stats/low_end_device_tests.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings_events.h"
#include "support/fixed_settings.h"

namespace ZRCore::Stats {
namespace {

using ZRAds::Ads::AdEvents;

class UseStatsTest : public Testing::CoreSectionTest {
protected:
    // Moves the clock without running a frame, so time passes while nothing in the world updates.
    void Advance(double seconds) { m_clock->Advance(seconds); }
};

TEST_F(UseStatsTest, TheFirstBootCountsOnceAndSessionsCountResumes)
{
    UseStatsManager stats;
    stats.Initialise(&m_saveData);
    EXPECT_EQ(stats.GetNumberOfBoots(), 1);
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 1);
    EXPECT_FALSE(stats.GetHasBeenUpdated());
    // The simulated clock stands still between calls, so the install time can be compared exactly.
    EXPECT_EQ(stats.GetInstallTime(), Engine::Time::NowUnixMilliseconds());
    stats.DoOnApplicationPause(false); // the focus gained at launch
    EXPECT_EQ(stats.GetNumberOfSessions(), 1);
    EXPECT_TRUE(stats.GetEventsTimeline().empty()) << "the launch records no pause";
    stats.RecordANewPlay();
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), 1);
    EXPECT_EQ(stats.GetNumberOfPlaysThisBoot(), 1);
}

TEST_F(UseStatsTest, AnUpdateCountsThisVersionFromTheNextBoot)
{
    // Two boots and a session of an earlier version.
    m_saveData.SetString(SaveData::BucketUseStats::CURRENT_INSTALL_VERSION, {}, "1.0");
    m_saveData.SetString(SaveData::BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, "1.0");
    m_saveData.SetInt(SaveData::BucketUseStats::BOOT_COUNT, {}, 2);
    m_saveData.SetInt(SaveData::BucketUseStats::BOOT_COUNT_THIS_VERSION, {}, 2);
    m_saveData.SetInt(SaveData::BucketUseStats::SESSION_COUNT_THIS_VERSION, {}, 1);
    {
        // The saved version differs from the running one, which makes this the first boot after an
        // update. The total goes from 2 to 3, but the counters for this version drop to 0 rather
        // than 1.
        UseStatsManager stats;
        stats.Initialise(&m_saveData);
        EXPECT_EQ(stats.GetNumberOfBoots(), 3);
        EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 0);
        EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 0);
        EXPECT_TRUE(stats.GetHasBeenUpdated());
    }
    UseStatsManager next;
    // The previous boot stored the new version, so this one finds no change and counts up from 0
    // to 1.
    next.Initialise(&m_saveData);
    EXPECT_EQ(next.GetNumberOfBootsThisVersion(), 1);
}

TEST_F(UseStatsTest, DaysSinceInstallCountWholeDaysOrCalendarDays)
{
    UseStatsManager stats;
    stats.Initialise(&m_saveData);
    const std::int64_t day = 86400000;
    // Milliseconds left until the next midnight, taken from the remainder of the install time. For
    // an install time of 1800000000000 the remainder is 28800000, which leaves 57600000 ms, or 16
    // hours.
    const std::int64_t untilMidnight = day - stats.GetInstallTime() % day;
    // Stops one second short of midnight, so neither way of counting has reached a day.
    Advance(static_cast<double>(untilMidnight - 1000) / 1000);
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 0);
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 0);
    Advance(2); // past midnight: a new calendar day, not yet a whole day
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 0);
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 1);
    // One day and 2 s after the previous check point before midnight, one whole day has passed
    // since the install, but two midnights have been crossed.
    Advance(static_cast<double>(day) / 1000);
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 1);
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 2);
}

TEST_F(UseStatsTest, BootsCountBeforeTheFacadeExistsAsAtStartUp)
{
    // Start-up counts the boot before the facade's core section is made.
    ZRCore::Umbrella::CloseCoreUmbrella();
    // Each pass makes a new manager, so the count can reach 2 only through the save store. This
    // has to work while the core facade is closed.
    for (int boot = 1; boot <= 2; ++boot) {
        UseStatsManager stats;
        stats.Initialise(&m_saveData);
        EXPECT_EQ(stats.GetNumberOfBoots(), boot);
        EXPECT_GT(stats.GetInstallTime(), 0);
    }
    UseStatsManager none;
    none.Initialise(nullptr);
    EXPECT_EQ(none.GetNumberOfBoots(), 0) << "without a save store nothing is read or kept";
}

TEST_F(UseStatsTest, PlayTimeCountsEachStretchOnceAndPausesAreTimed)
{
    UseStatsManager stats;
    stats.Initialise(&m_saveData);
    // Regaining focus opens the first stretch of play; without it the 10 s that follow would have
    // no start to be measured from.
    stats.DoOnApplicationPause(false);
    Advance(10);
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 10000);
    Advance(5);
    stats.DoOnApplicationPause(false);
    Advance(3);
    // Closes the second stretch, adding 3 s to the stored 10 s. Counting the first stretch again
    // would give 23000 instead of 13000.
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 13000) << "each stretch of play is counted once";
    ASSERT_EQ(stats.GetEventsTimeline().size(), 1u);
    // The single timeline entry runs from the loss of focus to its return, which is the 5 s
    // between the two stretches.
    EXPECT_EQ(stats.GetEventsTimeline()[0].finishTime - stats.GetEventsTimeline()[0].startTime, 5000);
    EXPECT_EQ(stats.GetSessionGameplayDuration(), 13000) << "the pause does not count as play";
    EXPECT_EQ(stats.GetAccumulativeSessionTimeSeconds(), 13);
}

TEST_F(UseStatsTest, AdsAreTimedAndAPauseDuringOneRecordsNoPause)
{
    UseStatsManager stats;
    stats.Initialise(&m_saveData);
    std::vector<std::int64_t> durations;
    // The event is static and the callback holds a reference to a local vector, so it must be
    // unsubscribed before the test ends.
    UseStatsManager::OnAdDisplayedDurationEvent.Subscribe(this, 1, [&](std::int64_t ms) { durations.push_back(ms); });
    AdEvents::SendFullscreenAdStartedEvent("stand-in");
    Advance(10);
    stats.DoOnApplicationPause(true);
    Advance(20);
    stats.DoOnApplicationPause(false);
    AdEvents::SendFullscreenAdFinishedEvent(ZRAds::AdType::REWARD);
    AdEvents::SendFullscreenAdFinishedEvent(ZRAds::AdType::BANNER);
    // Both finishes are measured from the same start, 10 + 20 = 30 s, and both are announced. Only
    // the reward ad adds to the watched total and the timeline.
    EXPECT_EQ(durations, (std::vector<std::int64_t>{30000, 30000}));
    EXPECT_EQ(stats.GetSessionRewardAdWatchedDuration(), 30000);
    ASSERT_EQ(stats.GetEventsTimeline().size(), 1u) << "one reward interval, no pause, nothing for the banner";
    EXPECT_EQ(stats.GetEventsTimeline()[0].type, TimeEventType::REWARD);
    UseStatsManager::OnAdDisplayedDurationEvent.Unsubscribe(this, 1);
}

TEST_F(UseStatsTest, ANewAnalyticsSessionStartsTheSessionTotalsAgain)
{
    using ZRAnalytics::Analytics::AnalyticsManager;
    // The session ID is static, so its old value is put back at the end for the tests that follow.
    const std::string before = AnalyticsManager::SESSION_ID;
    AnalyticsManager::SESSION_ID = "first";
    UseStatsManager stats;
    stats.Initialise(&m_saveData);
    stats.DoOnApplicationPause(false);
    Advance(10);
    stats.DoOnApplicationPause(true);
    Advance(5);
    stats.DoOnApplicationPause(false);
    // The completed call comes after the focus call. With an unchanged ID it must leave the
    // recorded pause and the 10 s of play alone.
    stats.DoOnApplicationPauseCompleted(false);
    EXPECT_EQ(stats.GetEventsTimeline().size(), 1u) << "the same session keeps its pause";
    EXPECT_EQ(stats.GetSessionGameplayDuration(), 10000);

    AdEvents::SendFullscreenAdStartedEvent("stand-in");
    Advance(30);
    AnalyticsManager::SESSION_ID = "second"; // the pause was long enough for a new session
    stats.DoOnApplicationPause(true);
    stats.DoOnApplicationPause(false);
    stats.DoOnApplicationPauseCompleted(false);
    EXPECT_TRUE(stats.GetEventsTimeline().empty());
    // This ad was started 30 s ago under the first session. Its time must not leak into the totals
    // of the second, so the watched duration stays 0.
    AdEvents::SendFullscreenAdFinishedEvent(ZRAds::AdType::REWARD);
    EXPECT_EQ(stats.GetSessionRewardAdWatchedDuration(), 0) << "an ad that ran into the new session counts nothing";
    EXPECT_TRUE(stats.CheckSessionIDChanged()) << "until the next gameplay update takes the new session";
    // The earlier loss of focus, made while the ad was still open, left the ID change pending.
    // This one comes after the ad has finished and takes over the new session.
    stats.DoOnApplicationPause(true);
    EXPECT_FALSE(stats.CheckSessionIDChanged());
    AnalyticsManager::SESSION_ID = before;
}

TEST_F(UseStatsTest, TheLowEndTestsRunOnlyOnceArrivingSettingsSwitchThemOn)
{
    Testing::FixedSettingsSection section;
    UseStatsManager stats;
    stats.Initialise(&m_saveData);
    // Plays one short stage: start, 30 frames, completion. The completion is needed because the
    // average is read only after a stage has ended.
    const auto stage = [this] {
        ZRGameCore::Events::GameCoreEvents::SendGameStageStartedEvent();
        Frames(0.5);
        ZRGameCore::Events::GameCoreEvents::SendGameStageCompletedEvent();
    };
    // A view without its XPromo section, which counts as switched off even though the settings are
    // announced.
    section.Provider().view = std::make_shared<ZRGameSettings::GameSettings>();
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    stage();
    // Losing focus is what triggers the memory reading, so both values are checked after it.
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(stats.GetAverageFPSPerStage(), 0) << "settings without the section leave the tests off";
    EXPECT_EQ(stats.GetAvailableRAMSpaceInMB(), 0);

    auto view = std::make_shared<ZRGameSettings::GameSettings>();
    view->XPromo = std::make_shared<ZRGameSettings::XPromo>();
    view->XPromo->EnableLowEndDeviceSupportTest = true;
    // Swapping the provider's view is not enough by itself: the stage played next still measures
    // nothing, and only the update event makes the switch take effect.
    section.Provider().view = view;
    stats.DoOnApplicationPause(false);
    stage();
    EXPECT_EQ(stats.GetAverageFPSPerStage(), 0) << "nothing is read until the settings are announced";
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    stage();
    stats.DoOnApplicationPause(true);
    EXPECT_GT(stats.GetAverageFPSPerStage(), 0);
    EXPECT_GT(stats.GetAvailableRAMSpaceInMB(), 0);
}

} // namespace
} // namespace ZRCore::Stats

namespace ZRCore::LowEndDeviceTests {
namespace {

class LowEndTest : public Testing::ServicesTest {};

TEST_F(LowEndTest, NothingIsMeasuredUntilTheSettingsSwitchTheTestsOn)
{
    MemoryInfoTest memory;
    memory.DoOnApplicationPause(true);
    EXPECT_EQ(memory.GetAvailableRAMSpaceInMB(), 0);
    // Switching on measures nothing yet; the pause that follows takes the reading.
    memory.SetEnabled(true);
    memory.DoOnApplicationPause(true);
    EXPECT_GT(memory.GetAvailableRAMSpaceInMB(), 0);
    EXPECT_GT(memory.GetAvailableDiskSpaceInMB(), 0);
}

TEST_F(LowEndTest, SpeedsAndFrameRatesNeverDivideByZero)
{
    BandwidthTest bandwidth;
    bandwidth.Record(0.5);
    EXPECT_FLOAT_EQ(bandwidth.GetDownloadSpeed(), 256000);
    // No speed can be worked out from a duration of 0, so the value recorded for 0.5 s stands.
    bandwidth.Record(0);
    EXPECT_FLOAT_EQ(bandwidth.GetDownloadSpeed(), 256000);

    FramerateTest frames;
    frames.SetEnabled(true);
    ZRGameCore::Events::GameCoreEvents::SendGameStageStartedEvent();
    // A repeated start without an end between them. One completion must still stop all sampling,
    // as IsSampling shows below.
    ZRGameCore::Events::GameCoreEvents::SendGameStageStartedEvent();
    // Sixty frames of 1/120 s average 120 frames a second, which is more than the limit, so 60 is
    // reported. The extra frame of 0 s must not upset the division.
    for (int i = 0; i < 60; ++i) {
        frames.Sample(1.0 / 120);
    }
    frames.Sample(0);
    ZRGameCore::Events::GameCoreEvents::SendGameStageCompletedEvent();
    EXPECT_FLOAT_EQ(frames.GetAverageFPS(), 60) << "clamped to the refresh rate";
    EXPECT_FALSE(frames.IsSampling()) << "a second start left no second sampler behind";
    ZRGameCore::Events::GameCoreEvents::SendGameStageStartedEvent();
    // A failed stage ends sampling too. It had no frames to average, so the earlier 60 is kept.
    ZRGameCore::Events::GameCoreEvents::SendGameStageFailedEvent();
    EXPECT_FLOAT_EQ(frames.GetAverageFPS(), 60) << "a stage with no frames keeps the last average";
}

} // namespace
} // namespace ZRCore::LowEndDeviceTests
