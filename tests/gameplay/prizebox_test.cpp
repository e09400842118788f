#include "core/facade/ostrel.h"
#include "gameplay/prizebox/prize_box_rules.h"
#include "gameplay/prizebox/prize_box_visit.h"
#include "gameplay/settings/kit_settings.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

using ZRCore::Ostrel;

class EnabledBox final : public KitSettings::Source {
public:
    std::optional<std::vector<std::string>> CosmeticUnlockOrder() const override { return std::nullopt; }
    std::optional<ProgressRewardOptions> ProgressReward() const override { return std::nullopt; }
    bool PrizeBoxEnabled() const override { return true; }
};

class PrizeBoxTest : public testing::Test {
protected:
    PrizeBoxTest()
        : scene({PrizeBoxRules::PRIZE_BOX_KEYS, PrizeBoxRules::PRIZE_BOX_CURRENT_INDEX, PrizeBoxRules::VISITS,
                 PrizeBoxRules::VISITS_NO_COSMETIC})
    {
        KitSettings::SetSource(std::make_shared<EnabledBox>());
        settings.enabled = true;
        PrizeBoxRules::SetSource([this] { return std::optional<PrizeBoxSettings>(settings); });
    }

    Testing::KitScene scene;
    PrizeBoxSettings settings;
};

TEST_F(PrizeBoxTest, KeysComeOnMultiplesOfTheSetting)
{
    struct Case {
        int every;
        std::vector<int> giving;
    };
    for (const Case& c : {Case{3, {3, 6, 9}}, Case{-1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{0, {}}}) {
        settings.giveKeyEveryX = c.every;
        std::vector<int> giving;
        for (int level = 0; level <= 9; ++level) {
            if (PrizeBoxRules::WillLevelGiveKey(level)) {
                giving.push_back(level);
            }
        }
        EXPECT_EQ(giving, c.giving) << "every " << c.every;
    }
    settings.giveKeyEveryX = 3;
    EXPECT_TRUE(PrizeBoxRules::TryGiveKey(6));
    EXPECT_FALSE(PrizeBoxRules::TryGiveKey(7));
    EXPECT_EQ(PrizeBoxRules::GetKeyCount(), 1);

    KitSettings::SetSource(nullptr); // the module switched off
    EXPECT_FALSE(PrizeBoxRules::WillLevelGiveKey(6));
}

TEST_F(PrizeBoxTest, PrizesWrapOverTheLastEntriesAndScaleWithVisits)
{
    settings.prizeOrder = {10, 20, 30, 40};
    settings.repeatLastXPrizeOrder = 2;
    EXPECT_EQ(PrizeBoxRules::GetWrappedPrize(4), 30);
    EXPECT_EQ(PrizeBoxRules::GetWrappedPrize(5), 40);
    EXPECT_EQ(PrizeBoxRules::GetWrappedPrize(6), 30);

    settings.prizeOrder = {5};
    settings.prizeOrderScalar = 1.5F;
    Ostrel::SetInt(PrizeBoxRules::VISITS, 2);
    EXPECT_EQ(PrizeBoxRules::GetWrappedPrize(0), 22); // 22.5 to the even neighbour
}

TEST_F(PrizeBoxTest, ZeroRepeatsAndEmptyOrdersNeverHang)
{
    settings.prizeOrder = {10, 20, 30};
    settings.repeatLastXPrizeOrder = 0;
    EXPECT_EQ(PrizeBoxRules::GetWrappedPrize(1000), 30); // holds at the last entry
    settings.prizeOrder.clear();
    EXPECT_EQ(PrizeBoxRules::GetNextUnlocks(), std::vector<int>(9, 0));
    EXPECT_EQ(PrizeBoxRules::GetCosmeticUnlockIndex(), -1);
    settings.cosmeticUnlockOrder = {4};
    settings.repeatLastCosmeticUnlockOrder = -3;
    Ostrel::SetInt(PrizeBoxRules::VISITS, 7);
    EXPECT_EQ(PrizeBoxRules::GetCosmeticUnlockIndex(), 4);
}

TEST_F(PrizeBoxTest, TheCosmeticChestPassesOverItsMoneyPrize)
{
    settings.prizeOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    settings.cosmeticUnlockOrder = {1};
    settings.forceCosmeticAfterX = 5;
    PrizeBoxVisit box(PrizeBoxRules::GetNextUnlocks(), "hat_bowler", false);
    PrizeBoxVisit::Opening opening;
    ASSERT_TRUE(box.OpenChest(4, opening));
    EXPECT_EQ(opening.value, 1);
    ASSERT_TRUE(box.OpenChest(0, opening));
    EXPECT_EQ(opening.value, PrizeBoxVisit::COSMETIC);
    EXPECT_FALSE(box.OpenChest(0, opening)); // already open
    ASSERT_TRUE(box.OpenChest(8, opening));
    EXPECT_EQ(opening.value, 3); // prize 2 is never shown
    EXPECT_TRUE(opening.outOfKeys);
    EXPECT_TRUE(opening.offerMoreKeys);

    PrizeBoxVisit::Settlement paid;
    ASSERT_TRUE(box.Collect(paid));
    EXPECT_EQ(paid.prizeMoney, 4);
    EXPECT_EQ(paid.cosmeticId, "hat_bowler");
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::PRIZE_BOX_CURRENT_INDEX, 0), 3);
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::VISITS, 0), 1);
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::VISITS_NO_COSMETIC, 9), 0);
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::PRIZE_BOX_KEYS, 9), 0);

    // A press of the close button during the closing animation pays nothing more.
    EXPECT_FALSE(box.Collect(paid));
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::VISITS, 0), 1);
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::PRIZE_BOX_CURRENT_INDEX, 0), 3);
}

TEST_F(PrizeBoxTest, AStreakWithoutCosmeticsForcesTheFirstChest)
{
    settings.prizeOrder = {10};
    settings.cosmeticUnlockOrder = {8};
    settings.forceCosmeticAfterX = 2;
    Ostrel::SetInt(PrizeBoxRules::VISITS_NO_COSMETIC, 2);
    PrizeBoxVisit box(PrizeBoxRules::GetNextUnlocks(), "glasses_round", false);
    PrizeBoxVisit::Opening opening;
    ASSERT_TRUE(box.OpenChest(3, opening));
    EXPECT_EQ(opening.value, PrizeBoxVisit::COSMETIC);
    ASSERT_TRUE(box.OpenChest(4, opening));
    EXPECT_EQ(opening.value, 10); // one cosmetic a visit

    PrizeBoxVisit none(PrizeBoxRules::GetNextUnlocks(), "", false); // nothing left to win
    ASSERT_TRUE(none.OpenChest(0, opening));
    EXPECT_EQ(opening.value, 10);
}

TEST_F(PrizeBoxTest, TwoAdsAtMostThenTheBoxCollectsItself)
{
    settings.prizeOrder = {1};
    settings.cosmeticUnlockOrder = {20};
    settings.forceCosmeticAfterX = 100;
    PrizeBoxVisit box(PrizeBoxRules::GetNextUnlocks(), "", false);
    PrizeBoxVisit::Opening opening;
    int cell = 0;
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 3; ++key) {
            ASSERT_TRUE(box.OpenChest(cell++, opening));
        }
        EXPECT_TRUE(opening.outOfKeys);
        EXPECT_EQ(opening.offerMoreKeys, round < 2);
        EXPECT_EQ(opening.collectByItself, round == 2);
        EXPECT_FALSE(box.CanOpenMore());
        box.MoreKeysGranted();
    }
    EXPECT_EQ(box.GetRewardVideosWatched(), 2);
    EXPECT_FALSE(box.CanOpenMore()); // nine chests are open
    PrizeBoxVisit::Settlement paid;
    ASSERT_TRUE(box.Collect(paid));
    EXPECT_EQ(paid.prizeMoney, 9);
    EXPECT_EQ(Ostrel::GetInt(PrizeBoxRules::VISITS_NO_COSMETIC, 0), 1);
}

} // namespace
} // namespace ZRGameplay
