#include "core/events/core_events.h"
#include "engine/net/network.h"
#include "engine/ui/ui.h"
#include "monetisation/market/market_events.h"
#include "monetisation/market/market_fixture.h"
#include "monetisation/market/special_offer_manager.h"
#include "monetisation/market/subscription_manager.h"
#include "server/object_types.h"
#include "settings/game_settings_events.h"
#include "support/recorded_analytics.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

class StoreTest : public MarketFixture {
protected:
    /// What the purchase validation reports for the stand-in store's purchase of a product.
    ZRMarket::ProductManager::ValidatedPurchase Validation(const std::string& code)
    {
        // The transaction is taken from the pending entry, so this has to be called after the
        // purchase and before it is settled. With no entry for the code, the transaction and the
        // date are left empty.
        for (const auto& entry : Products().GetPendingRestores()) {
            if (entry.productDefID == code) {
                return {code, entry.transactionID, std::to_string(m_now.load())};
            }
        }
        return {code, "", ""};
    }
};

TEST_F(StoreTest, NoAdsBoughtNowStaysAfterValidationAndComesBackAfterARestart)
{
    StartMarket();
    EXPECT_FALSE(Market().HasPurchasedNoAds());
    EXPECT_EQ(Market().GetProductWithCode("no_ads")->localizedPrice, "£2.99") << "the store's price replaced the "
                                                                                 "back end's";
    // Both sides go through the same cast to float, so rounding cannot make them differ.
    EXPECT_EQ(m_market->GetNoAdsPrice(), static_cast<float>(Market().GetProductWithCode("no_ads")->price));
    EXPECT_GT(m_market->GetNoAdsPrice(), 0.0f);
    int noAdsEvents = 0;
    // The handlers capture locals by reference, so both are unsubscribed at the end, by the same
    // owner and number.
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Subscribe(this, 1, [&noAdsEvents] { ++noAdsEvents; });

    std::vector<std::string> order;
    m_market->BuyNoAds(
        ZRCore::MarketInterface::NoAdsType::NO_ADS_BUTTON, [&order] { order.push_back("success"); },
        [&order] { order.push_back("failure"); });
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Subscribe(this, 2, [&order] { order.push_back("event"); });
    // Any of the three strings ends this wait; the grant itself is checked on the next line.
    ASSERT_TRUE(RunUntil([&order] { return !order.empty(); }, 2));
    EXPECT_TRUE(Market().HasPurchasedNoAds()) << "granted at once";
    EXPECT_EQ(Products().GetPendingRestores().size(), 1u);
    EXPECT_NE(Products().GetPurchaseInProgress(), nullptr) << "in progress until validated";

    // A successful validation settles the purchase and keeps what was paid for.
    Products().PurchaseSuccessAndValidated(Validation("no_ads"));
    EXPECT_TRUE(Market().HasPurchasedNoAds());
    EXPECT_TRUE(Products().GetPendingRestores().empty());
    // Settling the last pending purchase removes the saved key altogether instead of leaving an
    // empty list behind.
    EXPECT_FALSE(Engine::Preferences::HasKey("products_restore"));
    EXPECT_EQ(Products().GetPurchaseInProgress(), nullptr);
    EXPECT_EQ(Buy("vip_weekly"), Result::SUCCESS) << "the slot is free again";

    // The next start: the store delivers what is owned again, before any validation.
    StopMarket();
    NewStore();
    EXPECT_TRUE(m_store->Owns("no_ads"));
    StartMarket();
    ASSERT_TRUE(RunUntil([this] { return Market().HasPurchasedNoAds(); }, 1));
    // One event came from the purchase and at least one more from the redelivery.
    EXPECT_GE(noAdsEvents, 2);
    // A delivery seen twice makes one pending entry per transaction.
    const std::size_t pending = Products().GetPendingRestores().size();
    // Hands over a product the store has already delivered. The count is compared with the one
    // taken just before, so the check doesn't depend on how many purchases are waiting.
    m_market->GetProductManager().OnAppStorePurchasedComplete(m_store->GetProducts().front());
    EXPECT_EQ(Products().GetPendingRestores().size(), pending);
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Unsubscribe(this, 1);
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Unsubscribe(this, 2);
}

TEST_F(StoreTest, CurrencyChangesStorePurchasesAndTheirFailuresAreReported)
{
    // Created before the first transaction, so that the indices in the table below count from the
    // first event of the test.
    RecordedAnalytics analytics;
    StartMarket();
    Market().DoCurrencyTransaction("coin", 600, "found");
    Market().DoCurrencyTransaction("coin", 0, "nothing");
    // The box costs 500 of the 600 coins, which leaves the balance of 100 expected below.
    EXPECT_EQ(Buy("evidence_box"), Result::SUCCESS);
    EXPECT_EQ(Buy("no_ads"), Result::SUCCESS);
    // Settling no_ads frees the slot. Otherwise the next purchase would be refused without an
    // answer and Buy would return NONE instead of ERROR.
    Products().PurchaseSuccessAndValidated(Validation("no_ads"));
    m_store->m_faults.failPurchase = "card declined";
    EXPECT_EQ(Buy("vip_weekly"), Result::ERROR);

    using ZRCore::Json::Value;
    struct Case {
        const char* event;
        // Position among the events of the same name, not among all the events recorded.
        std::size_t index;
        const char* key;
        Value value;
    };
    const Case cases[] = {
        {"currency_transaction", 0, "game_currency_type", Value("soft_currency_coin")},
        {"currency_transaction", 0, "game_currency_adjustment", Value(std::int64_t{600})},
        {"currency_transaction", 0, "game_currency_balance", Value(std::int64_t{600})},
        {"currency_transaction", 0, "game_currency_context", Value("found")},
        // An amount of 0 is reported with the unchanged balance.
        {"currency_transaction", 1, "game_currency_adjustment", Value(std::int64_t{0})},
        {"currency_transaction", 1, "game_currency_balance", Value(std::int64_t{600})},
        // The soft purchase: its cost, then the purchase itself.
        {"currency_transaction", 2, "game_currency_adjustment", Value(std::int64_t{-500})},
        {"currency_transaction", 2, "game_currency_balance", Value(std::int64_t{100})},
        {"currency_transaction", 2, "game_currency_context", Value("Evidence box")},
        {"currency_transaction", 3, "game_currency_adjustment", Value(std::int64_t{-500})},
        {"currency_transaction", 3, "game_currency_balance", Value(std::int64_t{100})},
        {"currency_transaction", 3, "game_currency_context", Value("purchase_with_soft_currency")},
        {"iap_complete", 0, "app_iap_id", Value("no_ads")},
        {"iap_complete", 0, "app_iap_context", Value("not morva receipt verification")},
        {"iap_complete", 0, "app_iap_restore", Value(false)},
        {"iap_failed", 0, "app_iap_id", Value("vip_weekly")},
        {"iap_failed", 0, "app_iap_context", Value("card declined")},
    };
    for (const Case& c : cases) {
        const auto events = analytics.Named(c.event);
        // Stops the test before the lookup below would read past the end of the list.
        ASSERT_GT(events.size(), c.index) << c.event;
        const Value* value = events[c.index].keys.Find(c.key);
        ASSERT_NE(value, nullptr) << c.event << " " << c.index << " " << c.key;
        EXPECT_EQ(*value, c.value) << c.event << " " << c.index << " " << c.key;
    }
    // One for the reward, one for the zero amount and two for the box. The store purchases add
    // none, as no coins move.
    EXPECT_EQ(analytics.Named("currency_transaction").size(), 4u);
    const auto completed = analytics.Named("iap_complete");
    ASSERT_EQ(completed.size(), 1u) << "the vip purchase failed";
    const Value* price = completed[0].keys.Find("app_iap_price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(*price, Value(static_cast<float>(Market().GetProductWithCode("no_ads")->price)));
}

// The subscription and offer pop-ups report which buy button the player pressed, however they close afterwards.
TEST_F(StoreTest, TheBuyButtonsNameHowTheirPopUpClosed)
{
    StartMarket();
    struct Case {
        const char* closeType;
        // Opens the pop-up on the given object and presses its button; the loop closes it later.
        std::function<ZRCore::UI::PopUpBase*(Engine::GameObject*)> open;
        bool online;
    };
    const std::vector<Case> cases = {
        {"Subscribe Weekly",
         [](Engine::GameObject* object) {
             auto* popUp = object->AddComponent<ZRMorva::SubscriptionFullScreenPopUp>();
             popUp->OnWeeklyPressed();
             return popUp;
         },
         true},
        {"Subscribe Monthly",
         [](Engine::GameObject* object) {
             auto* popUp = object->AddComponent<ZRMorva::SubscriptionFullScreenPopUp>();
             popUp->OnMonthlyPressed();
             return popUp;
         },
         true},
        // The offer's press counts as a purchase even when there is no connection to make it.
        {"Purchase",
         [](Engine::GameObject* object) {
             auto offer = std::make_shared<ZRServer::Requests::ProductSpecialOffer>();
             offer->Initialise("offer_home");
             offer->productCode = "vip_monthly";
             auto* popUp = object->AddComponent<ZRMorva::SpecialOfferPopup>();
             popUp->Initialise(offer, nullptr);
             popUp->OnCTAPressed();
             return popUp;
         },
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.closeType);
        // A fresh recorder for each case, so that the first player_popup event belongs to this
        // pop-up.
        RecordedAnalytics analytics;
        Engine::Network::SetReachable(each.online);
        // A press can close the pop-up by itself. The Ref is tested afterwards for that reason,
        // where a raw pointer would not tell.
        const Engine::Ref<ZRCore::UI::PopUpBase> popUp = each.open(Engine::GameObject::Create("PopUp"));
        // Only the press runs without a connection; closing the pop-up, the wait and the next case
        // are online again.
        Engine::Network::SetReachable(true);
        if (popUp) {
            popUp->OnClosedPopUpPressed(); // the player closes it, or it has closed itself
        }
        ASSERT_TRUE(RunUntil([&analytics] { return !analytics.Named("player_popup").empty(); }));
        const auto events = analytics.Named("player_popup");
        const auto* context = events[0].keys.Find("app_action_context");
        ASSERT_NE(context, nullptr);
        // As gives null when the value is not a string, so this guards the dereference below.
        ASSERT_NE(context->As<std::string>(), nullptr);
        EXPECT_EQ(*context->As<std::string>(), each.closeType);
    }
}

TEST_F(StoreTest, OwnedAdRemovalIsAnnouncedAgainWhenFreshSettingsArrive)
{
    // The ads look at the purchase once when they start, possibly before the settings that name the product.
    StartMarket();
    int announced = 0;
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Subscribe(this, 1, [&announced] { ++announced; });
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // Checked with no frame in between, as the announcement is made inside the send itself.
    EXPECT_EQ(announced, 0) << "nothing owned, nothing said";
    EXPECT_EQ(Buy("no_ads"), Result::SUCCESS);
    // The purchase has raised the event too, so the count starts again and the 1 below belongs to
    // the settings alone.
    announced = 0;
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_EQ(announced, 1);
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Unsubscribe(this, 1);
}

TEST_F(StoreTest, SubscribingBringsTheVipItems)
{
    StartMarket();
    EXPECT_FALSE(Market().GetSubscribed());
    EXPECT_EQ(Buy("vip_monthly"), Result::SUCCESS);
    EXPECT_TRUE(Market().GetSubscribed());
    // The subscription product is not an item itself; owning it shows through the items it brings.
    for (const char* item : {"quillo.vip.dog", "quillo.vip.outfit"}) {
        EXPECT_TRUE(Market().Deprecated().PlayerOwnsInventoryItem(
            Market().Deprecated().GetInventoryItemWithClientID(item).get()))
            << item;
    }
    Products().PurchaseSuccessAndValidated(Validation("vip_monthly"));
    EXPECT_TRUE(Market().GetSubscribed()) << "validation keeps the grant for the run";
}

TEST_F(StoreTest, FailedValidationWithdrawsTheGrantAfterSuccess)
{
    StartMarket();
    // A list and not a single result, because the same callback is called twice: at the grant, and
    // again when validation takes it back.
    std::vector<Result> results;
    Market().BuyProduct(Market().GetProductWithCode("no_ads"),
                        [&results](const ZRServer::Requests::Product*, Result result) { results.push_back(result); });
    ASSERT_TRUE(RunUntil([&results] { return !results.empty(); }, 2));
    // A second purchase while the first awaits validation is refused and never answered.
    bool secondAnswered = false;
    Market().BuyProduct(Market().GetProductWithCode("vip_weekly"),
                        [&secondAnswered](const ZRServer::Requests::Product*, Result) { secondAnswered = true; });
    // There is no answer to wait for, so a few frames pass to give a wrong one time to arrive.
    Frames(5);
    EXPECT_FALSE(secondAnswered);

    // The report names no product; here it withdraws the purchase that is in progress.
    Products().PurchaseFailedValidation(R"({"success":false})");
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS, Result::ERROR}));
    EXPECT_FALSE(Market().HasPurchasedNoAds());
    EXPECT_TRUE(Products().GetPendingRestores().empty());
    // Nothing is in progress any more, so a repeated report must not reach the buyer a third time.
    Products().PurchaseFailedValidation("again");
    EXPECT_EQ(results.size(), 2u) << "the callback was let go";
}

TEST_F(StoreTest, PurchasesThatCannotStartOrGetNoValidationDoNotBlockLaterOnes)
{
    StartMarket();
    m_store->m_faults.failPurchase = "PaymentDeclined";
    EXPECT_EQ(Buy("no_ads"), Result::ERROR);
    // The fault stays set until cleared, and would hide the cancellation tried next.
    m_store->m_faults.failPurchase.clear();
    m_store->m_faults.autoBuy = false;
    m_store->m_faults.autoCancel = true;
    EXPECT_EQ(Buy("no_ads"), Result::ERROR) << "cancelled on the sheet";
    EXPECT_FALSE(Market().HasPurchasedNoAds());

    // A product the store does not sell cannot start: it ends at once.
    ZRServer::Requests::Product unknown;
    unknown.code = "not_in_store";
    // Marks the product as one paid for through the store, which is where the start fails.
    unknown.requiresStoreReceipt = true;
    Result result = Result::NONE;
    Market().BuyProduct(&unknown, [&result](const ZRServer::Requests::Product*, Result answer) { result = answer; });
    // Read without running a frame: the error is given before BuyProduct returns, so the local
    // product need not live any longer.
    EXPECT_EQ(result, Result::ERROR);

    // Bought, but no validation ever comes: after the time-out the slot frees and the entry stays.
    m_store->m_faults.autoCancel = false;
    m_store->m_faults.autoBuy = true;
    EXPECT_EQ(Buy("no_ads"), Result::SUCCESS);
    // Waits two seconds beyond the time-out, so that the market's own timer is what frees the
    // slot.
    ASSERT_TRUE(RunUntil([this] { return Products().GetPurchaseInProgress() == nullptr; },
                         ZRMarket::ProductManager::VALIDATION_TIMEOUT_SECONDS + 2));
    // The time-out gives up only the slot. The entry and the grant stay, so a later report can
    // still find the transaction.
    EXPECT_EQ(Products().GetPendingRestores().size(), 1u);
    EXPECT_TRUE(Market().HasPurchasedNoAds());
    EXPECT_EQ(Buy("vip_weekly"), Result::SUCCESS);
}

TEST_F(StoreTest, PendingPurchasesAreGrantedFromTheListAtStartAndABrokenListIsSkipped)
{
    // Of the three elements only the first is usable: the second lacks both fields and the third
    // is not an object. One entry is therefore expected, and the bad ones must not cost the player
    // the good one.
    Engine::Preferences::SetString("products_restore",
                                   R"({"products":[{"productDefID":"no_ads","transactionID":"t1"},{"bad":1},7]})");
    Platform::SetStore(nullptr); // no store this run: only the list can grant
    // StartMarket would wait for a price verified by the store, which can't come in this run.
    StartMarketWithoutStore();
    EXPECT_TRUE(Market().HasPurchasedNoAds());
    EXPECT_EQ(Products().GetPendingRestores().size(), 1u);

    StopMarket();
    // Written once the old market is gone, so the next one reads this text. Nothing is owned after
    // that start, which shows that the earlier grant came from the list alone.
    Engine::Preferences::SetString("products_restore", "not json");
    StartMarketWithoutStore();
    EXPECT_FALSE(Market().HasPurchasedNoAds());
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(StoreTest, TheStandInSheetBuysOnlyWhenThePlayerSaysSo)
{
    Engine::RegisterUiTypes();
    StartMarket();
    // With neither automatic answer switched on, the sheet stays open until a button is pressed.
    m_store->m_faults.autoBuy = false;
    Result result = Result::NONE;
    Market().BuyProduct(Market().GetProductWithCode("no_ads"),
                        [&result](const ZRServer::Requests::Product*, Result answer) { result = answer; });
    Frames(3);
    EXPECT_TRUE(m_store->IsSheetShowing());
    EXPECT_EQ(result, Result::NONE) << "nothing is bought while the sheet waits";
    EXPECT_TRUE(m_store->PressCancel());
    ASSERT_TRUE(RunUntil([&result] { return result != Result::NONE; }, 1));
    EXPECT_EQ(result, Result::ERROR);
    EXPECT_FALSE(m_store->Owns("no_ads"));

    // The cancelled purchase left ERROR here, which would end the next wait at once.
    result = Result::NONE;
    Market().BuyProduct(Market().GetProductWithCode("no_ads"),
                        [&result](const ZRServer::Requests::Product*, Result answer) { result = answer; });
    Frames(1);
    EXPECT_TRUE(m_store->PressBuy());
    ASSERT_TRUE(RunUntil([&result] { return result != Result::NONE; }, 1));
    // Success after a cancelled attempt also shows that cancelling gave the slot back.
    EXPECT_EQ(result, Result::SUCCESS);
    EXPECT_TRUE(m_store->Owns("no_ads"));
}

} // namespace
} // namespace Testing

#include "analytics/attribution/attribution_manager.h"
#include "standins/attribution/attribution_standin.h"

namespace Testing {
namespace {

/// The store stand-in hands each delivery to the attribution stand-in's validation, whose report reaches the
/// market through the attribution events, as in the running game.
class ValidatedStoreTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The base set-up creates the store, and HookValidation writes into it, so it has to run
        // first.
        StoreTest::SetUp();
        Platform::Attribution::Listener listener;
        // The report goes through the provider's own handler, so the test covers the way from
        // there to the market as well.
        listener.purchaseValidation = &ZRAttribution::Attribution::AppsFlyerProvider::HandlePurchaseValidation;
        m_attribution.Init("", "", std::move(listener));
        m_attribution.StartPurchaseConnector();
        HookValidation();
    }
    // The hook belongs to one store object and is lost when NewStore replaces it, so it has to be
    // set again after each NewStore.
    void HookValidation()
    {
        m_store->validated = [this](const std::string& id, const std::string& transaction, const std::string& date) {
            m_attribution.ValidatePurchase(id, transaction, m_valid, date);
        };
    }

    Standins::AttributionStandIn m_attribution;
    // Read at each delivery through the captured fixture, so a test can change the verdict between
    // purchases without a new hook.
    bool m_valid = true;
};

TEST_F(ValidatedStoreTest, AValidatedPurchaseSettlesKeepsItsGrantAndARestartSettlesTheRedelivery)
{
    StartMarket();
    std::vector<Result> results;
    m_market->BuyNoAds([&results](const ZRServer::Requests::Product*, Result result) { results.push_back(result); });
    // The answer comes with the grant and the slot is freed later by the report, so both are
    // awaited; the answer alone would let the checks below run too early.
    ASSERT_TRUE(
        RunUntil([this, &results] { return !results.empty() && Products().GetPurchaseInProgress() == nullptr; }, 2));
    EXPECT_EQ(results, std::vector<Result>{Result::SUCCESS}) << "validation does not call the buyer again";
    EXPECT_TRUE(Market().HasPurchasedNoAds());
    EXPECT_TRUE(Products().GetPendingRestores().empty());
    EXPECT_EQ(Buy("vip_monthly"), Result::SUCCESS) << "the slot is free for the next purchase";
    // Buy returns at the first answer, which can be ahead of the validation, so the entry needs a
    // wait of its own.
    ASSERT_TRUE(RunUntil([this] { return Products().GetPendingRestores().empty(); }, 2));
    EXPECT_TRUE(Market().GetSubscribed());

    StopMarket();
    NewStore();
    // Set before the market starts, because the redeliveries begin with it and would otherwise go
    // without a report.
    HookValidation();
    StartMarket();
    ASSERT_TRUE(RunUntil(
        [this] {
            // An empty pending list is also what the market has before the first redelivery, so it
            // counts only together with both grants.
            return Market().HasPurchasedNoAds() && Market().GetSubscribed() && Products().GetPendingRestores().empty();
        },
        2))
        << "each redelivery is granted, and settled by the report that names its transaction";
    EXPECT_EQ(Products().GetPurchaseInProgress(), nullptr);
}

TEST_F(ValidatedStoreTest, AFailedValidationWithdrawsTheGrantAndFreesTheSlot)
{
    StartMarket();
    // Set before the purchase, since the verdict is taken when the store delivers.
    m_valid = false;
    std::vector<Result> results;
    Market().BuyProduct(Market().GetProductWithCode("vip_weekly"),
                        [&results](const ZRServer::Requests::Product*, Result result) { results.push_back(result); });
    // Waits for the second result: SUCCESS comes with the delivery and ERROR with the failed
    // report.
    ASSERT_TRUE(RunUntil([&results] { return results.size() == 2; }, 2));
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS, Result::ERROR}));
    EXPECT_FALSE(Market().GetSubscribed());
    EXPECT_TRUE(Products().GetPendingRestores().empty());
    m_valid = true;
    // A slot still held would leave this purchase unanswered and the result at NONE.
    EXPECT_EQ(Buy("no_ads"), Result::SUCCESS);
}

} // namespace
} // namespace Testing
