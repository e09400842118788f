#include "game/flow/play_fixture.h"

#include "game/extras/office_upgrades.h"
#include "services/gamecore/bank.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

/// The office, online, so that its free level can cost a video.
class OfficeUpgradeTest : public PlayCase {
protected:
    void SetUp() override
    {
        m_offline = false;
        PlayCase::SetUp();
    }

    void BuyALevel()
    {
        Tap("StartScreen/Safe/Upgrade");
        m_host->Step(2.5);
    }
};

TEST_F(OfficeUpgradeTest, EveryOtherBoughtLevelOffersOneMoreForAVideoAndTheRewardedLevelOffersNoSecond)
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
    ZRGameCore::GameCoreAccess::Bank()->AddMoney(100000, "test", "collect", "");
    m_host->Step(0.5);

    BuyALevel();
    EXPECT_EQ(Game::ProjectUpgrades::GetLevel(), 1);
    ASSERT_TRUE(Shows("PopUpUpgradeOffice/Panel/Video"));
    Tap("PopUpUpgradeOffice/Panel/Video");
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
    BuyALevel();
    EXPECT_TRUE(Shows("PopUpUpgradeOffice"));
}

} // namespace
} // namespace Testing
