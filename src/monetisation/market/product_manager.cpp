/*
 * Holds the product catalogue and carries purchases through, both those paid in game currency and
 * those paid through the platform store. A catalogue from the back end is taken by TakeCatalogue,
 * which asks the store about products that need a receipt; OnFetchedAppStoreProducts then adds
 * store prices and marks them as verified. A store purchase is granted on delivery and written to
 * a saved pending list, from which a validation report later removes it. One purchase slot and one
 * callback are shared by buying and restoring, so their order matters. Initialise must come first,
 * since it loads the pending list and creates the server link.
 */
#include "monetisation/market/product_manager.h"

#include "analytics/attribution/attribution_manager.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/attribution_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/storage/preferences.h"
#include "monetisation/market/inventory_item_manager.h"
#include "monetisation/market/market_events.h"
#include "monetisation/market/special_offer_manager.h"
#include "server/response_object_handler.h"
#include "server/server_events.h"
#include "services/core_services.h"
#include "services/sdk/firebase_manager.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings_events.h"
#include "settings/morva_game_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace ZRMarket {

namespace {

void AddAnalyticsEvent(ZRAnalytics::Analytics::ClosedSchema&& event)
{
    // Without an analytics facade the event is dropped and the purchase flow goes on unaffected.
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        analytics->AddEvent(&event);
    }
}

/// A failed validation's report without the purchase and receipt it carries: analytics keeps only the outcome.
std::string WithoutReceipt(const std::string& error)
{
    nlohmann::json report = nlohmann::json::parse(error, nullptr, false);
    // Store failures can arrive as plain text. Anything that is not a JSON object is returned
    // unchanged.
    if (!report.is_object()) {
        return error;
    }
    for (const char* member : {"receiptData", "productPurchase", "subscriptionPurchase"}) {
        report.erase(member);
    }
    return report.dump();
}

/// "iap_failed"; a long error is cut, as in the log.
void SendIAPFailed(const ProductManager::Product& product, const std::string& error)
{
    // The receipt members are taken out before the text is cut. Cutting first would leave broken
    // JSON, which WithoutReceipt could not parse and would return as it is. A report of 350
    // characters is then shortened to its first 200.
    const std::string context = WithoutReceipt(error);
    AddAnalyticsEvent(ZRAnalytics::Analytics::IAPFailedSchema(product.code,
                                                              context.size() > 200 ? context.substr(0, 200) : context,
                                                              product.currencyCode, static_cast<float>(product.price)));
}

} // namespace

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRServer::Requests::Answer;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::MARKET);
}

void LogError(const std::string& line)
{
    Debugger::Error(line);
}

bool UpgradeRestoreRequired()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // Without a core the answer is false, so a true result also tells the caller that the core
    // access exists.
    return core != nullptr && core->GetBool(ZRCore::SaveData::BucketProducts::UPGRADE_RESTORE_REQUIRED, false);
}

std::shared_ptr<const ZRMorva::MorvaGameSettings> Document()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    return access != nullptr ? access->GetMorvaGameSettings() : nullptr;
}

/// Epoch ms from text; none when it is not a whole number.
std::optional<std::int64_t> ParseMilliseconds(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up. "1500" gives 1500, while "1500 ", "15a" and an empty text
    // give none, as does a number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

ProductManager::ProductManager() = default;

ProductManager::~ProductManager()
{
    *m_alive = false;
    // The subscriptions hold this object, so they are undone here. They must match those made in
    // Initialise; a new one there needs its counterpart in this destructor.
    ZRServer::Events::ServerEvents::NewPlayer.Unsubscribe(this, &ProductManager::HandleNewPlayer);
    using ZRAttribution::Attribution::AppsFlyerEvents;
    AppsFlyerEvents::OnPurchaseValidated.Unsubscribe(this, &ProductManager::HandlePurchaseValidated);
    AppsFlyerEvents::OnPurchaseFailedValidation.Unsubscribe(this, &ProductManager::PurchaseFailedValidation);
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this,
                                                                        &ProductManager::TryAndSendNoAdsPurchased);
}

void ProductManager::Initialise(ZRMorva::InventoryItemManager* inventory, ZRMorva::SpecialOfferManager* specialOffers)
{
    // The purchasing service of this platform keeps no transaction log of its own to clear.
    m_inventoryItemManager = inventory;
    // Both managers are kept as plain pointers. Either may be null, and the code checks before
    // using them.
    m_specialOfferManager = specialOffers;
    // Loaded before a catalogue is requested, because TakeCatalogue walks this list to grant
    // pending purchases again.
    LoadRestores();
    m_productServer = std::make_unique<ZRServer::Requests::ProductServer>(this);
    // The store comes before the request for products, since a catalogue that arrives is passed on
    // to it at once.
    m_appStore.Initialise(this);
    // Without server access no catalogue is requested here; HandleNewPlayer requests it once a
    // player is announced.
    if (ZRCore::Umbrella::MorvaServer() != nullptr) {
        m_productServer->GetProducts(0);
    }
    // Store purchases are settled by the attribution SDK's validation reports.
    using ZRAttribution::Attribution::AppsFlyerEvents;
    AppsFlyerEvents::OnPurchaseValidated.Subscribe(this, &ProductManager::HandlePurchaseValidated);
    AppsFlyerEvents::OnPurchaseFailedValidation.Subscribe(this, &ProductManager::PurchaseFailedValidation);
    ZRServer::Events::ServerEvents::NewPlayer.Subscribe(this, &ProductManager::HandleNewPlayer);
    // Which products remove the ads is a setting: a fresh settings document may make an owned one count.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, &ProductManager::TryAndSendNoAdsPurchased);
}

void ProductManager::HandlePurchaseValidated(const ZRAttribution::Attribution::ProductData& data)
{
    // Reduces the SDK's report to the three values the settlement needs: product, original
    // transaction and original purchase date.
    PurchaseSuccessAndValidated(
        {data.Receipt.ProductId, data.Receipt.OriginalTransactionId, data.Receipt.OriginalPurchaseDateMs});
}

void ProductManager::HandleNewPlayer(const ZRServer::Requests::Player& /*player*/)
{
    // A new player gets a freshly requested catalogue, whose arrival also repeats the grants for
    // pending purchases.
    m_productServer->GetProducts(0);
    Log("TryToRestoreSavedRestores()");
}

void ProductManager::GetServerProducts(std::int32_t cacheTime)
{
    // Needs Initialise to have run, as that creates the server object used here.
    m_productServer->GetProducts(cacheTime);
}

void ProductManager::LoadRestores()
{
    // The list in memory is replaced, not extended, so loading again does not double the entries.
    m_productsToRestore.clear();
    if (!Engine::Preferences::HasKey(RESTORE_PREFS_KEY)) {
        return;
    }
    const std::string text = Engine::Preferences::GetString(RESTORE_PREFS_KEY);
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* products = stored.is_object() && stored.contains("products") ? &stored["products"] : nullptr;
    if (products == nullptr || !products->is_array()) {
        Debugger::Warning("The pending purchases could not be read; they are skipped", Systems::MARKET);
        return;
    }
    for (const nlohmann::json& entry : *products) {
        // The product code is the one field an entry cannot do without, because grants and
        // removals are looked up by it. One bad entry does not cost the others.
        if (!entry.is_object() || !entry.contains("productDefID") || !entry["productDefID"].is_string()) {
            Debugger::Warning("Skipped an unreadable pending purchase", Systems::MARKET);
            continue;
        }
        // A field that is missing or has the wrong type becomes empty text, or false for the flags
        // below. A pending purchase is thus kept even if some of its details are lost.
        auto text = [&entry](const char* key) {
            const auto found = entry.find(key);
            return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        auto flag = [&entry](const char* key) {
            const auto found = entry.find(key);
            return found != entry.end() && found->is_boolean() && found->get<bool>();
        };
        m_productsToRestore.push_back({text("productDefID"), text("receipt"), flag("restore"), text("price"),
                                       text("currencyCode"), flag("subscription"), text("transactionID")});
    }
    // The list is the owner's record; its receipts are never logged.
    Log("jsonString: " + std::to_string(m_productsToRestore.size()) + " pending purchases");
}

void ProductManager::SaveRestores() const
{
    if (m_productsToRestore.empty()) {
        // An empty list removes the key altogether, so LoadRestores returns early at the next
        // start instead of parsing an empty list.
        Engine::Preferences::DeleteKey(RESTORE_PREFS_KEY);
    } else {
        nlohmann::json products = nlohmann::json::array();
        for (const ProductData& entry : m_productsToRestore) {
            products.push_back({{"productDefID", entry.productDefID},
                                {"receipt", entry.receipt},
                                {"restore", entry.restore},
                                {"price", entry.price},
                                {"currencyCode", entry.currencyCode},
                                {"subscription", entry.subscription},
                                {"transactionID", entry.transactionID}});
        }
        Engine::Preferences::SetString(RESTORE_PREFS_KEY, nlohmann::json{{"products", products}}.dump());
    }
    // What was paid for must survive a kill.
    Engine::Preferences::Save();
}

// The transaction id is tried first, because the same product can be pending more than once. If it
// is empty or matches nothing, the oldest entry of that product goes. With T1 and T2 pending for
// one product, T2 removes the second entry and an unknown T9 removes the first. The result tells
// the caller whether anything was pending.
bool ProductManager::RemoveRestore(const std::string& transactionId, const std::string& productId)
{
    auto found = m_productsToRestore.end();
    if (!transactionId.empty()) {
        found = std::find_if(m_productsToRestore.begin(), m_productsToRestore.end(),
                             [&](const ProductData& entry) { return entry.transactionID == transactionId; });
    }
    if (found == m_productsToRestore.end()) {
        found = std::find_if(m_productsToRestore.begin(), m_productsToRestore.end(),
                             [&](const ProductData& entry) { return entry.productDefID == productId; });
    }
    if (found == m_productsToRestore.end()) {
        return false;
    }
    m_productsToRestore.erase(found);
    SaveRestores();
    return true;
}

void ProductManager::TakeCatalogue(const Answer& response)
{
    // An absent answer leaves the current catalogue in place.
    if (!response) {
        return;
    }
    m_productCategories.clear();
    for (const auto& [id, category] : response->GetHelperObjectsDictionary<ZRServer::Requests::ProductCategory>()) {
        m_productCategories[id] = category;
    }
    Log("TryFetchProducts ");
    // Clearing the list can free the old products, so plain pointers from the lookup methods must
    // not be kept across a new catalogue. A running purchase is unaffected, because it holds its
    // product through a shared pointer.
    m_morvaProducts.clear();
    // Until the store has answered for the new catalogue nothing counts as verified, and
    // BuyProduct refuses products that need a receipt.
    m_storeVerifiedProducts.clear();
    if (m_specialOfferManager != nullptr) {
        m_specialOfferManager->SetSpecialOffers(response->GetHelperObjects<ZRServer::Requests::ProductSpecialOffer>());
    }
    std::vector<std::string> subscriptions, consumables, nonConsumables;
    for (int index = 0; index < response->GetNumHits(); ++index) {
        auto product = response->GetHitFromIndex<Product>(index);
        if (!product) {
            continue;
        }
        Log(fmt::format("Product {} type {} requiresStoreReceipt {}", product->code, product->productType,
                        product->requiresStoreReceipt ? "True" : "False"));
        // Only products sold through the store are sorted into its three lists. The subscription
        // type is tested first, so a subscription that is also flagged as consumable still goes to
        // the subscriptions.
        if (product->requiresStoreReceipt) {
            if (product->productType == "subscription") {
                subscriptions.push_back(product->code);
            } else if (product->consumable) {
                consumables.push_back(product->code);
            } else {
                nonConsumables.push_back(product->code);
            }
            // The back end's price is a placeholder here when the text is empty or the price is
            // exactly 0.01. A dash is shown until the store supplies the real price.
            if (product->localizedPrice.empty() || product->price == 0.01) {
                product->localizedPrice = "-";
            }
        }
        m_morvaProducts.push_back(std::move(product));
    }
    m_appStore.FetchProducts(nonConsumables, consumables, subscriptions);
    // Purchases still awaiting validation are granted again from the saved list. This has to
    // follow the loop above, since the products are looked up in the new catalogue; an entry whose
    // product is not in it is passed over but stays pending.
    for (const ProductData& entry : m_productsToRestore) {
        if (const Product* product = GetProductWithCode(entry.productDefID); product && m_inventoryItemManager) {
            m_inventoryItemManager->AddProductSideEffectsToPlayerInventory(product);
        }
    }
    if (ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer(); server && server->GetHasAuthPlayer()) {
        Log("TryToRestoreSavedRestores()");
    }
    // Comes after the grants, so a pending ad removal can already count as owned.
    TryAndSendNoAdsPurchased();
}

// Runs after each catalogue taken and on settings updates, so the event can be sent repeatedly for
// the same ownership. Listeners have to cope with that.
void ProductManager::TryAndSendNoAdsPurchased()
{
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    if (market != nullptr && market->HasPurchasedNoAds()) {
        ZRCore::Events::CoreEvents::SendNoAdsPurchased();
    }
}

void ProductManager::OnFetchedAppStoreProducts(const std::vector<Platform::Store::Product>& products)
{
    // The flag is cleared only when the store delivers a purchase. Until then, each list of store
    // products starts another restore.
    if (UpgradeRestoreRequired()) {
        RestorePurchases(nullptr);
    }
    Log("Found app store products, total: " + std::to_string(products.size()));
    m_storeVerifiedProducts.clear();
    for (const Platform::Store::Product& storeProduct : products) {
        Log(fmt::format("Store product {} available {}", storeProduct.id,
                        storeProduct.availableToPurchase ? "True" : "False"));
        // An unavailable product stays in the catalogue but not among the verified ones, so it can
        // be shown but not bought.
        if (!storeProduct.availableToPurchase) {
            continue;
        }
        const auto found = std::find_if(m_morvaProducts.begin(), m_morvaProducts.end(),
                                        [&](const auto& product) { return product->code == storeProduct.id; });
        if (found == m_morvaProducts.end()) {
            continue;
        }
        // A shared copy keeps the product alive while its place in the list is erased below.
        std::shared_ptr<Product> product = *found;
        // From here on the store's price, currency and price text replace the back end's values,
        // also for the analytics of a later purchase.
        product->localizedPrice = storeProduct.localizedPriceString;
        product->currencyCode = storeProduct.isoCurrencyCode;
        product->price = storeProduct.localizedPrice;
        if (m_inventoryItemManager == nullptr || !m_inventoryItemManager->HasInventory()) {
            LogError("NO INVENTORY!");
        }
        m_storeVerifiedProducts.push_back(product);
        // The product moves to the end of the catalogue. If A, B, C are held and the store lists B
        // and then A, the result is C, B, A. Code that needs a display order must sort, as
        // GetAllShopProducts does.
        m_morvaProducts.erase(found);
        m_morvaProducts.push_back(product);
    }
    ZRMorva::MarketEvents::SendProductsFetchedEvent();
}

void ProductManager::BuyProduct(const Product* product, Callback callback)
{
    if (product == nullptr) {
        return;
    }
    Log("BuyProduct " + product->code);
    ZRCore::Firebase::FirebaseManager::LogMessage("Purchase initiated for product " + product->code);
    // Checked before the new callback is stored, so the running purchase keeps its own. The
    // refused call only leaves a log line.
    if (m_purchaseInProgress) {
        LogError("Another purchase still in progress, aborting purchase of " + product->code);
        return;
    }
    m_finishedCallback = std::move(callback);
    // The pointer is matched by identity, not by code. A product from an earlier catalogue is not
    // found, and if it needs a store receipt it is refused below.
    const auto own = std::find_if(m_morvaProducts.begin(), m_morvaProducts.end(),
                                  [product](const auto& held) { return held.get() == product; });
    std::shared_ptr<Product> held = own != m_morvaProducts.end() ? *own : nullptr;
    if (product->requiresStoreReceipt) {
        const bool verified = held && GetStoreVerifiedProduct(product->code) != nullptr;
        if (verified) {
            // The slot is filled before the store is called, so that a delivery or a failure finds
            // the purchase it belongs to.
            m_purchaseInProgress = held;
            Log("app store buy product id: " + product->code);
        }
        if (!verified || !m_appStore.BuyProductID(product->code)) {
            // Nothing started: the caller hears it at once rather than never, and later purchases are not blocked.
            m_purchaseInProgress.reset();
            // The callback is moved out and the member emptied before the call, so the callback
            // can start another purchase without its own callback being wiped afterwards.
            Callback refused = std::move(m_finishedCallback);
            m_finishedCallback = nullptr;
            if (refused) {
                refused(product, PurchaseResult::ERROR);
            }
            return;
        }
        // The increased number identifies this purchase to its timeout, which could otherwise end
        // a later one.
        Engine::Tasks::Start(WaitForValidation(m_alive, this, ++m_purchaseNumber));
        return;
    }
    // Payment in game currency needs no store and finishes within this call. A product that is no
    // longer in the catalogue is used as the caller passed it.
    BuySoftCurrencyProduct(held ? *held : *product);
}

void ProductManager::BuySoftCurrencyProduct(const Product& product)
{
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    // Affordability is settled before anything is granted or charged. On refusal the callback gets
    // a null product, so it must not rely on one.
    if (market == nullptr || !market->CanAffordProduct(&product)) {
        Callback callback = std::move(m_finishedCallback);
        m_finishedCallback = nullptr;
        if (callback) {
            callback(nullptr, PurchaseResult::CANNOT_AFFORD);
        }
        return;
    }
    if (m_inventoryItemManager != nullptr) {
        m_inventoryItemManager->PurchaseInventoryItemsAndCurrenciesFromProduct(&product);
    }
    if (product.costs) {
        // A product can cost several currencies, and each cost is booked as its own negative
        // transaction. A cost of 50 coins becomes -50, with the product's name as the description.
        for (const auto& cost : *product.costs) {
            if (cost) {
                market->DoCurrencyTransaction(cost->relatedCode, -cost->value, product.name);
            }
        }
    }
    Log("purchase_with_soft_currency " + product.code);
    // Only the first cost is reported to analytics; a product without costs sends no such event.
    const auto* firstCost = product.costs && !product.costs->empty() ? product.costs->front().get() : nullptr;
    if (firstCost != nullptr) {
        using ZRAnalytics::Analytics::CurrencyTransactionSchema;
        // The balance is read after the charges. A first cost of 50 from a balance of 120 is
        // reported as -50 with 70 left.
        AddAnalyticsEvent(CurrencyTransactionSchema(CurrencyTransactionSchema::CurrencyType::SOFT, product.currencyCode,
                                                    -static_cast<std::int64_t>(firstCost->value),
                                                    market->GetBalanceForCurrency(firstCost->relatedCode),
                                                    "purchase_with_soft_currency"));
    }
    // The callback runs last, when goods and costs are already booked, so it sees the final state.
    Callback callback = std::move(m_finishedCallback);
    m_finishedCallback = nullptr;
    if (callback) {
        callback(&product, PurchaseResult::SUCCESS);
    }
}

Engine::Task ProductManager::WaitForValidation(std::weak_ptr<bool> alive, ProductManager* self, std::int32_t purchase)
{
    co_await Engine::WaitRealSeconds(VALIDATION_TIMEOUT_SECONDS);
    auto life = alive.lock();
    // The life flag is tested before self is touched, because the manager may be gone after the
    // wait. The number and the slot then show whether this purchase is still open: if purchase 3
    // has ended and 4 is running, the timeout of 3 does nothing.
    if (!life || !*life || self->m_purchaseNumber != purchase || !self->m_purchaseInProgress) {
        co_return;
    }
    // No report came: the slot is freed; the pending entry stays and is granted again at the next start.
    Debugger::Warning("No validation for " + self->m_purchaseInProgress->code + "; the purchase stays pending",
                      Systems::MARKET);
    self->m_purchaseInProgress.reset();
    self->m_finishedCallback = nullptr;
}

void ProductManager::RestorePurchases(Callback callback)
{
    // Restoring uses the same callback member as buying, so it is refused while a purchase runs;
    // otherwise that purchase would lose its callback. Restored purchases arrive through
    // OnAppStorePurchasedComplete.
    if (m_purchaseInProgress) {
        return;
    }
    m_finishedCallback = std::move(callback);
    m_appStore.RestorePurchases();
}

// Empties the slot and the callback before calling out, so the callback finds no purchase in
// progress. The local shared pointer keeps the product valid during the call.
void ProductManager::EndPurchase(PurchaseResult result)
{
    std::shared_ptr<Product> product = std::move(m_purchaseInProgress);
    m_purchaseInProgress.reset();
    Callback callback = std::move(m_finishedCallback);
    m_finishedCallback = nullptr;
    if (callback) {
        callback(product.get(), result);
    }
}

void ProductManager::FinishedPurchaseRoutine(PurchaseResult result)
{
    std::shared_ptr<Product> product = std::move(m_purchaseInProgress);
    m_purchaseInProgress.reset();
    // With NONE only the purchase slot is freed, and the callback stays stored for a later result.
    if (result != PurchaseResult::NONE) {
        Callback callback = std::move(m_finishedCallback);
        m_finishedCallback = nullptr;
        if (callback) {
            callback(product.get(), result);
        }
    }
}

bool ProductManager::IsNoAdsProduct(const Product& product) const
{
    const auto document = Document();
    // Without a settings document or its market section, no product counts as ad removal.
    if (!document || !document->marketSettings) {
        return false;
    }
    const ZRMorva::MarketSettings& market = *document->marketSettings;
    // The settings name client ids; a product is matched by its code or its client id.
    for (const auto& id : {market.noAdsClientID, market.noAdsCloseBannerClientID}) {
        // Unset and empty ids are skipped. An empty setting would otherwise match a product whose
        // client id is also empty.
        if (id && !id->empty() && (*id == product.code || *id == product.clientID)) {
            return true;
        }
    }
    return false;
}

void ProductManager::OnAppStorePurchasedComplete(const Platform::Store::Product& storeProduct)
{
    Log("OnAppStorePurchasedComplete" + storeProduct.id);
    // A delivery shows that the restore worked, so it is not started again with the next store
    // list. The core can be used without a check because the flag is true only if it exists.
    if (UpgradeRestoreRequired()) {
        ZRCore::Umbrella::Core()->SetBool(ZRCore::SaveData::BucketProducts::UPGRADE_RESTORE_REQUIRED, false);
    }
    const auto found = std::find_if(m_morvaProducts.begin(), m_morvaProducts.end(),
                                    [&](const auto& product) { return product->code == storeProduct.id; });
    if (found == m_morvaProducts.end()) {
        return;
    }
    std::shared_ptr<Product> product = *found;
    if (m_inventoryItemManager != nullptr) {
        // The goods are granted on delivery, before validation. PurchaseFailedValidation takes
        // them back if the receipt is rejected.
        m_inventoryItemManager->AddProductSideEffectsToPlayerInventory(product.get());
    }
    // Tells the purchase the player is making now from one the store delivers by itself or after a
    // restore.
    const bool ours = m_purchaseInProgress && m_purchaseInProgress->code == storeProduct.id;
    // The store may deliver a transaction more than once, and one already pending is not recorded
    // again. An empty id cannot identify anything, so such a delivery is added as a new entry.
    const bool known = !storeProduct.transactionId.empty() &&
                       std::any_of(m_productsToRestore.begin(), m_productsToRestore.end(),
                                   [&](const ProductData& e) { return e.transactionID == storeProduct.transactionId; });
    if (!known) {
        // The restore field is true for purchases that were not started here. The values follow
        // the member order of ProductData, the same as in LoadRestores.
        m_productsToRestore.push_back(
            {product->code, storeProduct.receipt, !ours, fmt::format("{}", product->price), product->currencyCode,
             storeProduct.kind == Platform::Store::ProductKind::SUBSCRIPTION, storeProduct.transactionId});
        // Saved before anyone is told of the success, so that a crash in a listener does not lose
        // the record.
        SaveRestores();
    }
    Log("OnAppStorePurchasedComplete pending " + product->code);
    if (ours) {
        // The purchase stays in progress, its callback held, until its validation.
        if (m_finishedCallback) {
            // The callback is called but not released. If validation fails later, the same
            // callback is called a second time with ERROR, so it has to accept both.
            m_finishedCallback(m_purchaseInProgress.get(), PurchaseResult::SUCCESS);
        }
    } else if (m_finishedCallback && !m_purchaseInProgress) {
        // Belongs to a restore. The callback is kept here too, so it runs once for each delivered
        // purchase, with a null product.
        m_finishedCallback(nullptr, PurchaseResult::SUCCESS);
    }
    if (IsNoAdsProduct(*product)) {
        ZRCore::Events::CoreEvents::SendNoAdsPurchased();
    }
    ZRMorva::MarketEvents::SendProductPurchasedEvent();
    ZRMorva::MarketEvents::SendProductPurchasedWithProduct(*product);
}

void ProductManager::OnAppStorePurchasedFailed(const std::string& reason)
{
    // Without a running purchase there is nothing to end and no product to report.
    if (!m_purchaseInProgress) {
        return;
    }
    Log("OnAppStorePurchasedFailed:" + reason);
    // EndPurchase empties the slot, so this copy keeps the product for the analytics event that
    // follows.
    const std::shared_ptr<Product> product = m_purchaseInProgress;
    EndPurchase(PurchaseResult::ERROR);
    SendIAPFailed(*product, reason);
}

void ProductManager::PurchaseSuccessAndValidated(const ValidatedPurchase& validated)
{
    Log("PurchaseSuccess()");
    const Product* product = GetProductWithCode(validated.productId);
    // Doubles as the guard against repeated reports. The first one removes the pending entry; a
    // second finds none and returns below, so the purchase is counted once in analytics and
    // attribution.
    const bool removed = RemoveRestore(validated.transactionId, validated.productId);
    if (product == nullptr || !removed) {
        return;
    }
    // A missing or unreadable date is no proof of an earlier purchase.
    const std::optional<std::int64_t> date = ParseMilliseconds(validated.originalPurchaseDateMs);
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    // A purchase first made before the installation is a restore. With an install time of 2000, a
    // date of 1500 gives true and 2500 gives false; without a date or statistics it counts as new.
    const bool restore = date && stats != nullptr && *date < stats->GetInstallTime();
    Log("PurchaseSuccess() Morva product code : " + product->code);
    AddAnalyticsEvent(ZRAnalytics::Analytics::IAPCompleteSchema(product->code, true, product->currencyCode,
                                                                static_cast<float>(product->price), restore, false));
    if (ZRCore::AttributionAccess* attribution = ZRCore::Umbrella::Attribution()) {
        attribution->SendPurchaseEvent(product->code, static_cast<float>(product->price), product->currencyCode,
                                       restore, 1, "");
    }
    Log("PurchaseSuccess() Sending IAP Complete for : " + product->code);
    // The grant stays for this run; later runs have it from the store's delivery.
    if (m_purchaseInProgress && m_purchaseInProgress->code == validated.productId) {
        // Freeing the slot allows the next purchase and lets the waiting timeout end without
        // effect. The callback is dropped uncalled, as success was already reported on delivery.
        m_purchaseInProgress.reset();
        m_finishedCallback = nullptr;
    }
    ZRMorva::MarketEvents::SendProductsFetchedEvent();
    if (ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer()) {
        server->WriteOutCache();
    }
}

void ProductManager::PurchaseFailedValidation(const std::string& error)
{
    Log("PurchaseFail()");
    // The error text is not searched for a product, so a failure is assigned to the purchase in
    // progress. Without one it is ignored and pending entries stay.
    if (!m_purchaseInProgress) {
        return;
    }
    std::shared_ptr<Product> product = m_purchaseInProgress;
    // No transaction id is at hand here, so the oldest pending entry of the product is removed. If
    // it stayed, the next catalogue would grant the goods again.
    RemoveRestore({}, product->code);
    if (m_inventoryItemManager != nullptr) {
        // Takes back what was granted on delivery. This happens before the callback and the event
        // below, so both see the corrected inventory.
        m_inventoryItemManager->RemoveProductSideEffectsFromPlayerInventory(product.get());
    }
    SendIAPFailed(*product, error);
    EndPurchase(PurchaseResult::ERROR);
    ZRMorva::MarketEvents::SendProductsFetchedEvent();
    Log("TryToRestoreSavedRestores()");
}

const ProductManager::Product* ProductManager::GetProductWithClientID(const std::string& clientId) const
{
    // The first match wins. The pointer belongs to the catalogue and may become invalid when the
    // next one is taken.
    for (const auto& product : m_morvaProducts) {
        if (product->clientID == clientId) {
            return product.get();
        }
    }
    return nullptr;
}

const ProductManager::Product* ProductManager::GetProductWithCode(const std::string& code) const
{
    // Searches the whole catalogue, including products the store has not confirmed; for those that
    // can be bought there, use GetStoreVerifiedProduct.
    for (const auto& product : m_morvaProducts) {
        if (product->code == code) {
            return product.get();
        }
    }
    return nullptr;
}

const ProductManager::Product* ProductManager::GetStoreVerifiedProduct(const std::string& code) const
{
    // Filled only from the store's last answer, so null means unknown, unavailable or not answered
    // yet.
    for (const auto& product : m_storeVerifiedProducts) {
        if (product->code == code) {
            return product.get();
        }
    }
    return nullptr;
}

std::vector<const ProductManager::Product*> ProductManager::GetAllShopProducts(const std::string& categoryCode,
                                                                               bool includeInactive) const
{
    std::vector<const Product*> products;
    for (const auto& product : m_morvaProducts) {
        // A product refers to its category by id, while the caller passes a category code, so the
        // id is resolved first. Products whose category is not in the catalogue are left out.
        const auto category = m_productCategories.find(product->category);
        if (!product->showInShop || category == m_productCategories.end() || category->second->code != categoryCode ||
            !(product->active || includeInactive)) {
            continue;
        }
        products.push_back(product.get());
    }
    // The stable sort keeps catalogue order for products with the same order value. That order can
    // change when store prices arrive, because verified products move to the end.
    std::stable_sort(products.begin(), products.end(),
                     [](const Product* a, const Product* b) { return a->order < b->order; });
    return products;
}

std::vector<const ProductManager::Product*> ProductManager::GetAllShopProducts(bool includeInactive) const
{
    std::vector<const Product*> products;
    for (const auto& product : m_morvaProducts) {
        // Covers all categories, and unlike the overload above it also returns products whose
        // category is unknown.
        if (product->showInShop && (product->active || includeInactive)) {
            products.push_back(product.get());
        }
    }
    std::stable_sort(products.begin(), products.end(),
                     [](const Product* a, const Product* b) { return a->order < b->order; });
    return products;
}

} // namespace ZRMarket
