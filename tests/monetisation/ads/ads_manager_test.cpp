#include "analytics/consent/gdpr_events.h"
#include "analytics/consent/gdpr_manager.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/buckets.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/ads_fixture.h"

namespace ZRAds::Ads {
namespace {

class AdsManagerTest : public Testing::AdsFixture {};

TEST_F(AdsManagerTest, TheSettingsNameTheProvidersOnceAndTheActiveMediatorsAreReported)
{
    Settings("{}");
    AdsManager& manager = StartAds();
    EXPECT_EQ(manager.GetProvidersInProject().size(), 1u); // named by three systems, taken into use once
    ASSERT_EQ(Events("active_mediators").size(), 1u);
    EXPECT_EQ(Events("active_mediators")[0].values.at("active_mediators"), R"({"Mediation":1})");

    bool answered = false;
    Ads().ShowNativeAd("menu", nullptr, [&answered] { answered = true; });
    EXPECT_TRUE(answered); // no native provider: nobody would ever answer later
    EXPECT_EQ(Ads().GetProvidersWaterfallStatus(), std::nullopt) << "no provider reports a waterfall";

    ZRGDPR::GDPR::GDPRManager gdpr;
    ZRCore::Umbrella::InitialiseGDPRUmbrella(&gdpr);
    // The answer is stored under the GDPR version before the event is sent, because the event's
    // own flag is not what the mediation receives.
    ZRCore::Umbrella::Core()->SetBool(ZRCore::SaveData::BucketGDPR::AGREED, true,
                                      ZRCore::SaveData::SubKey(ZRGDPR::GDPR::GDPRManager::VERSION));
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(true);
    EXPECT_TRUE(mediation.GetConsent());
    // The manager goes with its game object; the frames after this let the removal take effect
    // before the next event.
    Engine::GameObject::Destroy(&manager.GetGameObject());
    Frames(0.1);
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(false); // the manager is gone: nobody hears it
    EXPECT_TRUE(mediation.GetConsent());
    EXPECT_FALSE(Ads().GetBannerAdsEnabled());
    // Ads() can still be called after the manager is gone. It then gives an empty map, where the
    // running manager gave nullopt.
    EXPECT_EQ(Ads().GetProvidersWaterfallStatus(), (std::map<std::string, std::map<std::string, std::string>>{}));
}

// The mediation takes the player's own answer, whatever the tracking decision, and nothing before there is one.
TEST_F(AdsManagerTest, TheMediationHearsThePlayersConsentAnswerOnlyOnceThereIsOne)
{
    Settings("{}");
    ZRGDPR::GDPR::GDPRManager gdpr;
    ZRCore::Umbrella::InitialiseGDPRUmbrella(&gdpr);
    StartAds();
    // Writes to the saved data only; the mediation learns of it with the next tracking event.
    const auto answer = [](bool agreed) {
        ZRCore::Umbrella::Core()->SetBool(ZRCore::SaveData::BucketGDPR::AGREED, agreed,
                                          ZRCore::SaveData::SubKey(ZRGDPR::GDPR::GDPRManager::VERSION));
    };
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(true);
    EXPECT_FALSE(mediation.GetConsent()) << "not answered: the tracking decision is not passed for it";
    answer(false);
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(true);
    EXPECT_FALSE(mediation.GetConsent()) << "a refusal stays a refusal";
    answer(true);
    // The event's flag is the opposite of the stored answer here, as in the refusal above, so a
    // mix-up of the two would show.
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(false);
    EXPECT_TRUE(mediation.GetConsent()) << "the answer, not the decision";
}

TEST_F(AdsManagerTest, WithoutProviderNamesNothingStartsAndRequestsStillEnd)
{
    // The document is built by hand so that it names no providers; Settings("{}") in the tests
    // above still led to one.
    nlohmann::json document = nlohmann::json::parse(R"({"adSettings": {}})");
    auto view = std::make_shared<const AdSettingsView>(AdSettingsView::FromDocument(document));
    AdSettingsSource::SetProvider([view] { return view; });
    AdsManager& manager = StartAds();
    EXPECT_TRUE(manager.GetProvidersInProject().empty());
    // The report is sent even when nothing started, with 0 for the mediation.
    EXPECT_EQ(Events("active_mediators")[0].values.at("active_mediators"), R"({"Mediation":0})");
    std::vector<VideoResult> answers;
    // No frame runs between the request and the check, so the failure has to arrive within the
    // call, and exactly once.
    Ads().ShowRewardAd("office", [&answers](VideoResult result) { answers.push_back(result); });
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Failed});
}

} // namespace
} // namespace ZRAds::Ads
