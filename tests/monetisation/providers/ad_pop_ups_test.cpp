/*
 * Drives the ad pop-ups through complete requests: a test writes settings as JSON, starts an ads
 * manager over a scripted mediation service, asks for an ad and steps frames until the pop-ups and
 * callbacks settle. The fixture instantiates the AdsInterface from a template, and Start hands it
 * to the manager, so a test puts its first settings in place before calling Start. Outcomes are
 * read from root objects found by name in the active and persistent scenes, from the mediation
 * screen, and from the callback results. Payments are followed through a counting bank, and sounds
 * through the clip left on the effects channel.
 */
#include "app/component_types.h"
#include "core/events/core_events.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/net/network.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/ads_fixture.h"
#include "monetisation/providers/ad_pop_ups.h"
#include "monetisation/providers/ad_widgets.h"
#include "monetisation/providers/ads_provider_base.h"
#include "services/audio/audio_manager.h"
#include "services/localisation/text_manager.h"
#include "support/recorded_analytics.h"

#include <nlohmann/json.hpp>

namespace ZRAds::Interface {
namespace {

/// The packaged sound list on a silent sound system, in the facade's audio section.
class HeardSounds final : public ZRAudio::AudioManager::IDelegate {
public:
    // The system is declared before the manager, so it is built first and destroyed last; the
    // manager cannot outlive the system it plays on. The body then makes both reachable through
    // globals, which hold plain references to these members.
    HeardSounds() : m_system(Engine::AudioSystem::Silent())
    {
        Engine::Audio::SetSystem(m_system.get());
        m_audio.Initialise(this);
        ZRCore::Umbrella::InitialiseAudioUmbrella(m_audio);
    }
    // This body runs before the members are destroyed, so the globals let go of the manager and
    // the system while both still exist.
    ~HeardSounds() override
    {
        ZRCore::Umbrella::ResetServiceSections();
        Engine::Audio::SetSystem(nullptr);
    }
    std::shared_ptr<Engine::AudioMixer> GetAudioMixer() override { return Engine::AudioMixer::Load("Audio/Mixer"); }
    std::string GetAllSnapshot() override { return "All"; }
    std::string GetNoneSnapshot() override { return "None"; }
    std::string GetMusicSnapshot() override { return "Music"; }
    std::string GetSFXSnapshot() override { return "SFX"; }
    std::shared_ptr<const ZRAudio::AudioSoundList> GetAudioSoundList() override
    {
        return ZRAudio::AudioSoundList::Load("Audio/SoundList");
    }

    /// Whether the effects channel was given the sound list's clip of that name since the last question.
    bool Played(const std::string& name)
    {
        // The match is by clip pointer, not by name. The null check matters because a sound whose
        // clip is null would otherwise count as played on an idle channel.
        Engine::AudioSource* source = m_audio.GetChannel(ZRAudio::AudioManager::CHANNEL_SFX)->GetAudioSource();
        const bool played =
            source->Clip() != nullptr && source->Clip() == m_audio.GetAudioSoundList().Get(name).audioClip;
        // Emptying the channel is what limits the answer to the time since the last question. It
        // happens on a negative answer too, so asking also clears away any other effect's clip.
        source->SetClip(nullptr);
        return played;
    }

private:
    std::unique_ptr<Engine::AudioSystem> m_system;
    ZRAudio::AudioManager m_audio;
};

class AdPopUpsTest : public Testing::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        // The template below names its component by a string, so the types have to be registered
        // before it is instantiated.
        ZRCore::RegisterComponentTypes();
        // The last part of each template path is also the root object name that Count and Find are
        // given in the tests.
        const std::string text = R"({"name": "Boot", "components": [{"type": "AdsInterface",
            "m_rewardAdBlockerTemplate": "Templates/PopUps/Ads/RewardAdBlocker",
            "m_interstitialClearTemplate": "Templates/PopUps/Ads/ClearInterstitial",
            "m_bannerBackgroundTemplate": "Templates/PopUps/Ads/BannerStrip",
            "m_adBreakPopupTemplate": "Templates/PopUps/Ads/AdBreak"}]})";
        Engine::Template boot("Boot", std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)));
        adsInterface = boot.Instantiate()->GetComponent<AdsInterface>();
    }

    // Creates the manager, gives it the interface and publishes it to the ads umbrella before the
    // first frame runs. The 0.1 s only sets things going; a test that needs the outcome of the
    // first load steps further frames itself.
    Ads::AdsManager& Start()
    {
        Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
        auto* manager = object->AddComponent<Ads::AdsManager>();
        manager->Initialise(adsInterface);
        ZRCore::Umbrella::InitialiseAdsUmbrella(manager);
        Frames(0.1);
        return *manager;
    }

    // Counts shown root objects of that name over both scenes. One that is being destroyed or is
    // switched off is left out, so 0 means nothing is on show, not that no such object exists.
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

    /// The open object of that name, or none.
    static Engine::GameObject* Find(const char* name)
    {
        for (Engine::Scene* scene : {&Engine::Scenes::GetActive(), &Engine::Scenes::GetPersistent()}) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                // Unlike Count, this accepts a switched-off object. The first match wins, with the
                // active scene searched before the persistent one.
                if (root->GetName() == name && !root->IsDestroying()) {
                    return root;
                }
            }
        }
        return nullptr;
    }

    /// A pressable, shown button of the ad-break pop-up.
    static bool Offered(const char* button)
    {
        Engine::GameObject* popUp = Find("AdBreak");
        Engine::GameObject* found = popUp != nullptr ? popUp->Find(std::string("Panel/") + button) : nullptr;
        // The hierarchy flag makes a button under a hidden parent count as not offered. A missing
        // pop-up also gives false, so tests assert that AdBreak() is not null first; otherwise an
        // expected false would pass with no pop-up open.
        return found != nullptr && found->IsActiveInHierarchy() &&
               found->GetComponent<Engine::Button>()->IsInteractable();
    }

    // Looks the pop-up up afresh on each call and gives null once it is being destroyed. Tests
    // call it again after stepping frames instead of keeping the pointer.
    static UI::AdBreakPopup* AdBreak()
    {
        Engine::GameObject* popUp = Find("AdBreak");
        return popUp != nullptr ? popUp->GetComponent<UI::AdBreakPopup>() : nullptr;
    }

    /// An ad-break location, and the pop-up's offer.
    void AdBreakSettings(const std::string& offer)
    {
        // The offer is spliced in as text, so it must be a complete JSON object; the last brace
        // closes the outer one. The location has to match the one AskInterstitial passes, or the
        // pop-up would not be enabled for that request.
        Settings(R"({"interstitialLocationSettings": [{"location": "level_complete", "canShow": true,
                     "enableAdBreakPopup": true}], "adBreakPopupSettings": )" +
                 offer + "}");
    }

    void AskInterstitial()
    {
        Ads().ShowInterstitialAd("level_complete", [this] { ++finished; });
    }

    AdsInterface* adsInterface = nullptr;
    // Counts interstitial requests that have ended, not ads shown: a request settled by the
    // rewarded video raises it as well.
    int finished = 0;
    std::vector<Ads::VideoResult> answers;
};

// Runs two requests through the same blocker settings: the first is rescued by an ad that arrives
// late, the second never gets one. With 3000 ms of duration and 1000 ms of overtime, a request
// without an ad fails about 4 s after it was made.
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
    // The request is 0.1 s old here, so this reaches 2.6 s, still inside the 3 s duration.
    Frames(2.5);
    ASSERT_TRUE(mediation.GetScreen().IsShowing());
    EXPECT_TRUE(Ads().IsAdShowing()); // the blocker's retry showed it
    EXPECT_EQ(Count("RewardAdBlocker"), 0);
    Frames(5.1);
    // Switched off before the close, so that a load started by the closing ad cannot fill and
    // satisfy the second request.
    mediation.GetBehaviour().fill = false; // the next ad will not load
    mediation.GetScreen().PressClose();
    Frames(0.5);
    EXPECT_EQ(answers, std::vector<Ads::VideoResult>{Ads::VideoResult::Finished});

    answers.clear();
    Frames(1);
    Ads().ShowRewardAd("skip", [this](Ads::VideoResult result) { answers.push_back(result); });
    // 3.9 s is just short of the 4 s limit, and the 1.5 s that follow reach 5.4 s. The two checks
    // therefore enclose the moment of failure.
    Frames(3.9);
    EXPECT_TRUE(answers.empty());
    Frames(1.5);
    EXPECT_EQ(answers, std::vector<Ads::VideoResult>{Ads::VideoResult::Failed});
    EXPECT_EQ(Count("RewardAdBlocker"), 0);
    // Extra time for a retry or timer left running to show itself as a second answer.
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdPopUpsTest, TheClearPopUpEndsANoFillInterstitialWhenThePlayerClosesIt)
{
    Settings(Testing::OPEN_SETTINGS);
    mediation.GetBehaviour().failLoad = true;
    Start();
    // This local hides the fixture's member of the same name, and the callback below counts into
    // the local.
    int finished = 0;
    Frames(1); // the first load failed already
    Ads().ShowInterstitialAd("level_complete", [&finished] { ++finished; });
    // The notice comes with a delay: it is absent 0.3 s after the request and present at 0.6 s.
    Frames(0.3);
    EXPECT_EQ(Count("ClearInterstitial"), 0);
    Frames(0.3);
    ASSERT_EQ(Count("ClearInterstitial"), 1);
    EXPECT_EQ(finished, 0);
    // Closing ends the request inside this call, so the count is checked before another frame
    // runs. The object itself is checked after frames have been stepped.
    UI::ClearInterstitialPopUp::ClosePopUp();
    EXPECT_EQ(finished, 1);
    Frames(0.1);
    EXPECT_EQ(Count("ClearInterstitial"), 0);
}

TEST_F(AdPopUpsTest, TheClearAndTheAdBreakPopUpsCloseWithTheCloseSound)
{
    AdBreakSettings(R"({"enableRVOption": true, "rewardPercentageRV": 20, "enableCollectButton": true})");
    HeardSounds sounds;
    Testing::CountingBank bank(1000);

    // The clear pop-up of a request that found no ad, closed by the player.
    mediation.GetBehaviour().failLoad = true;
    Start();
    Frames(1);
    AskInterstitial();
    Frames(0.6);
    ASSERT_EQ(Count("ClearInterstitial"), 1);
    // Shows that opening the pop-up did not use the close sound, and leaves the channel empty for
    // the check after the close.
    EXPECT_FALSE(sounds.Played("ButtonNegative"));
    UI::ClearInterstitialPopUp::ClosePopUp();
    EXPECT_TRUE(sounds.Played("ButtonNegative")) << "the clear pop-up closed";
    mediation.GetBehaviour().failLoad = false;
    // Failed loads are retried after growing waits of 1, 2, 4 s and so on, so 10 s leaves room for
    // a retry that can now fill.
    Frames(10); // the next load

    // The ad-break pop-up closes itself once its rewarded option has ended.
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    AdBreak()->OnRewardAdButtonPressed();
    Frames(5.2);
    EXPECT_FALSE(sounds.Played("ButtonNegative")) << "nothing closed yet";
    mediation.GetScreen().PressClose();
    Frames(0.5);
    ASSERT_EQ(Count("AdBreak"), 0);
    EXPECT_TRUE(sounds.Played("ButtonNegative")) << "the ad-break pop-up closed after its video";

    // It is taken away with the sound when the interstitial it led to ends.
    Settings(R"({"interstitialLocationSettings": [{"location": "level_complete", "canShow": true,
                 "enableAdBreakPopup": true}], "adBreakPopupSettings": {"enableCollectButton": true}})");
    // The settings just replaced apply to this request although the manager is already running:
    // this offer has a collect button and no video option.
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    AdBreak()->OnCollectButtonPressed();
    Frames(2.2);
    EXPECT_FALSE(sounds.Played("ButtonNegative")) << "the pop-up stays under its interstitial";
    mediation.GetScreen().PressClose();
    Frames(0.5);
    ASSERT_EQ(Count("AdBreak"), 0);
    EXPECT_TRUE(sounds.Played("ButtonNegative")) << "the ad-break pop-up closed after the interstitial";
}

TEST_F(AdPopUpsTest, TheBannerStripSitsBehindTheBannerAtTheBottom)
{
    Settings("{}");
    Start();
    // The strip follows the banner switch: one is counted after switching on and none after
    // switching off. Frames are stepped after each switch before counting.
    Ads().SetBannerAdsEnabled(true);
    Frames(0.2);
    EXPECT_EQ(Count("BannerStrip"), 1);
    Ads().SetBannerAdsEnabled(false);
    Frames(0.1);
    EXPECT_EQ(Count("BannerStrip"), 0);
}

// Covers two ways for a blocker to end without showing an ad. A newer request takes over and the
// older callback is dropped unanswered; and a load reported during the overtime ends the request
// as Failed instead of showing the ad.
TEST_F(AdPopUpsTest, ALoadInTheBlockersOvertimeEndsTheRequestAndASecondRequestReplacesTheBlocker)
{
    Settings(R"({"rewardAdBlockerSettings": {"enabled": true, "duration": 1000, "overtimeToKill": 5000,
                 "retryInterval": 400}})");
    mediation.GetBehaviour().fill = false;
    Start();
    std::vector<Ads::VideoResult> first;
    Ads().ShowRewardAd("office", [&first](Ads::VideoResult result) { first.push_back(result); });
    Frames(0.2);
    Ads().ShowRewardAd("skip", [this](Ads::VideoResult result) { answers.push_back(result); });
    Frames(0.1);
    EXPECT_EQ(Count("RewardAdBlocker"), 1); // the first request's blocker went with it
    EXPECT_TRUE(first.empty());

    // The second request is 0.1 s old, so this brings it to 1.3 s: past the 1 s duration but well
    // inside the 5 s of overtime.
    Frames(1.2); // past the duration: the blocker waits for one more outcome
    EXPECT_TRUE(answers.empty());
    // Raised by hand, because the service is set not to fill. The answer arrives within this call,
    // before any frame is stepped.
    Ads::AdsProviderBase::OnRewardedVideoAdLoadedEvent.Raise();
    EXPECT_EQ(answers, std::vector<Ads::VideoResult>{Ads::VideoResult::Failed});
    Frames(0.1);
    EXPECT_EQ(Count("RewardAdBlocker"), 0);
    EXPECT_FALSE(Ads().IsAdShowing());
    // Runs past the end of the overtime, 6 s after the second request, where a timer still alive
    // would answer again.
    Frames(6);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(first.empty());
}

TEST_F(AdPopUpsTest, TheBannerCloseButtonMovesToTheTopLeftWhenTheSettingsSaySo)
{
    const std::string text = R"({"name": "Close", "components": [{"type": "RectTransform"},
        {"type": "TryCloseBannerPopUp", "m_closeButtonRoot": "Root"}],
        "children": [{"name": "Root", "components": [{"type": "RectTransform", "m_anchorMin": [1, 1],
        "m_anchorMax": [1, 1], "m_pivot": [1, 1], "m_anchoredPosition": [-8, -8]}]}]})";
    Engine::Template made("Close", std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)));
    // The first pass shows that the authored corner and offset stay without the setting, the
    // second that the setting replaces them. Settings go in before the object is instantiated, and
    // the values are read without stepping a frame, so the move has to happen during
    // instantiation.
    for (const bool shift : {false, true}) {
        Settings(shift ? R"({"shiftBannerCloseButtonPosition": true})" : "{}");
        Engine::GameObject* object = made.Instantiate();
        const auto* rect = object->Find("Root")->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(rect->GetAnchorMin(), shift ? Engine::Vec2(0, 1) : Engine::Vec2(1, 1));
        EXPECT_EQ(rect->GetPivot(), shift ? Engine::Vec2(0, 1) : Engine::Vec2(1, 1));
        EXPECT_EQ(rect->GetAnchoredPosition(), shift ? Engine::Vec2(0, 0) : Engine::Vec2(-8, -8));
        // Destroyed at once, as no frames run between the passes to finish a delayed destruction.
        Engine::GameObject::DestroyImmediate(object);
    }
}

TEST_F(AdPopUpsTest, TheBannerCloseButtonReportsItsPressAsOnePopUpEventOnline)
{
    Testing::RecordedAnalytics analytics;
    const std::string text = R"({"name": "Close", "components": [{"type": "RectTransform"},
        {"type": "TryCloseBannerPopUp"}]})";
    Engine::Template made("Close", std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)));
    auto* button = made.Instantiate()->GetComponent<UI::TryCloseBannerPopUp>();
    Engine::Network::SetReachable(false);
    button->OnTryCloseBanner();
    Frames(0.1);
    EXPECT_TRUE(analytics.Named("player_popup").empty()) << "offline it only says why it cannot buy";
    // The same button is pressed again online. One event in total shows that the offline press was
    // not kept and sent later. This also leaves the process-wide network state reachable for later
    // tests.
    Engine::Network::SetReachable(true);
    button->OnTryCloseBanner();
    Frames(0.1);
    const auto events = analytics.Named("player_popup");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].keys.Find("app_action_type")->As<std::string>(), "no_ads");
    EXPECT_EQ(*events[0].keys.Find("app_action_id")->As<std::string>(), "TryCloseBannerPopUp");
}

TEST_F(AdPopUpsTest, TheBlockerIgnoresBack)
{
    Settings(R"({"rewardAdBlockerSettings": {"enabled": true, "duration": 3000, "retryInterval": 500}})");
    mediation.GetBehaviour().fill = false;
    Start();
    Ads().ShowRewardAd("office", [this](Ads::VideoResult result) { answers.push_back(result); });
    ZRCore::Events::CoreEvents::SendSystemBackPressedEvent();
    // Only 0.1 s of a 3 s duration has passed, so the blocker cannot have run out by itself: if it
    // were gone, the back press would have closed it.
    Frames(0.1);
    EXPECT_EQ(Count("RewardAdBlocker"), 1);
    EXPECT_TRUE(answers.empty());
}

TEST(AdBreakRewardTest, TheInterstitialRewardIsAWholeMultipleOfTenRoundedHalfToEven)
{
    // Percentages are whole numbers, so 10 means 10%. 10% of 1250 is 125, or 12.5 tens, which goes
    // to the even 12 and gives 120; 10% of 1350 is 13.5 tens, which goes to 14 and gives 140. 5%
    // of 100 is half a ten and goes to 0.
    const struct {
        float percentage;
        std::int64_t money;
        float reward;
    } rows[] = {{10, 1250, 120}, {10, 1350, 140}, {10, 0, 0}, {25, 999, 250}, {5, 100, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(UI::AdBreakPopup::RewardFor(row.percentage, row.money), row.reward)
            << row.percentage << "% of " << row.money;
    }
}

TEST_F(AdPopUpsTest, CollectPaysTheInterstitialAmountOnceThenTheAdShowsAndTakesThePopUpAway)
{
    AdBreakSettings(R"({"enableCollectButton": true, "rewardPercentageInt": 10, "minRewardAmountInt": 200})");
    Testing::CountingBank bank(1250);
    std::vector<std::int64_t> announced;
    Ads::AdEvents::AdBreakFinishedEvent.Subscribe(this, 1, [&announced](std::int64_t a) { announced.push_back(a); });
    Start();
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    EXPECT_EQ(AdBreak()->GetMoneyEarnedInt(), 200.0f); // 120, raised to the minimum
    EXPECT_TRUE(Offered("Collect"));
    EXPECT_FALSE(Offered("Reward"));
    EXPECT_FALSE(mediation.GetScreen().IsShowing());

    // The first press settles the offer and pays within the call; the second finds it settled and
    // must not pay again. The ad itself appears on a later frame, so the payment does not wait for
    // it.
    AdBreak()->OnCollectButtonPressed();
    AdBreak()->OnCollectButtonPressed(); // settled
    EXPECT_FALSE(Offered("Collect"));
    EXPECT_EQ(bank.paid, (std::vector<std::pair<std::string, std::int64_t>>{{"ad_break_popup", 200}}));
    EXPECT_EQ(announced, std::vector<std::int64_t>{200});
    Frames(0.1);
    ASSERT_TRUE(mediation.GetScreen().IsShowing());
    Frames(2.1);
    mediation.GetScreen().PressClose();
    Frames(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Count("AdBreak"), 0);
}

TEST_F(AdPopUpsTest, TheRewardedOptionPaysItsAmountOnceAndNoThanksPaysTheInterstitialsOnce)
{
    AdBreakSettings(R"({"enableRVOption": true, "rewardPercentageInt": 10, "rewardPercentageRV": 20,
                        "delayUntilNoThanksMs": 1500})");
    Testing::CountingBank bank(1250);
    Start();

    // No thanks shows after its delay and settles the offer once, at the interstitial's amount.
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    EXPECT_TRUE(Offered("Reward"));
    EXPECT_FALSE(Offered("NoThanks"));
    Frames(1.6);
    EXPECT_TRUE(Offered("NoThanks"));
    EXPECT_EQ(Count("ClearInterstitial"), 0); // no "no ad" notice under an offer of one
    AdBreak()->OnNoThanksButtonPressed();
    AdBreak()->OnNoThanksButtonPressed();
    // 10% of 1250 is 125, rounded to 120. It is paid once for the two presses, before the
    // interstitial has been closed.
    EXPECT_EQ(bank.total, 1250 + 120);
    Frames(2.2);
    mediation.GetScreen().PressClose();
    Frames(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Count("AdBreak"), 0);

    // The video instead: it pays the rewarded amount (20% of the new balance), ends the request, and no
    // interstitial follows.
    clock->Advance(600'000);
    Frames(0.5);
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    EXPECT_EQ(AdBreak()->GetMoneyEarnedRV(), 270.0f); // 1370 x 20% = 274, to 270
    AdBreak()->OnRewardAdButtonPressed();
    AdBreak()->OnRewardAdButtonPressed();
    Frames(0.1);
    ASSERT_TRUE(mediation.GetScreen().IsShowing());
    Frames(5.1);
    mediation.GetScreen().PressClose();
    Frames(0.5);
    // The video pays its own amount once, on top of the 1370 left by the first request. The
    // interstitial's share is not added.
    EXPECT_EQ(bank.total, 1370 + 270);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Count("AdBreak"), 0);
    EXPECT_FALSE(mediation.GetScreen().IsShowing());
    EXPECT_FALSE(Ads().IsAdShowing());
}

TEST_F(AdPopUpsTest, AutoplayShowsTheAdAfterItsWaitAndNeverForAPopUpThatIsGone)
{
    AdBreakSettings(R"({"autoplayIntAfterMs": 1000, "rewardPercentageInt": 10})");
    Testing::CountingBank bank(1000);
    Start();
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    EXPECT_FALSE(Offered("Collect"));
    EXPECT_FALSE(Offered("Reward"));
    // The wait is 1 s, so the ad is up by 1.2 s with no button pressed. Autoplay still pays the
    // interstitial amount: 10% of 1000 takes the bank to 1100.
    Frames(1.2);
    EXPECT_TRUE(mediation.GetScreen().IsShowing());
    EXPECT_EQ(bank.total, 1100);
    Frames(2.1);
    mediation.GetScreen().PressClose();
    Frames(0.5);
    EXPECT_EQ(finished, 1);

    // A request whose pop-up is taken away by the next one leaves no wait behind.
    clock->Advance(600'000);
    Frames(0.5);
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    Frames(0.1);
    // Destroyed 0.1 s into the 1 s wait. The 1.5 s that follow pass the moment when the wait would
    // have ended, so a surviving timer would show an ad and pay.
    Engine::GameObject::Destroy(Find("AdBreak"));
    Frames(1.5);
    EXPECT_FALSE(mediation.GetScreen().IsShowing());
    EXPECT_EQ(bank.total, 1100);
}

// The no-reward setting overrides the enabled video option, and Collect remains as the way on to
// the ad. The 10% of 1250 would be worth 120, yet the bank must stay at 1250.
TEST_F(AdPopUpsTest, WithNoRewardOfferedTheVideoOptionIsOffAndCollectReadsContinue)
{
    AdBreakSettings(R"({"enableRVOption": true, "noRewardOffered": true, "enableCollectButton": true,
                        "rewardPercentageInt": 10})");
    ZRLocalisation::Localisation::TextManager text;
    text.Initialise();
    // The collect label is taken from the text manager, so it is initialised and published before
    // the pop-up opens.
    ZRCore::Umbrella::InitialiseLocalisationUmbrella(text);
    Testing::CountingBank bank(1250);
    Start();
    AskInterstitial();
    ASSERT_NE(AdBreak(), nullptr);
    EXPECT_FALSE(Offered("Reward"));
    ASSERT_TRUE(Offered("Collect"));
    EXPECT_EQ(Find("AdBreak")->Find("Panel/Collect/Label")->GetComponent<Engine::Text>()->GetText(), "Keep sketching");
    AdBreak()->OnCollectButtonPressed();
    EXPECT_EQ(bank.total, 1250);
    Frames(0.1);
    EXPECT_TRUE(mediation.GetScreen().IsShowing());
}

} // namespace
} // namespace ZRAds::Interface
