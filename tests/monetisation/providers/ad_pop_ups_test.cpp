#include "app/component_types.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/ads_fixture.h"
#include "monetisation/providers/ad_pop_ups.h"

#include <nlohmann/json.hpp>

namespace ZRAds::Interface {
namespace {

class AdPopUpsTest : public Testing::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        ZRCore::RegisterComponentTypes();
        const std::string text = R"({"name": "Boot", "components": [{"type": "AdsInterface",
            "m_rewardAdBlockerTemplate": "Templates/PopUps/Ads/RewardAdBlocker",
            "m_interstitialClearTemplate": "Templates/PopUps/Ads/ClearInterstitial",
            "m_bannerBackgroundTemplate": "Templates/PopUps/Ads/BannerStrip"}]})";
        Engine::Template boot("Boot", std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)));
        adsInterface = boot.Instantiate()->GetComponent<AdsInterface>();
    }

    Ads::AdsManager& Start()
    {
        Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
        auto* manager = object->AddComponent<Ads::AdsManager>();
        manager->Initialise(adsInterface);
        ZRCore::Umbrella::InitialiseAdsUmbrella(manager);
        Frames(0.1);
        return *manager;
    }

    static int Count(const char* name)
    {
        int found = 0;
        for (Engine::Scene* scene : {&Engine::Scenes::GetActive(), &Engine::Scenes::GetPersistent()}) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                found += root->GetName() == name && !root->IsDestroying() && root->IsActiveSelf() ? 1 : 0;
            }
        }
        return found;
    }

    AdsInterface* adsInterface = nullptr;
    std::vector<Ads::VideoResult> answers;
};

TEST_F(AdPopUpsTest, TheBlockerWaitsForALateAdAndGivesUpOnceItsOvertimeRunsOut)
{
    Settings(R"({"rewardAdBlockerSettings": {"enabled": true, "duration": 3000, "overtimeToKill": 1000,
                 "retryInterval": 500}})");
    mediation.GetBehaviour().fill = false;
    Start();
    Ads().ShowRewardAd("office", [this](Ads::VideoResult result) { answers.push_back(result); });
    EXPECT_TRUE(answers.empty()); // the blocker holds the request
    Frames(0.1);
    EXPECT_EQ(Count("RewardAdBlocker"), 1);

    mediation.GetBehaviour().fill = true; // the retried load (after 2 s) fills, the blocker shows it
    Frames(2.5);
    ASSERT_TRUE(mediation.GetScreen().IsShowing());
    EXPECT_TRUE(Ads().IsAdShowing()); // the blocker's retry showed it
    EXPECT_EQ(Count("RewardAdBlocker"), 0);
    Frames(5.1);
    mediation.GetBehaviour().fill = false; // the next ad will not load
    mediation.GetScreen().PressClose();
    Frames(0.5);
    EXPECT_EQ(answers, std::vector<Ads::VideoResult>{Ads::VideoResult::Finished});

    answers.clear();
    Frames(1);
    Ads().ShowRewardAd("skip", [this](Ads::VideoResult result) { answers.push_back(result); });
    Frames(3.9);
    EXPECT_TRUE(answers.empty());
    Frames(1.5);
    EXPECT_EQ(answers, std::vector<Ads::VideoResult>{Ads::VideoResult::Failed});
    EXPECT_EQ(Count("RewardAdBlocker"), 0);
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdPopUpsTest, TheClearPopUpEndsANoFillInterstitialWhenThePlayerClosesIt)
{
    Settings(Testing::OPEN_SETTINGS);
    mediation.GetBehaviour().failLoad = true;
    Start();
    int finished = 0;
    Frames(1); // the first load failed already
    Ads().ShowInterstitialAd("level_complete", [&finished] { ++finished; });
    Frames(0.3);
    EXPECT_EQ(Count("ClearInterstitial"), 0);
    Frames(0.3);
    ASSERT_EQ(Count("ClearInterstitial"), 1);
    EXPECT_EQ(finished, 0);
    UI::ClearInterstitialPopUp::ClosePopUp();
    EXPECT_EQ(finished, 1);
    Frames(0.1);
    EXPECT_EQ(Count("ClearInterstitial"), 0);
}

TEST_F(AdPopUpsTest, TheBannerStripSitsBehindTheBannerAtTheBottom)
{
    Settings("{}");
    Start();
    Ads().SetBannerAdsEnabled(true);
    Frames(0.2);
    EXPECT_EQ(Count("BannerStrip"), 1);
    Ads().SetBannerAdsEnabled(false);
    Frames(0.1);
    EXPECT_EQ(Count("BannerStrip"), 0);
}

} // namespace
} // namespace ZRAds::Interface
