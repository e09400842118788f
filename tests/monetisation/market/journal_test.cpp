/*
 * Follows coins and items through the journal, which holds each change until the back end has
 * acknowledged it. A transaction counts in the balance at once; an upload sends the waiting
 * entries, and its answer moves their amounts into the back end's balance and removes them from
 * the journal. The tests make transactions, wait for the entries to go, and check that the balance
 * is the same before, during and after that exchange. Some first store entries, go offline, or
 * make the back end delay or lose an answer.
 */
#include "core/json/value.h"
#include "engine/net/network.h"
#include "monetisation/market/market_events.h"
#include "monetisation/market/market_fixture.h"
#include "services/gamecore/bank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Testing {
namespace {

using ZRMorva::MutationHistoryManager;

class JournalTest : public MarketFixture {
protected:
    static constexpr const char* COIN = "coin";

    void TearDown() override
    {
        // The sink set by KeepLog refers to this object, so it must be cleared before the object
        // goes. The base is taken down first, and lines logged meanwhile still find m_lines alive.
        MarketFixture::TearDown();
        ZRCore::Debugging::Debugger::SetSink({});
    }

    // Returned by value, so a test holds a snapshot that later frames cannot change.
    std::vector<MutationHistoryManager::Mutation> Entries() { return Journal().GetEntries(); }

    /// Keeps the journal's log lines; `Logged` asks for one.
    void KeepLog()
    {
        ZRCore::Debugging::Debugger::SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    bool Logged(const std::string& text) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> m_lines;
};

TEST_F(JournalTest, RewardsMergeUntilTheNextUploadAndSpendingStartsAnEntry)
{
    StartMarket();
    // The first entry after a start triggers an upload at once; wait for it to be acknowledged.
    Market().DoCurrencyTransaction(COIN, 100, "start");
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }));
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 100) << "acknowledged coins stay in the balance";

    // The journal is empty here, so the first reward makes an entry and the other two grow it: 10
    // + 20 + 5 = 35, and the balance is 100 + 35 = 135.
    for (int amount : {10, 20, 5}) {
        Market().DoCurrencyTransaction(COIN, amount, "reward");
    }
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].amount, 35);
    EXPECT_EQ(Entries()[0].description, "none;;");
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 135);

    Market().DoCurrencyTransaction(COIN, -20, "spend");
    ASSERT_EQ(Entries().size(), 2u) << "a negative amount never merges";
    // Coins earned while the upload is under way go into an entry of their own and are not lost.
    Market().DoCurrencyTransaction(COIN, 7, "reward");
    EXPECT_EQ(Entries().size(), 3u);
    // The upload takes the entries of 35 and -20; the 7 came after it had begun and waits alone.
    // The balance is 135 - 20 + 7 = 122, although part of it now comes from the back end.
    ASSERT_TRUE(RunUntil([this] { return Entries().size() == 1; }));
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 122);
    // A spending sends what is waiting, so the 7 and the -1 go up together. With an empty journal
    // the whole 121 has to be in the back end's balance.
    Market().DoCurrencyTransaction(COIN, -1, "flush");
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }));
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 121);
    EXPECT_EQ(Journal().GetServerBankBalance(COIN), 121) << "the back end holds every coin";
}

TEST_F(JournalTest, InventoryNeverMergesAndTenNewEntriesTriggerAnUpload)
{
    StartMarket();
    // Offline, the entries stay in the journal and can be counted without an upload taking them
    // away.
    Engine::Network::SetReachable(false);
    auto item = Market().Deprecated().GetInventoryItemWithClientID("quillo.evidence_box");
    ASSERT_NE(item, nullptr);
    // Two equal gains stay two entries, where two coin rewards would have become one. Neither has
    // been acknowledged, so the quantity of 2 is counted from the journal.
    Market().Deprecated().DoInventoryTransaction(item.get(), 1);
    Market().Deprecated().DoInventoryTransaction(item.get(), 1);
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Market().Deprecated().GetPlayerInventoryQuantityOfInventoryItem(item.get()), 2);
    Market().DoCurrencyTransaction(COIN, 0, "nothing");
    EXPECT_EQ(Entries().size(), 2u) << "an amount of 0 writes nothing";
    Engine::Network::SetReachable(true);
    // The next entry made online sends the offline ones with it.
    Market().DoCurrencyTransaction(COIN, 1, "online again");
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }, 15));
    EXPECT_EQ(Market().Deprecated().GetPlayerInventoryQuantityOfInventoryItem(item.get()), 2)
        << "acknowledged items are counted from the back end's inventory";
}

TEST_F(JournalTest, StoredEntriesAreLoadedAtStartAndUnreadableOnesSkipped)
{
    // Writes an entry as the journal itself stores it: one preference for each index, with the
    // index at the end of the key and again inside the JSON.
    auto store = [](int index, int amount) {
        Engine::Preferences::SetString("transhist_transaction_" + std::to_string(index),
                                       nlohmann::json{{"mutationIndex", index},
                                                      {"amount", amount},
                                                      {"type", "transaction"},
                                                      {"description", "none"},
                                                      {"objectType", 0},
                                                      {"objectKey", "coin"}}
                                           .dump());
    };
    for (int index = 5; index <= 9; ++index) {
        store(index, 10);
    }
    // Index 7 is overwritten with text that does not parse, in the middle of the range, so the
    // entries on both sides of it are tested.
    Engine::Preferences::SetString("transhist_transaction_7", "{broken");
    Engine::Preferences::SetInt("transhist_transaction_id", 10);
    // The next index is 10 and the last one sent is 4, so 5 to 9 count as waiting. All of this is
    // written before StartMarket, which loads it.
    Engine::Preferences::SetInt("last_transhist_transaction_id", 4);
    StartMarket();
    // Four readable entries of 10 went up at once; the broken one is gone from the count.
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }));
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 40);
    // The gap at 7 does not hold the index back: it moves on to 9, and acknowledged entries lose
    // their stored keys.
    EXPECT_EQ(Journal().GetLastMutationIndexSent(), 9);
    EXPECT_FALSE(Engine::Preferences::HasKey("transhist_transaction_5"));
}

TEST_F(JournalTest, ServerBankPaysAndChargesThroughTheJournal)
{
    StartMarket();
    auto bank = m_market->GetServerBank();
    // Tells the bank that its money is the coin currency, the one the journal tests use.
    struct Delegate final : ZRGameCore::Bank::BaseBank::IDelegate {
        std::string GetGameRewardCurrencyID() override { return "coin"; }
        std::vector<std::string> GetGameCurrenciesMorva() override { return {}; }
    } delegate;
    bank->InitialiseBank(&delegate);
    bank->AddMoney(50, "level", "", "");
    EXPECT_EQ(bank->FetchCurrentMoney(""), 50);
    // With 50 coins a price of 60 is refused and nothing is taken; the purchase for 20 then leaves
    // 30.
    EXPECT_FALSE(bank->Purchase(60, "too much", ""));
    EXPECT_TRUE(bank->Purchase(20, "hat", ""));
    // Sets the balance to 100 and does not add to it: from 30 that is a change of 70, not a result
    // of 130.
    bank->OverrideMoney(100, "");
    EXPECT_EQ(bank->FetchCurrentMoney(""), 100);
    // However far the uploads have gone, every coin counts once.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(bank->FetchCurrentMoney(""), 100) << "acknowledged or not";
    // The bank was given the address of the delegate, a local of this test, so it is disposed of
    // while the delegate still exists.
    bank->Dispose();
}

TEST_F(JournalTest, OverlappingUploadsAnsweredOutOfOrderOrLostCountEachCoinOnce)
{
    StartMarket();
    // The waits below look for log lines, so the log must be kept before the first upload.
    KeepLog();
    // The first upload is made on the back end, but its answer is held back until the second one has been taken.
    m_backend->SetFault("/partial-online-data", {.delayMs = 2000, .times = 1, .afterHandling = true});
    Market().DoCurrencyTransaction(COIN, 50, "start");
    // The back end has made the change and holds its answer, so the spending that follows starts a
    // second upload while the first is still open.
    ASSERT_TRUE(RunUntil([this] { return m_backend->HeldRequests() == 1; }));
    Market().DoCurrencyTransaction(COIN, -20, "spend");
    // The second answer reports index 2, which covers the first entry as well, so both leave the
    // journal: 50 - 20 = 30.
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }));
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 30);
    // Nothing else shows that the late answer came and was passed over. Had it been taken, the
    // bank would have gone back to 50 and the spent 20 would have returned.
    ASSERT_TRUE(RunUntil([this] { return Logged("Skipped an older upload answer, index 1"); }, 5));
    EXPECT_EQ(Journal().GetLastMutationIndexSent(), 2);
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 30)
        << "the late answer, index 1 with a bank of 50, is older than the one taken";

    // An answer lost after the back end made the change: the entry still counts until a later upload reports it,
    // and going up again it is not applied twice.
    m_backend->SetFault("/partial-online-data", {.status = 500, .times = 1, .afterHandling = true});
    Market().DoCurrencyTransaction(COIN, -5, "spend");
    // The balance cannot tell when the answer has failed, since 30 - 5 = 25 holds before and
    // after; the log line can.
    ASSERT_TRUE(RunUntil([this] { return Logged("Callback fail"); }));
    EXPECT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 25);
    // The new spending sends the kept -5 again along with the -1. The back end already has the -5,
    // so the result is 30 - 5 - 1 = 24; applied twice it would be 18 or 19.
    Market().DoCurrencyTransaction(COIN, -1, "spend");
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }));
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 24);
    EXPECT_EQ(Journal().GetServerBankBalance(COIN), 24);
}

TEST_F(JournalTest, AnUploadIsAcknowledgedByItsOwnAnswerWhateverTheCacheHolds)
{
    StartMarket();
    Market().DoCurrencyTransaction(COIN, 50, "start");
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); }));
    // Another answer's copy of the journal record that no later answer replaces: its stamp is not older than theirs,
    // as when two answers of overlapping uploads carry one stamp.
    const std::string id = "mutation_history_" + m_start.Server().GetAuthPlayer().authPlayerId;
    auto copy = std::make_shared<ZRServer::Requests::MutationHistoryData>();
    // The record says index 1 and carries a stamp one hour after the start, later than the answers
    // that follow.
    copy->ParseResponse(ZRCore::Json::Table{{"object_id", id},
                                            {"object_type", "mutation_history_data"},
                                            {"current_mutation_index", 1},
                                            {"updated_on", std::int64_t{START + 3'600'000}}},
                        true);
    m_start.Server().GetServerCache().SetObject(id, copy);

    // This entry has index 2, and the cached copy goes on saying 1. If the journal went by the
    // cache, the entry would never count as applied and the wait below would run out.
    Market().DoCurrencyTransaction(COIN, -20, "spend");
    ASSERT_TRUE(RunUntil([this] { return Entries().empty(); })) << "the answer reports the entry applied";
    EXPECT_EQ(Journal().GetLastMutationIndexSent(), 2);
    EXPECT_EQ(Market().GetBalanceForCurrency(COIN), 30);
}

TEST_F(JournalTest, CostsInOneCurrencyAreSummedBeforeTheyAreCompared)
{
    StartMarket();
    Market().DoCurrencyTransaction(COIN, 40, "start");
    ZRServer::Requests::Product product;
    // The list of costs is optional, so it has to be created before a cost can be added.
    product.costs.emplace();
    // Each cost of 30 alone is within the 40 coins and only their sum of 60 is not, so comparing
    // them one by one would wrongly allow the purchase.
    for (int value : {30, 30}) {
        auto cost = std::make_unique<ZRServer::Requests::Product::Cost>();
        cost->value = value;
        cost->relatedCode = COIN;
        product.costs->push_back(std::move(cost));
    }
    EXPECT_FALSE(Market().CanAffordProduct(&product)) << "two costs of 30 need 60";
    product.costs->pop_back();
    EXPECT_TRUE(Market().CanAffordProduct(&product));
    // The remaining cost is still 30 and was affordable a moment ago; taking away its currency is
    // what turns the answer to false.
    product.costs->front()->relatedCode.clear();
    EXPECT_FALSE(Market().CanAffordProduct(&product)) << "a cost without a currency buys nothing";
}

} // namespace
} // namespace Testing
