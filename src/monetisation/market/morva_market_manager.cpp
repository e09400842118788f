/*
 * Creates the market's sub-managers, wires them together and answers questions about purchases,
 * balances and subscriptions through them. Until Initialise has run, purchase checks give false,
 * balances are 0 and transactions are dropped. The no-ads product ids and the subscription link
 * are read from the settings document at each call, so they are not cached here. Currency and
 * inventory changes go into the mutation history, and a balance is the server's figure plus what
 * that history holds. NoAdsController sits on top as a client: it asks the market through Umbrella
 * and switches its object when market events arrive.
 */
#include "monetisation/market/morva_market_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/scene/field_readers.h"
#include "monetisation/market/inventory_item_manager.h"
#include "monetisation/market/market_events.h"
#include "monetisation/market/morva_bank.h"
#include "monetisation/market/mutation_history_manager.h"
#include "monetisation/market/product_manager.h"
#include "monetisation/market/special_offer_manager.h"
#include "monetisation/market/subscription_manager.h"
#include "server/object_types.h"
#include "server/response_object_handler.h"
#include "settings/game_settings.h"
#include "settings/morva_game_settings.h"

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRMarket::PurchaseResult;

namespace {

// Callers hold the returned shared pointer in a local, which keeps the settings alive while they
// read from them. Null when there is no settings access, so each caller checks it first.
std::shared_ptr<const MorvaGameSettings> Document()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    return access != nullptr ? access->GetMorvaGameSettings() : nullptr;
}

// Treats an absent setting like an empty one, so that callers need a single empty() test.
std::string NonEmpty(const std::optional<std::string>& text)
{
    return text.value_or("");
}

} // namespace

// The strings are the names the schema knows the fields by. They are separate from the C++ names,
// so renaming a member does not rename its field.
void MorvaMarketManager::Describe(Engine::Schema<MorvaMarketManager>& schema)
{
    schema.Field("m_specialOfferPopup", &MorvaMarketManager::m_specialOfferPopup)
        .Field("m_subscriptionFullScreenPopup", &MorvaMarketManager::m_subscriptionFullScreenPopup)
        .Field("m_subscriptionsClientSwitchEnabled", &MorvaMarketManager::m_subscriptionsClientSwitchEnabled);
}

MorvaMarketManager::MorvaMarketManager() = default;

// Runs before the members are destroyed, so the access is closed while the sub-managers it
// forwards to still exist.
MorvaMarketManager::~MorvaMarketManager()
{
    ZRCore::Umbrella::CloseMarketUmbrella(*this);
}

// Creates all the sub-managers before initialising any of them, because they take pointers to one
// another: the special offer manager needs the product manager and the product manager needs the
// special offer manager. A second call returns early and keeps the existing ones.
void MorvaMarketManager::Initialise(ZRCore::MarketInterface& /*marketInterface*/)
{
    if (IsInitialised()) {
        return;
    }
    m_productManager = std::make_unique<ZRMarket::ProductManager>();
    m_inventoryItemManager = std::make_unique<InventoryItemManager>();
    m_mutationHistoryManager = std::make_unique<MutationHistoryManager>();
    m_specialOfferManager = std::make_unique<SpecialOfferManager>();
    m_subscriptionManager = std::make_unique<SubscriptionManager>();
    m_lootboxManager = std::make_unique<LootboxManager>();
    // Entries leave the journal as the back end takes them in: its inventory in the same answer must replace the
    // one held, or acknowledged items would vanish from the counts.
    m_mutationHistoryManager->SetUploadListener([inventory = m_inventoryItemManager.get()](const auto& response) {
        // An answer without an inventory leaves the held one as it is.
        if (response && response->template GetHelperObject<ZRServer::Requests::Inventory>()) {
            inventory->InventorySuccess(response);
        }
    });
    // Comes after the listener is set, so that an upload answered from here on finds it in place.
    m_mutationHistoryManager->Initialise();
    m_inventoryItemManager->Initialise(m_mutationHistoryManager.get());
    m_specialOfferManager->Initialise(m_productManager.get(), this);
    m_productManager->Initialise(m_inventoryItemManager.get(), m_specialOfferManager.get());
    m_subscriptionManager->Initialise(this);
    m_lootboxManager->Initialise(m_inventoryItemManager.get());
    // Must stay last: once the access is open, other code can reach the sub-managers through it
    // without an IsInitialised check.
    ZRCore::Umbrella::InitialiseMarketUmbrella(*this);
}

void MorvaMarketManager::DoOnApplicationPause(bool /*paused*/) {}

// Makes a new bank on each call and hands over ownership. The bank still needs InitialiseBank, and
// it finds the market through Umbrella rather than through this object.
std::unique_ptr<ZRGameCore::Bank::BaseBank> MorvaMarketManager::GetServerBank()
{
    return std::make_unique<MorvaBank>();
}

// Either product is enough: the plain no-ads one or the one that closes the banner. An id left
// empty in the settings is skipped, so it is never looked up.
bool MorvaMarketManager::HasPurchasedNoAds()
{
    const auto document = Document();
    if (!document || !document->marketSettings || !IsInitialised()) {
        return false;
    }
    const std::string noAds = NonEmpty(document->marketSettings->noAdsClientID);
    const std::string bannerClose = NonEmpty(document->marketSettings->noAdsCloseBannerClientID);
    return (!noAds.empty() && HasPurchasedProductWithClientID(noAds)) ||
           (!bannerClose.empty() && HasPurchasedProductWithClientID(bannerClose));
}

// The purchase record is asked by product, so the client id has to resolve to one first; if it
// does not, the answer is false.
bool MorvaMarketManager::HasPurchasedProductWithClientID(const std::string& clientId)
{
    const Product* product = IsInitialised() ? m_productManager->GetProductWithClientID(clientId) : nullptr;
    return product != nullptr && m_inventoryItemManager->HasPurchasedProduct(product);
}

bool MorvaMarketManager::HasPurchasedProduct(const Product* product)
{
    return IsInitialised() && m_inventoryItemManager->HasPurchasedProduct(product);
}

// The type picks which of the two product ids is bought. On missing settings, an empty id or an
// uninitialised market it returns without calling success or failure.
void MorvaMarketManager::BuyNoAds(NoAdsType type, Callback success, Callback failure)
{
    const auto document = Document();
    if (!document || !document->marketSettings || !IsInitialised()) {
        return;
    }
    const std::string clientId =
        NonEmpty(type == NoAdsType::NO_ADS_BUTTON ? document->marketSettings->noAdsClientID
                                                  : document->marketSettings->noAdsCloseBannerClientID);
    if (clientId.empty()) {
        return;
    }
    BuyProduct(m_productManager->GetProductWithClientID(clientId),
               [success, failure](const Product*, PurchaseResult result) {
                   // Any result other than SUCCESS ends in the failure callback. The no-ads event
                   // goes out on success even when no success callback was given, and after that
                   // callback has run.
                   if (result == PurchaseResult::SUCCESS) {
                       if (success) {
                           success();
                       }
                       ZRCore::Events::CoreEvents::SendNoAdsPurchased();
                   } else if (failure) {
                       failure();
                   }
               });
}

// Buys the plain no-ads product and hands the raw result to the caller. Unlike the overload with a
// type, it resolves the product first and does not start a purchase for an unknown one; the
// callback then stays uncalled.
void MorvaMarketManager::BuyNoAds(ZRMarket::PurchaseCallback callback)
{
    const auto document = Document();
    if (!document || !document->marketSettings || !IsInitialised()) {
        return;
    }
    const std::string clientId = NonEmpty(document->marketSettings->noAdsClientID);
    const Product* product = clientId.empty() ? nullptr : m_productManager->GetProductWithClientID(clientId);
    if (product != nullptr) {
        BuyProduct(product, std::move(callback));
    }
}

// Reports success only; other results are swallowed, so a caller that needs to know about them
// uses the overload taking a PurchaseCallback.
void MorvaMarketManager::RestorePurchases(Callback success)
{
    if (IsInitialised()) {
        m_productManager->RestorePurchases([success](const Product*, PurchaseResult result) {
            if (result == PurchaseResult::SUCCESS && success) {
                success();
            }
        });
    }
}

void MorvaMarketManager::RestorePurchases(ZRMarket::PurchaseCallback callback)
{
    if (IsInitialised()) {
        m_productManager->RestorePurchases(std::move(callback));
    }
}

float MorvaMarketManager::GetPriceWithProductClientID(const std::string& clientId)
{
    const Product* product = IsInitialised() ? m_productManager->GetProductWithClientID(clientId) : nullptr;
    return product != nullptr ? static_cast<float>(product->price) : 0.0f;
}

float MorvaMarketManager::GetNoAdsPrice()
{
    const auto document = Document();
    if (!document || !document->marketSettings) {
        return 0;
    }
    const std::string clientId = NonEmpty(document->marketSettings->noAdsClientID);
    return clientId.empty() ? 0.0f : GetPriceWithProductClientID(clientId);
}

bool MorvaMarketManager::GetSubscriptionsEnabled()
{
    return IsInitialised() && m_subscriptionManager->GetSubscriptionsEnabled();
}

// Being subscribed is derived from the inventory: the subscription stands for an item, and the
// player is subscribed while owning it. No configured item, or one the inventory does not know,
// means not subscribed.
bool MorvaMarketManager::GetSubscribed()
{
    if (!IsInitialised()) {
        return false;
    }
    const std::optional<std::string> clientId = m_subscriptionManager->GetSubscriptionInventoryItemClientID();
    const auto item = clientId ? m_inventoryItemManager->GetInventoryItemWithClientID(*clientId) : nullptr;
    return item != nullptr && m_inventoryItemManager->GetPlayerOwnsInventoryItem(item.get());
}

// Needs two things: a product configured for closing the banner, and the ShowNoAds switch in the
// current game settings. Missing settings on either side give false.
bool MorvaMarketManager::CanShowBannerCloseButton()
{
    const auto document = Document();
    if (!document || !document->marketSettings ||
        NonEmpty(document->marketSettings->noAdsCloseBannerClientID).empty()) {
        return false;
    }
    const auto view = ZRCore::GameSettingsAccess::Current();
    return view && view->GameCore && view->GameCore->ShowNoAds;
}

std::int32_t MorvaMarketManager::GetBalanceForCurrency(const std::string& currencyCode)
{
    if (!IsInitialised()) {
        return 0;
    }
    // Adds the changes held in the history to the server's balance, so spending shows at once: 100
    // on the server and -30 in the history give 70. With 20 and -50 the sum is -30, which the
    // clamp turns into 0.
    const std::int64_t balance = m_mutationHistoryManager->GetServerBankBalance(currencyCode) +
                                 m_mutationHistoryManager->GetBankMutation(currencyCode);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(balance, 0, INT32_MAX));
}

// False for a null product and for one without costs, so a product that has no currency price is
// not reported as affordable.
bool MorvaMarketManager::CanAffordProduct(const Product* product)
{
    if (product == nullptr || !product->costs || product->costs->empty()) {
        return false;
    }
    // Costs in one currency are added up before they are compared, so that two of them cannot overdraw it.
    std::map<std::string, std::int64_t> needed;
    for (const auto& cost : *product->costs) {
        // Costs without a related code name no currency and are left out of the sums.
        if (cost && !cost->relatedCode.empty()) {
            needed[cost->relatedCode] += cost->value;
        }
    }
    // Reached when the cost entries were all skipped; without this test the loop below would have
    // nothing to compare and the answer would be true.
    if (needed.empty()) {
        return false;
    }
    // Two costs of 60 and 50 in one currency need 110. With a balance of 100 each would pass
    // alone, but the total fails here.
    for (const auto& [currency, total] : needed) {
        if (GetBalanceForCurrency(currency) < total) {
            return false;
        }
    }
    return true;
}

void MorvaMarketManager::DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount,
                                               const std::string& description)
{
    if (!IsInitialised()) {
        return;
    }
    m_mutationHistoryManager->DoBankTransaction(currencyCode, amount, description);
    // Read after the transaction, so the analytics event carries the resulting balance and not the
    // one before it.
    const std::int32_t balance = GetBalanceForCurrency(currencyCode);
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        using ZRAnalytics::Analytics::CurrencyTransactionSchema;
        CurrencyTransactionSchema event(CurrencyTransactionSchema::CurrencyType::SOFT, currencyCode, amount, balance,
                                        description);
        analytics->AddEvent(&event);
    }
}

// The history keeps inventory changes by item code, so the item itself is needed only for this
// call.
void MorvaMarketManager::DoInventoryTransaction(const ZRServer::Requests::InventoryItem* item, std::int32_t count)
{
    if (item != nullptr && IsInitialised()) {
        m_mutationHistoryManager->DoInventoryTransaction(item->code, count);
    }
}

void MorvaMarketManager::BuyProduct(const Product* product, ZRMarket::PurchaseCallback callback)
{
    if (IsInitialised()) {
        m_productManager->BuyProduct(product, std::move(callback));
    }
}

// Works without an initialised market, since it needs only the settings document.
void MorvaMarketManager::OpenAppSubscription()
{
    const auto document = Document();
    const std::string link =
        document && document->subscriptionSettings ? NonEmpty(document->subscriptionSettings->subscriptionLink) : "";
    if (link.empty()) {
        Debugger::Log("Manage Subscription URL is Empty or null", Systems::MARKET);
        return;
    }
    ZRCore::OpenLink(link);
}

bool MorvaMarketManager::TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups)
{
    return IsInitialised() && m_specialOfferManager->TryShowSpecialOfferAtLocation(location, allowOverOtherPopups);
}

bool MorvaMarketManager::TryShowGameSubscriptionPopUp()
{
    return IsInitialised() && m_subscriptionManager->TryShowGamesPlayedPopUp();
}

bool MorvaMarketManager::ShowUserRequestedSubscriptionFullScreenPopUp()
{
    return IsInitialised() && m_subscriptionManager->ShowUserRequestedSubscriptionFullScreenPopUp();
}

// The no-ads controller.

namespace {
// Together with the owner, the tag identifies a subscription, so OnStart and OnDestroy must use
// the same one.
constexpr int NO_ADS_TAG = 0;
}

void NoAdsController::Describe(Engine::Schema<NoAdsController>& schema)
{
    schema.Field("m_enableOnPurchase", &NoAdsController::m_enableOnPurchase);
}

// Refreshes once before subscribing, because purchases may already be known and no further event
// would then come to set the object's state.
void NoAdsController::OnStart()
{
    Refresh();
    for (Engine::Event<>* event :
         {&MarketEvents::ProductsFetched, &MarketEvents::InventoryFetched, &MarketEvents::ProductPurchased}) {
        event->Subscribe(this, NO_ADS_TAG, [this] { Refresh(); });
    }
}

// The handlers stay until destruction, not just until the object is switched off: Refresh may
// deactivate this very object, and a later event has to be able to turn it on again.
void NoAdsController::OnDestroy()
{
    for (Engine::Event<>* event :
         {&MarketEvents::ProductsFetched, &MarketEvents::InventoryFetched, &MarketEvents::ProductPurchased}) {
        event->Unsubscribe(this, NO_ADS_TAG);
    }
}

// The object is active when the purchase state equals the flag. With m_enableOnPurchase true it
// appears after the purchase; with false it disappears then. No market counts as not purchased.
void NoAdsController::Refresh()
{
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    const bool purchased = market != nullptr && market->HasPurchasedNoAds();
    GetGameObject().SetActive(purchased == m_enableOnPurchase);
}

// Types are registered under the given strings, which need not match the class: NoAdsController
// goes by "MorvaNoAdsController".
void RegisterMarketTypes()
{
    Engine::Types::Register<MorvaMarketManager>("MorvaMarketManager");
    Engine::Types::Register<NoAdsController>("MorvaNoAdsController");
    Engine::Types::Register<SpecialOfferPopup>("SpecialOfferPopup");
    Engine::Types::Register<SubscriptionFullScreenPopUp>("SubscriptionFullScreenPopUp");
}

} // namespace ZRMorva
