/*
 * Takes one loot box through refusal, payment, delivery and consumption against the back end. Each
 * step waits for its answer before the next begins, because the coin balance and the inventory
 * left by one step decide the result of the following one.
 */
#include "monetisation/market/market_fixture.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

class LootboxTest : public MarketFixture {};

TEST_F(LootboxTest, APurchaseIsAnsweredByTheBackEndOnceAndAWaitingOneIsNotJoined)
{
    StartMarket();
    std::vector<bool> answers;
    bool secondAnswered = false;
    Market().PurchaseLootbox("evidence_box", [&answers](const std::string&, bool ok) { answers.push_back(ok); });
    // Sent while the first request is still open. It has its own flag, so an answer shared between
    // the two requests would show up here.
    Market().PurchaseLootbox("evidence_box", [&secondAnswered](const std::string&, bool) { secondAnswered = true; });
    ASSERT_TRUE(RunUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no coins on the back end yet";
    EXPECT_FALSE(secondAnswered);

    Market().DoCurrencyTransaction("coin", 600, "reward");
    // The back end decides the purchase, so the journal has to drain first; buying earlier could
    // meet the same refusal as above.
    ASSERT_TRUE(RunUntil([this] { return Journal().GetEntries().empty(); }));
    Market().PurchaseLootbox("evidence_box", [&answers](const std::string&, bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(RunUntil([&answers] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1]);
    auto box = Market().Deprecated().GetInventoryItemWithClientID("quillo.evidence_box");
    EXPECT_EQ(Market().Deprecated().GetPlayerInventoryQuantityOfInventoryItem(box.get()), 1);

    std::vector<ZRMorva::InventoryTransaction> rows;
    bool consumed = false;
    Market().ConsumeLootboxes(
        {"evidence_box"}, false,
        [&](const std::vector<std::string>&, bool ok, const std::vector<ZRMorva::InventoryTransaction>* transactions) {
            consumed = ok;
            // The list may be null, and it is copied so that the rows outlive the callback.
            if (transactions != nullptr) {
                rows = *transactions;
            }
        });
    ASSERT_TRUE(RunUntil([&consumed] { return consumed; }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].originalQuantity, 1);
    EXPECT_EQ(rows[0].newQuantity, 0);
}

} // namespace
} // namespace Testing
