#include "core/events/core_events.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_system_banners.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/ads_fixture.h"
#include "platform/ad_bidding.h"
#include "platform/ad_quality.h"
#include "platform/attribution.h"
#include "platform/configuration.h"
#include "standins/attribution/attribution_standin.h"

namespace ZRAds::Ads {
namespace {

class InterstitialTest : public Testing::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        Settings(Testing::OPEN_SETTINGS);
    }

    void Ask(const std::string& location)
    {
        // The callback carries no result, so the counter rises for a closed ad and for a refusal
        // alike; LastCause tells refusals apart.
        Ads().ShowInterstitialAd(location, [this] { ++finished; });
    }

    std::string LastCause() const
    {
        auto noFills = Events("no_fill");
        // "(none)" means that no event was sent at all, while an empty cause belongs to an event
        // in which the system itself did not refuse.
        return noFills.empty() ? "(none)" : noFills.back().values.at("system_cause");
    }

    int finished = 0;
};

TEST_F(InterstitialTest, BothLocationsShowAnAdThatClosesAfterTwoSecondsAndThenCoolDown)
{
    StartAds();
    std::vector<std::string> shown;
    AdEvents::InterstitialAdShown.Subscribe(this, 1, [&shown](const std::string& l) { shown.push_back(l); });
    for (const std::string location : {"level_complete", "level_reset"}) {
        SCOPED_TRACE(location);
        // Counted afresh for each location: 1 after the ad closes, 2 after the refused second
        // request.
        finished = 0;
        Ask(location);
        Frames(0.1);
        ASSERT_TRUE(mediation.GetScreen().IsShowing());
        EXPECT_FALSE(Engine::World::HasFocus());
        EXPECT_FALSE(mediation.GetScreen().PressClose()); // not before 2 s
        // Together with the 0.1 above, 2.1 seconds have passed, just over the limit before which
        // PressClose returns false.
        Frames(2.0);
        ASSERT_TRUE(mediation.GetScreen().PressClose());
        EXPECT_TRUE(Engine::World::HasFocus());
        // Closing returns the focus immediately, but the callback waits for a following frame, so
        // code after PressClose must not count on it.
        EXPECT_EQ(finished, 0);
        Frames(0.1);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(Ads().IsAdShowing());
        Frames(0.5);

        // The cool-down belongs to the location: "level_reset" may show its ad right after
        // "level_complete" did, and just the repeated request is refused, without a frame passing.
        Ask(location); // the location's minute has not passed
        EXPECT_EQ(finished, 2);
        EXPECT_EQ(LastCause(), "LOCATION_COOLDOWN");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"level_complete", "level_reset"}));
    EXPECT_EQ(Events("ad_interstitial").size() >= 2, true);
}

TEST_F(InterstitialTest, TheSegmentCarriesBootsAndPaidImpressionsAndIsSentAgainAfterEachInterstitial)
{
    StartAds();
    using Segment = std::map<std::string, std::string>;
    EXPECT_EQ(mediation.GetSegment(), (Segment{{"bootsCount", "3"}, {"cohortedAge", "0"}, {"impressionsCount", "0"}}));
    Ask("level_complete");
    Frames(2.2);
    mediation.GetScreen().PressClose();
    Frames(0.1);
    // The count went from "0" to "1" without a restart, so the segment was sent again after the ad
    // closed. Its values are strings, numbers included.
    EXPECT_EQ(mediation.GetSegment().at("impressionsCount"), "1");
}

TEST_F(InterstitialTest, AnAdBreakLocationWithoutItsTemplateStillShowsTheAd)
{
    // These settings replace the ones from SetUp and ask for a pop-up before the ad; when that
    // cannot be made, the ad must still follow.
    Settings(R"({"interstitialLocationSettings": [{"location": "level_complete", "canShow": true,
                 "enableAdBreakPopup": true}]})");
    StartAds(); // no templates component
    Ask("level_complete");
    Frames(0.1);
    EXPECT_TRUE(mediation.GetScreen().IsShowing());
    EXPECT_TRUE(Ads().IsAdShowing());
}

TEST_F(InterstitialTest, RefusalsCallBackAtOnceWithTheirCause)
{
    StartAds();
    Ask("nowhere");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(LastCause(), "LOCATION_NOT_FOUND");

    // Over a rewarded ad: refused whatever pacing says.
    Ads().ShowRewardAd("office", [](VideoResult) {});
    Frames(0.1);
    Ask("level_complete");
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(LastCause(), "AD_SHOWING_ALREADY");
    EXPECT_TRUE(Ads().IsAdShowing()); // the rewarded ad's flag is not cleared by the refusal
}

TEST_F(InterstitialTest, ANoFillWaitsForTheNextRequestOrALoadFailure)
{
    // Switched off before the start, so that the very first load already finds no ad.
    mediation.GetBehaviour().fill = false;
    StartAds();
    Ask("level_complete");
    // Unlike a refusal, a missing fill holds the callback back: the request is kept in case an ad
    // arrives.
    EXPECT_EQ(finished, 0);
    ASSERT_FALSE(Events("no_fill").empty());
    // The system had no objection, so its cause is empty and the mediator's cause carries the
    // reason.
    EXPECT_EQ(Events("no_fill").back().values.at("system_cause"), "");
    EXPECT_EQ(Events("no_fill").back().values.at("mediator_cause"), "NO_FILL");
    Frames(3); // the retried load fails and releases the request
    EXPECT_EQ(finished, 1);

    Ask("level_reset");
    Ask("level_reset"); // the second request releases the first
    // The total goes from 1 to 2 and not to 3: the first of the two requests is released, the
    // second is still waiting.
    EXPECT_EQ(finished, 2);
}

TEST_F(InterstitialTest, NoInterstitialInTheFirstMinutesOfAFirstBoot)
{
    Settings(R"({"interstitialStartDelay": 240000, "firstTimeInterstitialStartDelay": 420000,
                 "interstitialLocationSettings": [{"location": "level_complete", "canShow": true}]})");
    // The boot count is set before StartAds, so the manager starts as on a first boot.
    boots = 1;
    StartAds();
    Ask("level_complete");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(LastCause(), "START_DELAY");
    // The query agrees with the refusal above, so a caller can ask first without making a request.
    EXPECT_FALSE(Ads().CanShowInterstitialAd("level_complete"));
}

TEST_F(InterstitialTest, TheBannerComesAndGoesAtTheBottomAndStepsAsideForAnotherProvidersAd)
{
    AdsManager& manager = StartAds();
    EXPECT_FALSE(Ads().GetBannerAdsEnabled());
    EXPECT_EQ(Ads().GetBannersHeight(), 50.0f);
    Frames(1);
    EXPECT_FALSE(mediation.IsBannerVisible()); // nothing until the game asks

    int statusChanges = 0;
    AdEvents::OnBannersStatusChangedEvent.Subscribe(this, 1, [&statusChanges] { ++statusChanges; });
    Ads().SetBannerAdsEnabled(true);
    Frames(0.2);
    EXPECT_TRUE(Ads().GetBannerAdsEnabled());
    EXPECT_TRUE(mediation.IsBannerVisible());
    EXPECT_TRUE(manager.GetBannerSystem()->IsBannerLoaded());

    // A full-screen ad of the banner's own provider leaves it alone.
    AdEvents::SendFullscreenAdStartedEvent("Mediation");
    EXPECT_TRUE(mediation.IsBannerVisible());
    // Another provider's ad hides the banner within the event call itself; after the finished
    // event it returns within a few frames, since banners are still enabled.
    AdEvents::SendFullscreenAdStartedEvent("Other");
    EXPECT_FALSE(mediation.IsBannerVisible());
    AdEvents::SendFullscreenAdFinishedEvent(AdType::INTERSTITIAL);
    Frames(0.2);
    EXPECT_TRUE(mediation.IsBannerVisible());

    Ads().SetBannerAdsEnabled(false);
    Frames(0.1);
    EXPECT_FALSE(mediation.IsBannerVisible());
    EXPECT_FALSE(Ads().GetBannerAdsEnabled());
    // One change for switching on and one for switching off; stepping aside for the other ad and
    // coming back are not reported as changes.
    EXPECT_EQ(statusChanges, 2);
}

TEST_F(InterstitialTest, ABannerAskedForBeforeTheServiceIsReadyShowsOnceItLoads)
{
    Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
    auto* manager = object->AddComponent<AdsManager>();
    // The start is written out here instead of calling StartAds, so that no frame of the test runs
    // between Initialise and the banner request.
    manager->Initialise(nullptr);
    ZRCore::Umbrella::InitialiseAdsUmbrella(manager);
    Ads().SetBannerAdsEnabled(true); // the systems have started; the service is not ready yet
    Frames(0.5);
    EXPECT_TRUE(mediation.IsBannerVisible());
}

TEST_F(InterstitialTest, FailedBannerLoadsWaitTenThenTwentySeconds)
{
    mediation.GetBehaviour().fill = false;
    AdsManager& manager = StartAds();
    // The first load fails and sets a wait of 10 seconds; the retry after that fails too and
    // doubles it to 20.
    Ads().SetBannerAdsEnabled(true);
    Frames(0.2);
    EXPECT_FLOAT_EQ(manager.GetBannerSystem()->GetReloadWaitTime(), 10.0f);
    Frames(10.0);
    EXPECT_FLOAT_EQ(manager.GetBannerSystem()->GetReloadWaitTime(), 20.0f);
    // Fill returns while the second wait is running, so it helps only once the 20 seconds are
    // over; the extra 0.2 leaves room for the load.
    mediation.GetBehaviour().fill = true;
    Frames(20.2);
    EXPECT_TRUE(manager.GetBannerSystem()->IsBannerLoaded());
    EXPECT_TRUE(mediation.IsBannerVisible());
}

} // namespace
} // namespace ZRAds::Ads

namespace ZRAds::Ads {
namespace {

TEST_F(InterstitialTest, AConfiguredBidBacksEachLoadAndAFailedBidStillLoads)
{
    Platform::Configuration::Set("ads.biddingAppKey", "house");
    Platform::Configuration::Set("ads.biddingInterstitialSlot", "int-slot");
    Standins::HouseAdBidding bidding;
    // The bid is asked for and fails, yet the ad must still load and show: a bid adds to a load
    // but is no condition for it.
    bidding.failBids = true;
    Platform::SetAdBidding(&bidding);
    StartAds();
    Frames(0.2);
    EXPECT_EQ(bidding.bidsAsked, 1); // the rewarded slot has no key, so only the interstitial bids
    Ask("level_complete");
    Frames(0.1);
    EXPECT_TRUE(mediation.GetScreen().IsShowing());
    // The platform still points at the local bidding object, so it is cleared before the test
    // returns.
    Platform::SetAdBidding(nullptr);
}

TEST_F(InterstitialTest, TheMediationKeysComeFromTheSettingsAndTheBuildsOwnOnlyWhereTheSettingsGiveNone)
{
    // Both build values are set, but the settings below give an app key of their own and no video
    // slot. So "settings-key" wins over "build-key", while "build-video-slot" is used.
    Platform::Configuration::Set("ads.mediationAppKey", "build-key");
    Platform::Configuration::Set("ads.biddingVideoSlot", "build-video-slot");
    nlohmann::json document = nlohmann::json::parse(R"({
        "adPlacementProviderWaterfall": {"interstitial": ["Mediation"], "reward": ["Mediation"]},
        "adSettingsIronSource": {"appKeyAndroid": "settings-key", "adQuality": true,
            "amazonSettings": {"appAndroid": {"appKey": "bid-key", "interstitialKey": "int-slot"}}}})");
    document["adSettings"] = nlohmann::json::parse(Testing::OPEN_SETTINGS);
    auto view = std::make_shared<const AdSettingsView>(AdSettingsView::FromDocument(document));
    // The view is shared with the provider function, which hands out the same one on each call.
    AdSettingsSource::SetProvider([view] { return view; });
    Standins::HouseAdBidding bidding;
    Standins::HouseAdQuality quality;
    Standins::AttributionStandIn attribution;
    Platform::SetAdBidding(&bidding);
    Platform::SetAdQuality(&quality);
    Platform::SetAttribution(&attribution);

    StartAds();
    Frames(0.2);
    EXPECT_EQ(mediation.GetAppKey(), "settings-key");
    EXPECT_EQ(mediation.GetUserId(), attribution.GetAttributionId());
    EXPECT_EQ(bidding.bidsAsked, 2) << "the interstitial slot from the settings, the video slot from the build";
    EXPECT_EQ(quality.initialisations, 0) << "the companion waits for the back end's player";
    // The event starts the quality companion within the call, with no frame in between; until then
    // it had not been initialised, although the ads were already running.
    ZRCore::Events::CoreEvents::SendPlayerCreated();
    EXPECT_EQ(quality.initialisations, 1);

    Platform::SetAttribution(nullptr);
    Platform::SetAdQuality(nullptr);
    Platform::SetAdBidding(nullptr);
}

} // namespace
} // namespace ZRAds::Ads
