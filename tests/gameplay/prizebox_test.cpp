/*
 * Tests the prize rules without any drawing: which levels give keys, which prize and cosmetic come
 * next, and how a single visit opens chests and settles. The fixture supplies the settings through
 * a source that the tests edit between calls, while counts such as visits and keys live in the
 * saved values of the scene. A visit takes its prizes from the manager, and collecting it writes
 * the new counts back. The last test removes the source, so that the same rules read a settings
 * document instead.
 */
#include "core/facade/ostrel.h"
#include "core/json/json.h"
#include "gameplay/prize/prize_manager.h"
#include "gameplay/prizebox/prize_box_visit.h"
#include "gameplay/settings/kit_settings.h"
#include "kit_scene.h"
#include "server/object_types.h"
#include "server/response_object_handler.h"
#include "server/server_cache.h"
#include "settings/morva_game_settings_manager.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

using ZRCore::Ostrel;

// Switches the module on and leaves the other settings unconfigured, since these tests pass a
// cosmetic's ID directly to the visit.
class EnabledBox final : public KitSettings::Source {
public:
    std::optional<std::vector<std::string>> CosmeticUnlockOrder() const override { return std::nullopt; }
    std::optional<ProgressRewardOptions> ProgressReward() const override { return std::nullopt; }
    bool PrizeBoxEnabled() const override { return true; }
};

class PrizeBoxTest : public testing::Test {
protected:
    PrizeBoxTest()
        : scene({PrizeManager::PRIZE_BOX_KEYS, PrizeManager::PRIZE_BOX_CURRENT_INDEX, PrizeManager::VISITS,
                 PrizeManager::VISITS_NO_COSMETIC})
    {
        KitSettings::SetSource(std::make_shared<EnabledBox>());
        settings.enabled = true;
        // Returns a copy of the current field on each call, so a changed setting counts from the
        // next question to the manager.
        PrizeManager::SetSource([this] { return std::optional<PrizeBoxSettings>(settings); });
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
    // With -1 each level from 1 on gives a key, and with 0 none does. Level 0 is a multiple of any
    // number but is expected in no list.
    for (const Case& c : {Case{3, {3, 6, 9}}, Case{-1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{0, {}}}) {
        settings.giveKeyEveryX = c.every;
        std::vector<int> giving;
        for (int level = 0; level <= 9; ++level) {
            if (PrizeManager::WillLevelGiveKey(level)) {
                giving.push_back(level);
            }
        }
        EXPECT_EQ(giving, c.giving) << "every " << c.every;
    }
    settings.giveKeyEveryX = 3;
    // Level 6 is a multiple of 3 and adds a key, level 7 is not and adds none, which leaves a
    // count of one.
    EXPECT_TRUE(PrizeManager::TryGiveKey(6));
    EXPECT_FALSE(PrizeManager::TryGiveKey(7));
    EXPECT_EQ(PrizeManager::GetKeyCount(), 1);

    KitSettings::SetSource(nullptr); // the module switched off
    EXPECT_FALSE(PrizeManager::WillLevelGiveKey(6));
}

TEST_F(PrizeBoxTest, PrizesWrapOverTheLastEntriesAndScaleWithVisits)
{
    settings.prizeOrder = {10, 20, 30, 40};
    // Past the end, the last two entries take turns: index 4 is the first one beyond the list and
    // gives 30, 5 gives 40, and 6 starts over at 30.
    settings.repeatLastXPrizeOrder = 2;
    EXPECT_EQ(PrizeManager::GetWrappedPrize(4), 30);
    EXPECT_EQ(PrizeManager::GetWrappedPrize(5), 40);
    EXPECT_EQ(PrizeManager::GetWrappedPrize(6), 30);

    settings.prizeOrder = {5};
    settings.prizeOrderScalar = 1.5F;
    // The expected 22.5 is 5 times 1.5 times 3, which fits a factor of one more than the two
    // visits stored. The document test agrees, with 7 times 2 times 1 at no visits.
    Ostrel::SetInt(PrizeManager::VISITS, 2);
    EXPECT_EQ(PrizeManager::GetWrappedPrize(0), 22); // 22.5 to the even neighbour
}

TEST_F(PrizeBoxTest, ZeroRepeatsAndEmptyOrdersNeverHang)
{
    settings.prizeOrder = {10, 20, 30};
    // With nothing to repeat, wrapping would mean a remainder by zero, so the rule has to treat
    // this case apart.
    settings.repeatLastXPrizeOrder = 0;
    EXPECT_EQ(PrizeManager::GetWrappedPrize(1000), 30); // holds at the last entry
    settings.prizeOrder.clear();
    // An empty list still yields one entry for each of the nine chests, all worth zero.
    EXPECT_EQ(PrizeManager::GetNextUnlocks(), std::vector<int>(9, 0));
    // -1 stands for no cosmetic at any opening.
    EXPECT_EQ(PrizeManager::GetCosmeticUnlockIndex(), -1);
    settings.cosmeticUnlockOrder = {4};
    settings.repeatLastCosmeticUnlockOrder = -3;
    // Visit 7 lies far beyond the one entry, and a negative repeat count holds at that entry just
    // as zero does.
    Ostrel::SetInt(PrizeManager::VISITS, 7);
    EXPECT_EQ(PrizeManager::GetCosmeticUnlockIndex(), 4);
}

TEST_F(PrizeBoxTest, TheCosmeticChestPassesOverItsMoneyPrize)
{
    settings.prizeOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Counted from zero, so the second chest opened holds the cosmetic, whichever cell it is.
    settings.cosmeticUnlockOrder = {1};
    settings.forceCosmeticAfterX = 5;
    PrizeBoxVisit box(PrizeManager::GetNextUnlocks(), "hat_bowler", false);
    PrizeBoxVisit::Opening opening;
    ASSERT_TRUE(box.OpenChest(4, opening));
    EXPECT_EQ(opening.value, 1);
    ASSERT_TRUE(box.OpenChest(0, opening));
    EXPECT_EQ(opening.value, PrizeBoxVisit::COSMETIC);
    // A refused press costs no key: the next chest still opens, and it is that one which uses up
    // the last key.
    EXPECT_FALSE(box.OpenChest(0, opening)); // already open
    ASSERT_TRUE(box.OpenChest(8, opening));
    EXPECT_EQ(opening.value, 3); // prize 2 is never shown
    EXPECT_TRUE(opening.outOfKeys);
    EXPECT_TRUE(opening.offerMoreKeys);

    PrizeBoxVisit::Settlement paid;
    ASSERT_TRUE(box.Collect(paid));
    // Prizes 1 and 3. The 2 that the cosmetic replaced is not paid, though the saved index below
    // still moves on by three.
    EXPECT_EQ(paid.prizeMoney, 4);
    EXPECT_EQ(paid.cosmeticId, "hat_bowler");
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, 0), 3);
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::VISITS, 0), 1);
    // The fallback of 9 differs from the expected value, so this passes with a stored zero and not
    // with a missing one.
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::VISITS_NO_COSMETIC, 9), 0);
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::PRIZE_BOX_KEYS, 9), 0);

    // A press of the close button during the closing animation pays nothing more.
    EXPECT_FALSE(box.Collect(paid));
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::VISITS, 0), 1);
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, 0), 3);
}

TEST_F(PrizeBoxTest, AStreakWithoutCosmeticsForcesTheFirstChest)
{
    settings.prizeOrder = {10};
    settings.cosmeticUnlockOrder = {8};
    settings.forceCosmeticAfterX = 2;
    // Two visits without a cosmetic reach the limit of 2, so the first chest wins it instead of
    // the one at index 8.
    Ostrel::SetInt(PrizeManager::VISITS_NO_COSMETIC, 2);
    PrizeBoxVisit box(PrizeManager::GetNextUnlocks(), "glasses_round", false);
    PrizeBoxVisit::Opening opening;
    ASSERT_TRUE(box.OpenChest(3, opening));
    EXPECT_EQ(opening.value, PrizeBoxVisit::COSMETIC);
    ASSERT_TRUE(box.OpenChest(4, opening));
    EXPECT_EQ(opening.value, 10); // one cosmetic a visit

    // The first box was not collected, so the stored streak still stands at 2. Even so, an empty
    // ID means there is nothing to force, and the chest pays money.
    PrizeBoxVisit none(PrizeManager::GetNextUnlocks(), "", false); // nothing left to win
    ASSERT_TRUE(none.OpenChest(0, opening));
    EXPECT_EQ(opening.value, 10);
}

TEST_F(PrizeBoxTest, TwoAdsAtMostThenTheBoxCollectsItself)
{
    settings.prizeOrder = {1};
    // Index 20 is beyond nine chests and the limit of 100 is far off, so this visit ends without a
    // cosmetic.
    settings.cosmeticUnlockOrder = {20};
    settings.forceCosmeticAfterX = 100;
    PrizeBoxVisit box(PrizeManager::GetNextUnlocks(), "", false);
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
        // Also called after the third round, when both ads are used. The count of two below shows
        // that this extra grant is not recorded.
        box.MoreKeysGranted();
    }
    EXPECT_EQ(box.GetRewardVideosWatched(), 2);
    EXPECT_FALSE(box.CanOpenMore()); // nine chests are open
    PrizeBoxVisit::Settlement paid;
    ASSERT_TRUE(box.Collect(paid));
    // Nine chests at 1 each, as the single prize repeats.
    EXPECT_EQ(paid.prizeMoney, 9);
    // A visit without a cosmetic lengthens the streak from 0 to 1.
    EXPECT_EQ(Ostrel::GetInt(PrizeManager::VISITS_NO_COSMETIC, 0), 1);
}

TEST_F(PrizeBoxTest, WithoutASourceTheRulesReadTheSettingsDocument)
{
    // An empty source makes the manager turn to the game settings, which hold nothing until a
    // document arrives.
    PrizeManager::SetSource({});
    EXPECT_FALSE(PrizeManager::Settings()) << "no document yet";
    ZRServer::Requests::RegisterServerObjectTypes();
    ZRMorva::MorvaGameSettingsManager provider;
    provider.Initialise(provider);
    ZRCore::Umbrella::InitialiseMorvaGameSettingsUmbrella(provider);
    // The cache gets the scene's temporary directory, so its files stay out of real data.
    ZRServer::Server::ServerCache cache(nullptr, scene.Data().PreferencesFile().parent_path());
    bool ok = false;
    const ZRCore::Json::Value answer = JSON::JsonDecode(
        R"({"hits":{},"order":[],"helper_objects":{"settings":{"gameID":"quillo","gameplaySettings":{
            "prizeBoxSettings":{"enabled":true,"giveKeyEveryX":2,"prizeOrder":[5,7],"repeatLastXPrizeOrder":1,
                                "prizeOrderScalar":2.0,"cosmeticUnlockOrder":[3],"adLocation":"prize_box",
                                "timeBeforeNoThanksAppears":1500}}}}})",
        ok);
    // Must stop the test on failure, since the decoded value is dereferenced next.
    ASSERT_TRUE(ok);
    provider.GetGameSettingsCache(
        std::make_shared<ZRServer::Server::ResponseObjectHandler>(*answer.As<ZRCore::Json::Table>(), &cache));

    const std::optional<PrizeBoxSettings> read = PrizeManager::Settings();
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->enabled);
    EXPECT_EQ(read->adLocation, "prize_box");
    EXPECT_EQ(read->timeBeforeNoThanksAppears, 1500);
    EXPECT_TRUE(PrizeManager::WillLevelGiveKey(4));
    // Index 3 is past the two prizes. With one entry repeating, it gives the last one, 7, and the
    // scalar of 2 makes that 14.
    EXPECT_EQ(PrizeManager::GetWrappedPrize(3), 14); // past the end the last prize repeats, doubled
    EXPECT_EQ(PrizeManager::GetCosmeticUnlockIndex(), 3);
    // The provider is a local variable, so the facade has to let go of it before the test returns.
    ZRCore::Umbrella::CloseMorvaGameSettingsUmbrella(provider);
}

} // namespace
} // namespace ZRGameplay
