#include "core/facade/ostrel.h"
#include "core/savedata/buckets.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_system_base.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/ads/watched_ads_counter.h"
#include "monetisation/ads_fixture.h"
#include "support/recorded_analytics.h"

#include "engine/net/network.h"
#include "platform/crash_reporter.h"
#include "platform/services.h"

#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {
namespace {

class RewardedTest : public Testing::AdsFixture {
protected:
    // Leaves StartAds to the tests, since some must change the mediation's behaviour before the
    // first load or make a request before start-up.
    void SetUp() override
    {
        AdsFixture::SetUp();
        Settings(Testing::OPEN_SETTINGS);
    }

    /// Asks through the facade and counts the answers.
    void Ask(const std::string& location)
    {
        Ads().ShowRewardAd(location, [this](VideoResult result) { answers.push_back(result); });
    }

    std::vector<VideoResult> answers;
};

TEST_F(RewardedTest, EveryRewardLocationPaysOnceForAWatchedAdInEitherOrderOfRewardAndClose)
{
    StartAds();
    std::vector<std::string> shown;
    AdEvents::RewardAdShown.Subscribe(this, 1, [&shown](const std::string& location) { shown.push_back(location); });
    const std::vector<std::string> locations = {"office",       "skip",         "pick_again",
                                                "special_case", "double_money", "triple_money"};
    for (std::size_t i = 0; i < locations.size(); ++i) {
        SCOPED_TRACE(locations[i]);
        // Odd entries get the reward after the close and even ones before it, so both orders are
        // covered within one run of the ad layer.
        mediation.GetBehaviour().rewardAfterClose = i % 2 == 1;
        answers.clear();
        Ask(locations[i]);
        Frames(0.1);
        ASSERT_EQ(mediation.GetScreen().IsShowing(), true);
        EXPECT_FALSE(Engine::World::HasFocus()); // the ad holds focus while it shows
        EXPECT_TRUE(Ads().IsAdShowing());
        Frames(5.1);
        EXPECT_TRUE(answers.empty()); // nothing is paid before the close
        ASSERT_TRUE(mediation.GetScreen().PressClose());
        EXPECT_TRUE(Engine::World::HasFocus());
        // Long enough for a reward that arrives after the close; the answer must come once,
        // whichever order was used.
        Frames(1.0);
        EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Finished});
        EXPECT_FALSE(Ads().IsAdShowing());
        Frames(0.5); // the next ad loads
    }
    // The shown event came once for each request, with the requested location and in the same
    // order.
    EXPECT_EQ(shown, locations);
}

TEST_F(RewardedTest, APaidImpressionIsReportedWithItsLocationMediatorAndRevenue)
{
    // Created before the ad layer starts, so that it is already recording when the first events
    // are sent.
    Testing::RecordedAnalytics analytics;
    StartAds();
    Ask("office");
    Frames(5.2);
    ASSERT_TRUE(mediation.GetScreen().PressClose());
    Frames(1.0);
    ASSERT_EQ(answers, std::vector<VideoResult>{VideoResult::Finished});
    std::vector<Testing::RecordedAnalytics::Event> paid;
    for (const auto& event : analytics.Named("ad_impression_unified")) {
        // Find gives a null pointer for a missing key, so the pointer is tested before its value
        // is read.
        const auto* type = event.keys.Find("app_ad_type");
        if (type != nullptr && *type->As<std::string>() == "paid") {
            paid.push_back(event);
        }
    }
    // An assertion and not an expectation, because paid[0] is read next.
    ASSERT_EQ(paid.size(), 1u);
    const ZRCore::Json::Table& keys = paid[0].keys;
    EXPECT_EQ(*keys.Find("app_ad_location")->As<std::string>(), "office");
    EXPECT_FALSE(keys.Find("app_ad_context")->As<std::string>()->empty()) << "the mediator's name";
    ASSERT_NE(keys.Find("app_ad_publisher_revenue"), nullptr);
    EXPECT_GT(*keys.Find("app_ad_publisher_revenue")->As<double>(), 0.0);
    for (const char* key : {"game_level_value", "game_stage_value", "game_stage_context"}) {
        EXPECT_NE(keys.Find(key), nullptr) << key << ": the stage status";
    }
}

TEST_F(RewardedTest, AnAdLeftEarlyIsSkippedAndTheNextOneIsNotPaidByALeftoverReward)
{
    StartAds();
    Ask("double_money");
    // One second is too short to earn the reward; the tests that expect Finished let the ad run
    // for more than five.
    Frames(1.0);
    ASSERT_TRUE(mediation.GetScreen().PressClose());
    Frames(1.0); // the 0.5 s wait for a late reward runs out
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Skipped});

    answers.clear();
    Frames(0.5);
    // Left early as well. If any reward state survived from the first ad, this one would come out
    // as Finished.
    Ask("triple_money");
    Frames(1.0);
    ASSERT_TRUE(mediation.GetScreen().PressClose());
    Frames(1.0);
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Skipped});
}

TEST_F(RewardedTest, NoFillFailsAtOnceAndAFailedShowSaysWhy)
{
    // Set before StartAds so that the very first load finds nothing.
    mediation.GetBehaviour().fill = false;
    StartAds();
    Ask("office");
    // No frame has run since the request, so the failure is delivered inside the call itself.
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Failed});
    ASSERT_EQ(Events("no_fill").size(), 1u);
    EXPECT_EQ(Events("no_fill")[0].values.at("mediator_cause"), "NO_FILL");
    EXPECT_EQ(Events("no_fill")[0].values.at("ad_unit_format"), "reward");
    // Without an ad to show, the game must not lose focus.
    EXPECT_TRUE(Engine::World::HasFocus());

    // The stand-in itself reports no connection only while the network is off.
    struct Case {
        std::optional<int> code;
        bool network;
        VideoResult result;
    };
    // The first case reports missing internet through the error code alone, with the network up;
    // the last has no forced code and relies on the network being off. Code 509 is an ordinary
    // failure.
    for (const Case& c : {Case{520, true, VideoResult::FailedNoInternet}, Case{509, true, VideoResult::Failed},
                          Case{std::nullopt, false, VideoResult::FailedNoInternet}}) {
        SCOPED_TRACE(c.code.value_or(0));
        // Resets fill and the show error together, so the load in the next wait can succeed.
        mediation.GetBehaviour() = {};
        Frames(70); // a failed load retries after a growing wait; this one fills
        mediation.GetBehaviour().failShowCode = c.code;
        // Switched off only after the ad has loaded, so that it is the show that fails and not the
        // load.
        Engine::Network::SetReachable(c.network);
        answers.clear();
        Ask("skip");
        Frames(0.2);
        Engine::Network::SetReachable(true);
        EXPECT_EQ(answers, std::vector<VideoResult>{c.result});
        EXPECT_FALSE(Ads().IsAdShowing());
        mediation.GetBehaviour().fill = false;
    }
}

TEST_F(RewardedTest, ARequestBeforeStartUpFailsAtOnceAndASecondRequestReplacesTheFirst)
{
    // Built by hand instead of through StartAds, which would initialise the manager before a
    // request could be made.
    Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
    auto* manager = object->AddComponent<AdsManager>();
    std::vector<VideoResult> early;
    // Asked on the manager directly, as the facade does not hold it until InitialiseAdsUmbrella
    // below.
    manager->ShowRewardAdAd("office", [&early](VideoResult result) { early.push_back(result); });
    EXPECT_EQ(early, std::vector<VideoResult>{VideoResult::Failed});

    manager->Initialise(nullptr);
    ZRCore::Umbrella::InitialiseAdsUmbrella(manager);
    Frames(0.2);
    std::vector<VideoResult> first;
    Ads().ShowRewardAd("office", [&first](VideoResult result) { first.push_back(result); });
    // No frame runs between the two requests, so the second arrives before the first ad has
    // opened.
    Ask("skip"); // replaces the first, whose callback is never called
    Frames(5.5);
    mediation.GetScreen().PressClose();
    Frames(1.0);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RewardedTest, ARewardedRequestMadeInsideTheCallbackKeepsItsOwnCallback)
{
    StartAds();
    std::vector<VideoResult> second;
    // The inner request is made while the outer callback is still running. If the manager cleared
    // its stored callback after calling it, the inner one would be wiped out and second would stay
    // empty.
    Ads().ShowRewardAd("office", [&second](VideoResult) {
        Ads().ShowRewardAd("skip", [&second](VideoResult result) { second.push_back(result); });
    });
    Frames(5.5);
    mediation.GetScreen().PressClose();
    Frames(1.0);
    // The next ad has not loaded yet, so the inner request is answered at once; it is answered, not lost.
    EXPECT_EQ(second, std::vector<VideoResult>{VideoResult::Failed});
}

} // namespace
} // namespace ZRAds::Ads

namespace ZRAds::Ads {
namespace {

TEST_F(RewardedTest, TheGameSideFacadeCallsFailOnceAtOnceAndSuccessOnlyForAWatchedAd)
{
    StartAds();
    int success = 0;
    int fail = 0;
    ZRCore::Ostrel::ShowRewardAd(
        "double_money", [&success] { ++success; }, [&fail] { ++fail; });
    // The fail callback runs during the request, even though the ad then opens and is watched. A
    // caller must therefore accept a fail that is followed by a success, and not take the fail as
    // the final result.
    EXPECT_EQ(fail, 1);
    Frames(5.2);
    mediation.GetScreen().PressClose();
    Frames(0.5);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 1);

    Frames(0.5);
    ZRCore::Ostrel::ShowRewardAd(
        "triple_money", [&success] { ++success; }, [&fail] { ++fail; });
    Frames(1);
    mediation.GetScreen().PressClose(); // left early
    Frames(1);
    EXPECT_EQ(success, 1);
    // The second fail again comes from the request itself; leaving early adds neither another fail
    // nor a success.
    EXPECT_EQ(fail, 2);
}

/// Keeps the names of the events the crash-report SDK is given.
class EventsReporter final : public Platform::CrashReporter {
public:
    // The status callback is not invoked, so nothing that waits for it goes on in this test.
    void CheckDependencies(std::function<void(Status)>) override {}
    void SetCollectionEnabled(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetCustomKey(std::string_view, std::string_view) override {}
    void Log(std::string_view) override {}
    void RecordException(std::string_view) override {}
    void LogEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>&) override
    {
        names.emplace_back(name);
    }
    std::vector<std::string> names;
};

TEST_F(RewardedTest, EveryFifthWatchedAdReachesTheCrashReportSdk)
{
    EventsReporter reporter;
    // The services hold a plain pointer to a local object, so it is taken out again before the
    // test ends.
    Platform::GetServices().crashReporter = &reporter;
    std::vector<std::vector<std::string>> after;
    for (int i = 0; i < 10; ++i) {
        WatchedAdsCounter::FirebaseAdWatchedEvent();
        // Copies the whole list after each ad, so after[i] shows what had been sent once ad i + 1
        // was watched.
        after.push_back(reporter.names);
    }
    Platform::GetServices() = {};
    // Index 3 is the fourth ad, one short of the first report; index 4 is the fifth.
    EXPECT_TRUE(after[3].empty());
    EXPECT_EQ(after[4], std::vector<std::string>{"ads_watched_5"});
    EXPECT_EQ(after[9], (std::vector<std::string>{"ads_watched_5", "ads_watched_10"}));
    // The count is kept in save data and runs on past a report instead of starting again from 0.
    EXPECT_EQ(ZRCore::Ostrel::GetInt(ZRCore::SaveData::BucketAds::CUSTOM_FIREBASE_AD, 0), 10);
}

} // namespace
} // namespace ZRAds::Ads
