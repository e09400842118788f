#include "monetisation/ads/ad_events.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/impression_data.h"
#include "platform/services.h"
#include "services/core_fixture.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"
#include "services/gamecore/progress_manager.h"
#include "services/sdk/firebase_manager.h"
#include "standins/device_standins.h"

#include <fstream>
#include <map>

namespace ZRCore::Firebase {
namespace {

/// Keeps what the wrapper hands the crash reporter.
class RecordingReporter final : public Platform::CrashReporter {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Answers within the call itself, on the caller's thread. The test still waits for
    // IsInitialised, since the manager may finish its start in a later frame.
    void CheckDependencies(std::function<void(Status)> done) override { done(Status::Available); }
    void SetCollectionEnabled(bool) override {}
    void SetUserId(std::string_view) override {}
    // A later value replaces the earlier one, so the map shows the current state of a key such as
    // current_ad_type. Key and value are copied because a string view does not own its text.
    void SetCustomKey(std::string_view key, std::string_view value) override { keys[std::string(key)] = value; }
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void RecordException(std::string_view) override {}
    // Parameters stay a list of pairs rather than a map, so the comparison at the end checks their
    // order as well as their values.
    void LogEvent(std::string_view name, const Parameters& parameters) override
    {
        events.emplace_back(std::string(name), parameters);
    }

    std::map<std::string, std::string> keys;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, Parameters>> events;
};

class CrashReportTest : public Testing::CoreSectionTest {
protected:
    // The reporters are locals of the test bodies and are already destroyed when this runs.
    // Emptying the services table drops the pointer to them before another test can use it.
    void TearDown() override
    {
        Debugging::Debugger::SetSink({});
        Platform::GetServices() = {};
    }
};

TEST_F(CrashReportTest, LinesBeforeTheReporterIsReadyAreDroppedAndLaterOnesKept)
{
    Standins::CrashReporterStandIn reporter(m_data / "crash.log", 100000, false);
    Platform::GetServices().crashReporter = &reporter;
    FirebaseManager manager;
    // No frame has run since the manager was made, so it is not initialised yet. The line must be
    // dropped, not queued for later: the file is searched for it below.
    FirebaseManager::LogMessage("too early");
    // The dependency check answers from a worker; the reporter starts on the main thread.
    ASSERT_TRUE(FramesUntil([] { return FirebaseManager::IsInitialised(); }));
    // Goes through the ordinary debugger instead of LogMessage, so the test covers the route from
    // the game's log to the report, including the prefix expected below.
    Debugging::Debugger::Log("a line for the report");
    std::ifstream in(m_data / "crash.log");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("too early"), std::string::npos);
    EXPECT_NE(text.find("MESSAGE DEFAULT :: a line for the report"), std::string::npos) << text;
}

TEST_F(CrashReportTest, AdsLevelsAndPaidImpressionsReachTheReport)
{
    RecordingReporter reporter;
    Platform::GetServices().crashReporter = &reporter;
    ZRGameCore::Progress::ProgressManager progress;
    // With the current level at 5 the "level" key must read 5, while the line for a completed
    // level names 4, the level just left behind.
    progress.OverrideLevel(5);
    ZRGameCore::GameCoreAccess gameCore(nullptr, nullptr, &progress);
    // The progress is in place before the manager starts, because the level key is expected as
    // soon as initialisation is done.
    Umbrella::InitialiseGameCoreUmbrella(&gameCore);
    FirebaseManager manager;
    ASSERT_TRUE(FramesUntil([] { return FirebaseManager::IsInitialised(); }));
    EXPECT_EQ(reporter.keys["level"], "5");
    EXPECT_EQ(reporter.keys["current_ad_type"], "None");

    using Provider = ZRAds::Ads::AdsProviderBase;
    // Each entry pairs an event with the ad type and the last log line expected after it. The
    // order matters: a started ad sets the type first, so the "None" of the finished one proves
    // that it was reset.
    const std::vector<std::pair<std::function<void()>, std::pair<const char*, const char*>>> hooks = {
        {[] { Provider::OnInterstitialAdStartedEvent.Raise({}); }, {"Interstitial", "Interstitial Ad started."}},
        {[] { Provider::OnInterstitialAdFinishedEvent.Raise("unit-7"); },
         {"None", "Interstitial ad finished for Ad unit unit-7"}},
        {[] { Provider::OnRewardedVideoAdStartedEvent.Raise({}); }, {"Reward", "Rewarded video ad started."}},
        {[] { Provider::OnRewardedVideoAdRewardedEvent.Raise(); }, {"None", "Rewarded video ad finished"}},
        {[] { ZRGameCore::Events::GameCoreEvents::SendLevelCompletedEvent(); }, {"None", "User completed level 4"}},
    };
    for (const auto& [raise, expected] : hooks) {
        raise();
        EXPECT_EQ(reporter.keys["current_ad_type"], expected.first) << expected.second;
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(reporter.lines.empty());
        EXPECT_EQ(reporter.lines.back(), expected.second);
    }

    ZRAds::Ads::CoreMediatorImpressionData impression;
    impression.MediatorName = "Mediation";
    impression.AdNetworkName = "house";
    impression.AdUnitIdentifier = "banner";
    impression.AdFormatStandard = "banner";
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Raise(impression);
    EXPECT_TRUE(reporter.events.empty()) << "an impression without a revenue sends nothing";
    // The same impression is sent again, now with a revenue. Exactly one event may exist
    // afterwards, with 0.25 written as text and USD as the currency, though the impression sets
    // none here.
    impression.Revenue = 0.25;
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Raise(impression);
    ASSERT_EQ(reporter.events.size(), 1u);
    EXPECT_EQ(reporter.events[0].first, "ad_impression");
    EXPECT_EQ(reporter.events[0].second, (RecordingReporter::Parameters{{"ad_platform", "Mediation"},
                                                                        {"ad_source", "house"},
                                                                        {"ad_unit_name", "banner"},
                                                                        {"ad_format", "banner"},
                                                                        {"value", "0.25"},
                                                                        {"currency", "USD"}}));
}

} // namespace
} // namespace ZRCore::Firebase
