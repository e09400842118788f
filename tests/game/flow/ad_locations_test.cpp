// Plays to each place where the game offers an ad, online against the stand-in ad service, and checks what the player
// gets and what analytics heard: a watched ad pays or goes on, one that fails or is left early pays nothing and hands
// the screen back.

#include "analytics/received_events.h"
#include "game/flow/play_fixture.h"

#include "game/flow/ad_locations.h"
#include "game/flow/money.h"
#include "game/flow/tuning.h"
#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"

#include "core/facade/ostrel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using Desktop::VendorService;
using Game::Money::GetBalance;
using Game::Money::GetPending;

class AdLocations : public Testing::PlayCase {
protected:
    void SetUp() override
    {
        m_offline = false;
        PlayCase::SetUp();
    }

    /// The stand-in rewarded ad runs 5 s before it pays; its close button leaves it at any time.
    void WatchRewardedAd()
    {
        m_host->Step(5.5);
        Tap("HouseAd/Close");
        m_host->Step(0.5);
    }
    void LeaveRewardedAdEarly()
    {
        m_host->Step(2);
        Tap("HouseAd/Close");
        m_host->Step(1);
    }
    /// The stand-in fails the show, and every load after it, with the network up: the blocker waits out its 6 s
    /// and 2 s more for an ad, and the player is told there is no video, not that they are offline.
    void PressWithAdsFailing(const std::string& button)
    {
        m_host->SetFailing(VendorService::Ads, true);
        Tap(button);
        m_host->Step(1);
        EXPECT_FALSE(Shows("PopUp-Info"));
        EXPECT_FALSE(Pressable(button)) << "the blocker holds the screen while it waits";
        ASSERT_TRUE(WaitFor("PopUp-Info/Panel/Okay", 9)) << "a failed ad says why";
        m_host->SetFailing(VendorService::Ads, false);
        EXPECT_EQ(InfoText(), NO_VIDEO);
        EXPECT_FALSE(Pressable(button)) << "under the information pop-up";
        Tap("PopUp-Info/Panel/Okay");
        m_host->Step(0.5);
    }
    /// The loads that failed while the ads did retry after 2, 4, 8 s and so on: the next ad comes that much later.
    void WaitForTheNextAd(double seconds = 6) { m_host->Step(seconds); }
    std::string InfoText()
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.ends_with("PopUp-Info/Panel/Body")) {
                return item.text;
            }
        }
        return "";
    }
    static constexpr const char* NO_VIDEO = "No video right now. Try again in a moment!";
    static constexpr const char* OFFLINE = "You're offline. Check your connection and try again.";
    bool Pressable(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.ends_with(suffix)) {
                return item.pressable;
            }
        }
        return false;
    }
    /// A wrong arrest in the first case, whose culprit stands second, and the replay.
    void LoseAndReplay()
    {
        HearEveryStatement();
        ArrestTheOneInFront();
        ASSERT_TRUE(WaitFor("PickAgain/Replay", 4));
        Tap("PickAgain/Replay");
        m_host->Step(0.5);
    }

    /// The ad events of one location, as "interaction" texts in the order they arrived, once the game has gone.
    std::vector<std::string> AdEvents(const std::string& name, const std::string& location)
    {
        std::vector<std::string> types;
        for (const nlohmann::json& event : Received()) {
            if (event.value("event_info_type", "") == name && event.value("app_ad_location", "") == location) {
                types.push_back(event.value("app_ad_type", ""));
            }
        }
        return types;
    }
    std::vector<nlohmann::json> Received()
    {
        if (m_host) {
            m_host->SetFocus(false); // a pause sends what analytics holds
            m_host->Step(1);
            DestroyScenes();
            m_host.reset();
            m_received = Testing::ReceivedEvents(m_data / "backend");
        }
        return m_received;
    }

    std::vector<nlohmann::json> m_received;
};

TEST_F(AdLocations, TheSpecialFileOpensItsCaseOnlyForAWatchedAdAndPaysFiveTimes)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    DeclineOffers();
    Tap("Safe/Play");
    m_host->Step(0.5);
    ASSERT_TRUE(Shows("PickCase/File2/Multiplier")) << "the third file is the special one";
    const std::int64_t balance = GetBalance();

    PressWithAdsFailing("PickCase/File2");
    EXPECT_TRUE(Pressable("PickCase/File2")) << "a failed ad leaves the choice open";
    WaitForTheNextAd();
    Tap("PickCase/File2");
    LeaveRewardedAdEarly();
    EXPECT_FALSE(Shows("GameScreen"));
    EXPECT_TRUE(Pressable("PickCase/File2")) << "an ad left early leaves the choice open";

    Tap("PickCase/File2");
    WatchRewardedAd();
    ASSERT_TRUE(WaitFor("GameScreen", 3)) << "the watched ad opens the special case";
    const auto level = Game::LevelManager::Instance()->GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Special);
    EXPECT_EQ(GetBalance(), balance) << "the ad itself pays nothing";

    HearEveryStatement();
    ArrestAt(CulpritIndex());
    ASSERT_TRUE(Shows("Success/Stamp"));
    EXPECT_EQ(GetPending(), 5 * (100 + 20 * 1)) << "the special case multiplies the second level's reward";

    // The failed show, the one left early and the one watched.
    EXPECT_EQ(AdEvents("ad_reward", "special_case"),
              (std::vector<std::string>{"shown", "failed", "shown", "skipped", "shown", "rewarded"}));
}

/// The case choice on a device of the size given.
class CaseFilesAtSize : public AdLocations, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    void SetUp() override
    {
        m_offline = false;
        Start(GetParam());
    }
};

TEST_P(CaseFilesAtSize, TheSpecialFilesBadgeKeepsClearOfEveryCaseTitle)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    DeclineOffers();
    Tap("Safe/Play");
    m_host->Step(0.5);
    std::vector<Desktop::LookItem> titles;
    std::optional<Desktop::LookItem> badge;
    for (const Desktop::LookItem& item : m_host->Look()) {
        if (item.path.find("PickCase/File") != std::string::npos && item.path.ends_with("/Title")) {
            titles.push_back(item);
        } else if (item.path.ends_with("PickCase/File2/Multiplier")) {
            badge = item;
        }
    }
    ASSERT_EQ(titles.size(), 3u);
    ASSERT_TRUE(badge.has_value());
    EXPECT_TRUE(badge->text.starts_with("X")) << badge->text;
    EXPECT_TRUE(badge->pressable) << "a press on the badge opens the special file";
    for (const Desktop::LookItem& title : titles) {
        EXPECT_TRUE(badge->rect.Intersection(title.rect).IsEmpty()) << "the badge covers \"" << title.text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaseFilesAtSize,
                         testing::Values(Engine::Vec2i{540, 960}, Engine::Vec2i{450, 1000}, Engine::Vec2i{768, 1024}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(AdLocations, TheSkipOfAReplayedCaseArrestsTheCulpritForAWatchedAd)
{
    OpenFirstCase();
    LoseAndReplay();
    ASSERT_TRUE(Pressable("Paper/Skip")) << "the replay offers the skip";
    PressWithAdsFailing("Paper/Skip");
    EXPECT_TRUE(Pressable("Safe/Next")) << "a failed skip leaves the statements going";
    EXPECT_TRUE(Shows("StatementCard"));

    LoseAndReplay();
    Tap("Paper/Skip");
    LeaveRewardedAdEarly();
    EXPECT_TRUE(Pressable("Safe/Next")) << "a skip left early leaves the statements going";
    EXPECT_FALSE(Pressable("Paper/Skip")) << "each replay offers one skip";
    EXPECT_EQ(GetPending(), 0);

    LoseAndReplay();
    Tap("Paper/Skip");
    WatchRewardedAd();
    m_host->Step(2.5); // the glide to the culprit, the arrest and the verdict
    ASSERT_TRUE(Shows("Success/Stamp")) << "the watched skip arrests the culprit";
    EXPECT_EQ(GetPending(), 100);
    m_host->Step(2);
    Tap("Success/Collect");
    m_host->Step(0.5);
    EXPECT_EQ(GetBalance(), 100);

    EXPECT_EQ(AdEvents("ad_reward", "skip"),
              (std::vector<std::string>{"shown", "failed", "shown", "skipped", "shown", "rewarded"}));
}

TEST_F(AdLocations, TheTripleOfferPaysThreeTimesForAWatchedAdAndGivesTheButtonsBackOtherwise)
{
    // Two plain collects in a row turn the double offer into the triple.
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    NextCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    ASSERT_EQ(GetBalance(), 100 + 120);
    NextCase();
    HearEveryStatement();
    ArrestAt(CulpritIndex());
    m_host->Step(3);
    ASSERT_TRUE(Shows("Success/Triple"));
    EXPECT_FALSE(Shows("Success/Double"));
    ASSERT_EQ(GetPending(), 140);

    PressWithAdsFailing("Success/Triple");
    EXPECT_TRUE(Pressable("Success/Triple")) << "a failed ad gives the buttons back";
    EXPECT_TRUE(Pressable("Success/Collect"));
    WaitForTheNextAd();
    Tap("Success/Triple");
    LeaveRewardedAdEarly();
    EXPECT_TRUE(Pressable("Success/Triple")) << "an ad left early gives the buttons back";
    EXPECT_EQ(GetBalance(), 220) << "nothing is paid for an ad that failed or was left";

    Tap("Success/Triple");
    WatchRewardedAd();
    EXPECT_EQ(GetBalance(), 220 + 3 * 140);
    EXPECT_EQ(GetPending(), 0);

    // As with the special file, the retry under the blocker reports no show.
    EXPECT_EQ(AdEvents("ad_reward", "triple_money"),
              (std::vector<std::string>{"shown", "failed", "shown", "skipped", "shown", "rewarded"}));
}

TEST_F(AdLocations, APlainCollectUnderTheTripleStartsTheCountAgainUnlessTheSettingsKeepTheOffer)
{
    using Game::BucketGameplay;
    using ZRCore::Ostrel;
    OpenFirstCase();
    for (const bool persists : {false, true}) {
        SCOPED_TRACE(persists ? "the offer persists" : "the offer lasts one screen");
        if (persists) {
            ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
            NextCase();
        }
        Game::GameplaySettings settings = Game::Tuning::Gameplay();
        settings.levelCompleteAdPersistsWhenIgnored = persists;
        Game::Tuning::SetGameplay(&settings);
        Ostrel::SetInt(BucketGameplay::SKIP_LEVEL_COMPLETE_MULTIPLIER, 2);
        HearEveryStatement();
        ArrestAt(CulpritIndex());
        m_host->Step(3);
        ASSERT_TRUE(Shows("Success/Triple"));
        Tap("Success/Collect");
        m_host->Step(6.5);
        EXPECT_EQ(Ostrel::GetInt(BucketGameplay::SKIP_LEVEL_COMPLETE_MULTIPLIER, 0), persists ? 3 : 0);
    }
}

TEST_F(AdLocations, TheCoverOverAnInterstitialOnItsWayGoesWithTheRequestOrWhenThePlayerClosesIt)
{
    using Game::InterstitialManager;
    OpenFirstCase();
    m_host->Step(1);
    InterstitialManager::OnInterstitialShown();
    m_host->Step(0.3);
    EXPECT_FALSE(Shows("PopupClearInterstitial/Panel/Close")) << "not before half a second";
    m_host->Step(0.5);
    ASSERT_TRUE(Shows("PopupClearInterstitial/Panel/Close"));
    int continued = 0;
    InterstitialManager::TryShowAd(Game::AdLocations::Interstitial::LEVEL_RESET, [&continued] { ++continued; });
    m_host->Step(1);
    EXPECT_EQ(continued, 1) << "refused under the start delay, the game goes on at once";
    EXPECT_FALSE(Shows("PopupClearInterstitial")) << "and the cover goes with the request";

    InterstitialManager::OnInterstitialShown();
    m_host->Step(0.6);
    Tap("PopupClearInterstitial/Panel/Close");
    m_host->Step(1);
    EXPECT_FALSE(Shows("PopupClearInterstitial"));
    EXPECT_EQ(continued, 1) << "a request that has ended goes on only once";
}

TEST_F(AdLocations, TheReplayWaitsForTheLevelResetInterstitialOnceTheStartDelayIsOver)
{
    OpenFirstCase();
    // A first boot shows no interstitial in its first seven minutes: the first replay comes at once.
    LoseAndReplay();
    EXPECT_TRUE(Shows("StatementCard"));
    EXPECT_FALSE(Shows("HouseAd"));

    m_host->Step(7 * 60);
    LoseAndReplay();
    ASSERT_TRUE(Shows("HouseAd/Close")) << "the interstitial covers the replay";
    EXPECT_FALSE(Shows("StatementCard"));
    m_host->Step(2); // it can be closed after 2 s
    Tap("HouseAd/Close");
    m_host->Step(0.5);
    EXPECT_FALSE(Shows("HouseAd"));
    EXPECT_TRUE(Pressable("Paper/Skip")) << "the case replays once the interstitial is closed";

    // Within the cool-downs the next replay comes at once; past them a failing ad still lets it go on.
    LoseAndReplay();
    EXPECT_FALSE(Shows("HouseAd"));
    EXPECT_TRUE(Shows("StatementCard"));
    m_host->Step(4 * 60 + 5);
    m_host->SetFailing(VendorService::Ads, true);
    LoseAndReplay();
    m_host->Step(1);
    EXPECT_FALSE(Shows("HouseAd"));
    EXPECT_TRUE(Shows("StatementCard"));
    EXPECT_EQ(GetBalance(), 0);

    std::vector<std::string> causes;
    for (const nlohmann::json& event : Received()) {
        if (event.value("event_info_type", "") == "no_fill" && event.value("app_ad_location", "") == "level_reset") {
            causes.push_back(event.value("app_ad_rejection_cause_system", "?"));
        }
    }
    EXPECT_EQ(causes, (std::vector<std::string>{"START_DELAY", "GLOBAL_COOLDOWN"}));
    EXPECT_EQ(AdEvents("ad_interstitial", "level_reset"), (std::vector<std::string>{"shown", "closed", "shown"}))
        << "the failing one was handed over and then failed to show";
}

TEST_F(AdLocations, TheDoubleOfferPaysTwiceForAWatchedAdAndGivesTheButtonsBackOtherwise)
{
    OpenFirstCase();
    HearEveryStatement();
    ArrestAt(CulpritIndex());
    m_host->Step(3);
    ASSERT_TRUE(Shows("Success/Double"));
    ASSERT_EQ(GetPending(), 100);

    PressWithAdsFailing("Success/Double");
    EXPECT_TRUE(Pressable("Success/Double")) << "a failed ad gives the buttons back";
    // Only a real lack of network is told as one.
    m_host->SetNetwork(false);
    Tap("Success/Double");
    m_host->Step(1);
    EXPECT_EQ(InfoText(), OFFLINE);
    Tap("PopUp-Info/Panel/Okay");
    m_host->SetNetwork(true);
    m_host->Step(0.5);
    EXPECT_TRUE(Pressable("Success/Double"));

    // With no ad loaded at all, the waiting blocker gives up after its time and the player is told.
    m_host->SetFailing(VendorService::Ads, true);
    Tap("Success/Double");
    m_host->Step(5);
    EXPECT_FALSE(Shows("PopUp-Info"));
    EXPECT_FALSE(Pressable("Success/Collect")) << "the blocker holds the screen while it waits";
    m_host->Step(4);
    m_host->SetFailing(VendorService::Ads, false);
    ASSERT_TRUE(Shows("PopUp-Info/Panel/Okay"));
    EXPECT_EQ(InfoText(), NO_VIDEO);
    Tap("PopUp-Info/Panel/Okay");
    WaitForTheNextAd(16);

    Tap("Success/Double");
    LeaveRewardedAdEarly();
    EXPECT_TRUE(Pressable("Success/Collect")) << "an ad left early gives the buttons back";
    EXPECT_EQ(GetBalance(), 0);

    Tap("Success/Double");
    WatchRewardedAd();
    EXPECT_EQ(GetBalance(), 200);
    EXPECT_EQ(GetPending(), 0);
    EXPECT_EQ(AdEvents("ad_reward", "double_money"),
              (std::vector<std::string>{"shown", "failed", "shown", "skipped", "shown", "rewarded"}));
    int noFills = 0;
    for (const nlohmann::json& event : Received()) {
        noFills += event.value("event_info_type", "") == "no_fill" &&
                   event.value("app_ad_location", "") == "double_money" &&
                   event.value("app_ad_rejection_cause_mediator", "") == "NO_FILL";
    }
    EXPECT_EQ(noFills, 1) << "the request that found no ad";
}

TEST_F(AdLocations, PickAgainOpensTheChoiceAgainForAWatchedAdAndLeavesTheOfferOtherwise)
{
    OpenFirstCase();
    HearEveryStatement();
    ArrestTheOneInFront(); // the culprit stands second
    ASSERT_TRUE(WaitFor("PickAgain/Again", 4));

    PressWithAdsFailing("PickAgain/Again");
    EXPECT_TRUE(Pressable("PickAgain/Again")) << "a failed ad leaves the offer";
    WaitForTheNextAd();
    Tap("PickAgain/Again");
    LeaveRewardedAdEarly();
    EXPECT_TRUE(Pressable("PickAgain/Again")) << "an ad left early leaves the offer";
    EXPECT_TRUE(Pressable("PickAgain/Replay"));

    Tap("PickAgain/Again");
    WatchRewardedAd();
    ASSERT_TRUE(Shows("ChooseGuilty/Title")) << "the watched ad opens the same row again";
    EXPECT_FALSE(Shows("StatementCard")) << "without the statements";
    // The sketch goes down to its corner, under the badge that brings it up again.
    m_host->Step(0.5);
    const auto rectOf = [](const std::string& path) {
        const Engine::GameObject* object = Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/" + path);
        return object != nullptr ? object->GetComponent<Engine::RectTransform>()->GetScreenRect() : Engine::Rect{};
    };
    EXPECT_FALSE(rectOf("Notepad/Paper").Intersection(rectOf("ChooseGuilty/NotepadZoom")).IsEmpty())
        << "the sketch is away from its badge";
    ArrestAt(CulpritIndex());
    ASSERT_TRUE(Shows("Success/Stamp"));
    EXPECT_EQ(GetPending(), 100);
    EXPECT_EQ(AdEvents("ad_reward", "pick_again"),
              (std::vector<std::string>{"shown", "failed", "shown", "skipped", "shown", "rewarded"}));
}

TEST_F(AdLocations, ThePlainCollectOffersAnAdBreakOncePacingAllowsAndPaysItsCoins)
{
    OpenFirstCase();
    m_host->Step(7 * 60); // past a first boot's start delay
    HearEveryStatement();
    ArrestAt(CulpritIndex());
    m_host->Step(3);
    Tap("Success/Collect");
    m_host->Step(0.6);
    ASSERT_TRUE(Shows("AdBreak/Panel/Reward")) << "the ad break comes before the interstitial";
    m_host->Step(1.5);
    // With the video offered the coins are not shown, and the panel closes up over their room: the video button
    // sits under the text about as close as no thanks sits under it.
    const auto rect = [&](const std::string& suffix) {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.ends_with(suffix)) {
                return item.rect;
            }
        }
        ADD_FAILURE() << "no " << suffix;
        return Engine::Rect{};
    };
    const Engine::Rect body = rect("AdBreak/Panel/Body");
    const Engine::Rect video = rect("AdBreak/Panel/Reward");
    const Engine::Rect noThanks = rect("AdBreak/Panel/NoThanks");
    EXPECT_NEAR(video.y - (body.y + body.height), noThanks.y - (video.y + video.height), 0.02f * m_size.y);
    Tap("AdBreak/Panel/NoThanks");
    m_host->Step(0.3);
    EXPECT_EQ(GetBalance(), 20) << "no thanks pays the interstitial's coins";
    ASSERT_TRUE(Shows("HouseAd/Close"));
    m_host->Step(2);
    Tap("HouseAd/Close");
    m_host->Step(0.5);
    EXPECT_EQ(GetBalance(), 20 + 100) << "the reward once the interstitial has closed";
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));

    // Within the cool-downs the collect pays at once.
    NextCase();
    WinCase();
    EXPECT_EQ(GetBalance(), 120 + 120);
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));

    // Past them the ad break's video pays its bigger amount, and no interstitial follows.
    m_host->Step(3 * 60);
    NextCase();
    HearEveryStatement();
    ArrestAt(CulpritIndex());
    m_host->Step(3);
    Tap("Success/Collect");
    m_host->Step(0.6);
    ASSERT_TRUE(Shows("AdBreak/Panel/Reward"));
    Tap("AdBreak/Panel/Reward");
    WatchRewardedAd();
    EXPECT_FALSE(Shows("AdBreak"));
    EXPECT_FALSE(Shows("HouseAd"));
    EXPECT_EQ(GetBalance(), 240 + 60 + 140) << "the video's minimum, then the case";

    EXPECT_EQ(AdEvents("ad_interstitial", "level_complete"), (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(AdEvents("ad_reward", "ad_break_popup"), (std::vector<std::string>{"shown", "rewarded"}));
    std::vector<std::string> causes;
    for (const nlohmann::json& event : Received()) {
        if (event.value("event_info_type", "") == "no_fill" && event.value("app_ad_location", "") == "level_complete") {
            causes.push_back(event.value("app_ad_rejection_cause_system", "?"));
        }
    }
    EXPECT_EQ(causes, std::vector<std::string>{"GLOBAL_COOLDOWN"});
}

} // namespace
