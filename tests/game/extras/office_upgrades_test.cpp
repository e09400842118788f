/*
 * Plays the game through its host, by taps and stepped time, to check the offer of a further
 * office level for a video, the interstitial before a replay, and the looping sound of an
 * affordable level. Each test first plays a case to reach its screen, then reads the level, the
 * sound channel or what is shown. The two tests that need ads run online; the last uses the plain
 * fixture. Time moves only as it is stepped, so a wait has to outlast the ad or screen before it.
 */
#include "game/flow/play_fixture.h"

#include "game/extras/office_upgrades.h"
#include "game/flow/game_sound.h"
#include "game/flow/money.h"
#include "services/gamecore/bank.h"

#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

/// The game online, so that offers can cost a video and interstitials show.
class OnlinePlay : public PlayCase {
protected:
    void SetUp() override
    {
        // Set before the base set-up runs, so that the game already starts online.
        m_offline = false;
        PlayCase::SetUp();
    }

    void BuyALevel()
    {
        Tap("StartScreen/Safe/Upgrade");
        m_host->Step(2.5);
    }
    // Tells a silent pop-up from a playing one, but a missing pop-up or one without a player also
    // gives false.
    static bool OpenedWithItsSound()
    {
        for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
            if (Engine::GameObject* popUp = root->Find("PopUpUpgradeOffice")) {
                const auto* player = popUp->GetComponent<Engine::AudioPlayer>();
                return player != nullptr && player->IsPlaying();
            }
        }
        return false;
    }
};

TEST_F(OnlinePlay, EveryOtherBoughtLevelOffersOneMoreForAVideoAndTheRewardedLevelOffersNoSecond)
{
    OpenFirstCase();
    Statements();
    SwipeOneAlong();
    ArrestTheOneInFront();
    m_host->Step(3);
    Tap("Success/Collect");
    m_host->Step(10);
    DeclineOffers();
    ASSERT_TRUE(Shows("StartScreen/Safe/Play"));
    // Far more than the levels bought below cost, so no purchase here fails for want of money.
    ZRGameCore::GameCoreAccess::CurrentBank()->AddMoney(100000, "test", "collect", "");
    m_host->Step(0.5);

    BuyALevel();
    EXPECT_EQ(Game::ProjectUpgrades::GetLevel(), 1);
    ASSERT_TRUE(Shows("PopUpUpgradeOffice/Panel/Video"));
    EXPECT_TRUE(OpenedWithItsSound()) << "the offer opens with a sound of its own";
    Tap("PopUpUpgradeOffice/Panel/Video");
    // The rewarded ad pays after 5 s; closing it sooner would earn no level.
    m_host->Step(5.5);
    Tap("HouseAd/Close");
    m_host->Step(4);
    EXPECT_EQ(Game::ProjectUpgrades::GetLevel(), 2) << "the video paid one level";
    EXPECT_FALSE(Shows("PopUpUpgradeOffice")) << "and that level offers no second one";
    EXPECT_TRUE(Shows("StartScreen/Safe/Play"));

    // The next bought level offers it again; declining brings the office back, and the offer with the next one.
    m_host->Step(1);
    BuyALevel();
    ASSERT_TRUE(Shows("PopUpUpgradeOffice"));
    m_host->Step(3);
    Tap("PopUpUpgradeOffice/Panel/NoThanks");
    m_host->Step(1);
    EXPECT_FALSE(Shows("PopUpUpgradeOffice"));
    EXPECT_EQ(Game::ProjectUpgrades::GetLevel(), 3);
    m_host->Step(2);
    // The levels run 1 bought, 2 from the video, 3 bought. This purchase directly follows a
    // declined offer and still brings a new one.
    BuyALevel();
    ASSERT_TRUE(Shows("PopUpUpgradeOffice"));

    // Back declines it as no thanks does: the office comes back rather than staying bare.
    m_host->Back();
    m_host->Step(1);
    EXPECT_FALSE(Shows("PopUpUpgradeOffice"));
    EXPECT_TRUE(WaitUntilPressable("StartScreen/Safe/Play", 2)) << "Back left the office without its screen";
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(OnlinePlay, AReplayAfterTheFirstMinutesShowsTheResetInterstitialFirst)
{
    OpenFirstCase();
    Statements();
    // The quiet start lasts seven minutes, 420 s, so 430 leaves ten to spare.
    m_host->Step(430);     // past the first boot's quiet start
    ArrestTheOneInFront(); // the first suspect is innocent
    m_host->Step(3);
    ASSERT_TRUE(Shows("PickAgain/Replay"));
    Tap("PickAgain/Replay");
    m_host->Step(0.5);
    EXPECT_TRUE(Shows("HouseAd/Close")) << "the interstitial comes before the replay";
    // The interstitial can be closed only after 2 s.
    m_host->Step(2.2);
    Tap("HouseAd/Close");
    m_host->Step(2);
    EXPECT_FALSE(Shows("HouseAd"));
    EXPECT_TRUE(WaitFor("GameScreen/Safe/Cards")) << "and the case is heard again";
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(PlayCase, TheBuyButtonGleamsWhenTheOfficeOpensWithALevelItCanPayAndStopsWhenPressed)
{
    using Game::GameSound::CHANNEL_LOOP;
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    DeclineOffers();
    // Without this the silence checked next would prove nothing.
    ASSERT_LT(Game::Money::GetBalance(), Game::ProjectUpgrades::GetCost()) << "the first case pays less than a level";
    EXPECT_EQ(Game::GameSound::Playing(CHANNEL_LOOP), "") << "a level that cannot be paid does not gleam";

    NextCase();
    // Paid in during the case, so the money is there before the office opens again.
    ZRGameCore::GameCoreAccess::CurrentBank()->AddMoney(100000, "test", "collect", "");
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    DeclineOffers();
    // Long enough to show that the sound keeps looping rather than playing once.
    m_host->Step(10);
    EXPECT_EQ(Game::GameSound::Playing(CHANNEL_LOOP), "gleamingSound") << "it loops while the office is open";
    Tap("StartScreen/Safe/Upgrade");
    EXPECT_EQ(Game::GameSound::Playing(CHANNEL_LOOP), "");
    EXPECT_EQ(Game::ProjectUpgrades::GetLevel(), 1);
}

} // namespace
} // namespace Testing
