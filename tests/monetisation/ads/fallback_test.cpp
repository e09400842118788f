#include "monetisation/ads/playgap_manager.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/ads_fixture.h"
#include "platform/ad_bidding.h"
#include "platform/configuration.h"
#include "platform/offline_ads.h"

namespace ZRAds::Ads {
namespace {

/// No network ad at all, and the offline fallback switched on.
class FallbackTest : public Testing::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        Platform::Configuration::Set("ads.offlineAdsApiKey", "house-key");
        Platform::SetOfflineAds(&offline);
        Settings(R"({"enablePlaygap": true, "interstitialLocationSettings": [
            {"location": "level_complete", "canShow": true}]})");
        mediation.GetBehaviour().fill = false;
        // The fallback component, its key and its offline ads are all in place before StartAds
        // brings the ads up.
        Engine::GameObject::Create("Fallback")->AddComponent<PlaygapManager>();
        StartAds();
    }
    void TearDown() override
    {
        // The platform holds a pointer to a member of this fixture, so it is cleared before the
        // fixture goes away.
        Platform::SetOfflineAds(nullptr);
        AdsFixture::TearDown();
    }

    void Ask(const std::string& location)
    {
        // Answers are collected in a list, so a request answered twice would fail the comparison.
        Ads().ShowRewardAd(location, [this](VideoResult result) { answers.push_back(result); });
    }

    Standins::HouseOfflineAds offline;
    std::vector<VideoResult> answers;
};

TEST_F(FallbackTest, TheFallbackPaysAWatchedAdAndAnswersOneLeftEarlyOrFailedAndGivesInputBack)
{
    Ask("office");
    Frames(0.1);
    EXPECT_FALSE(Engine::World::HasFocus());
    // About 5.2 seconds have been watched at the close, which pays out; the next ad is closed
    // after 1 second and counts as skipped.
    Frames(5.1);
    ASSERT_TRUE(offline.PressClose());
    Frames(0.2);
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Finished});
    EXPECT_TRUE(Engine::World::HasFocus());
    EXPECT_FALSE(Ads().IsAdShowing());

    answers.clear();
    Ask("skip");
    Frames(1);
    ASSERT_TRUE(offline.PressClose());
    Frames(0.2);
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Skipped});
    EXPECT_FALSE(Ads().IsAdShowing());

    answers.clear();
    // Nothing appears, so there is nothing to close: the failure alone has to answer the request,
    // clear the flag and return the focus.
    offline.failShow = true;
    Ask("pick_again");
    Frames(0.2);
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Failed});
    EXPECT_FALSE(Ads().IsAdShowing());
    EXPECT_TRUE(Engine::World::HasFocus());
}

TEST_F(FallbackTest, AnInterstitialWithNoFillIsHandedToTheFallback)
{
    int finished = 0;
    Ads().ShowInterstitialAd("level_complete", [&finished] { ++finished; });
    Frames(2.1);
    ASSERT_TRUE(offline.PressClose());
    Frames(0.2);
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(Events("ad_interstitial").empty());
    // The event names the fallback as mediator although the request first went to the mediation.
    EXPECT_EQ(Events("ad_interstitial").back().values.at("mediator"), "Playgap");
}

} // namespace
} // namespace ZRAds::Ads
