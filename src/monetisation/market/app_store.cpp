/*
 * Bridges the game's product lists to the platform store and passes the store's reports on to a
 * delegate. FetchProducts comes first: it builds one catalogue and registers four listener
 * functions, and purchases are refused until the store reports itself initialised. BuyProductID
 * only starts a purchase; its outcome comes later through those listeners. Each listener checks a
 * shared life flag before it touches the object, since the store may answer after the object is
 * gone.
 */
#include "monetisation/market/app_store.h"

#include "core/logging/debugger.h"

#include <fmt/format.h>

namespace ZRMarket {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::MARKET);
}

} // namespace

AppStore::AppStore() = default;

// Turns off the listeners handed to the store: they hold only a weak pointer to this flag, so they
// neither extend its life nor run their bodies after the object has gone.
AppStore::~AppStore()
{
    *m_alive = false;
}

void AppStore::FetchProducts(const std::vector<std::string>& nonConsumables,
                             const std::vector<std::string>& consumables, const std::vector<std::string>& subscriptions)
{
    Platform::Store* store = Platform::GetStore();
    if (store == nullptr) {
        Log("AppStore OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
        return;
    }
    // A store that is already up is not initialised again: the ids passed in this call go unused,
    // and the delegate gets the store's present product list at once, inside this call.
    if (IsInitialized()) {
        if (m_delegate != nullptr) {
            m_delegate->OnFetchedAppStoreProducts(store->GetProducts());
        }
        return;
    }
    using Kind = Platform::Store::ProductKind;
    std::vector<Platform::Store::ProductDefinition> catalogue;
    for (const std::string& id : nonConsumables) {
        Log("FetchProducts: " + id);
        catalogue.push_back({id, Kind::NON_CONSUMABLE});
    }
    for (const std::string& id : consumables) {
        Log("FetchConsumableProducts: " + id);
        catalogue.push_back({id, Kind::CONSUMABLE});
    }
    for (const std::string& id : subscriptions) {
        Log("FetchSubscriptionProducts: " + id);
        catalogue.push_back({id, Kind::SUBSCRIPTION});
    }
    std::weak_ptr<bool> alive = m_alive;
    // Tests both the pointer and the value: lock() fails once the flag is freed, and the value is
    // already false if the flag outlives the destructor for a moment.
    auto live = [alive] {
        auto life = alive.lock();
        return life && *life;
    };
    Platform::Store::Listener listener;
    listener.initialised = [this, live](const std::vector<Platform::Store::Product>& products) {
        if (live()) {
            Log("AppStore OnInitialized: PASS");
            if (m_delegate != nullptr) {
                m_delegate->OnFetchedAppStoreProducts(products);
            }
        }
    };
    listener.initialiseFailed = [live](const std::string& reason) {
        if (live()) {
            Log("AppStore OnInitializeFailed InitializationFailureReason:" + reason);
        }
    };
    listener.processPurchase = [this, live](const Platform::Store::Product& product) {
        if (live()) {
            // The transaction id identifies the receipt, and so stays out of the log.
            Log("AppStore ProcessPurchase:" + product.id);
            if (m_delegate != nullptr) {
                m_delegate->OnAppStorePurchasedComplete(product);
            }
        }
    };
    listener.purchaseFailed = [this, live](const Platform::Store::Product& product, const std::string& reason) {
        if (live()) {
            Log(fmt::format("AppStore OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product.id,
                            reason));
            if (m_delegate != nullptr) {
                m_delegate->OnAppStorePurchasedFailed(reason);
            }
        }
    };
    store->Initialise(catalogue, std::move(listener));
}

bool AppStore::IsInitialized() const
{
    const Platform::Store* store = Platform::GetStore();
    return store != nullptr && store->IsInitialised();
}

// Hands back a copy that the caller owns, so it does not follow later changes in the store. Null
// means either that the store is not initialised or that no product has the id.
std::unique_ptr<Platform::Store::Product> AppStore::GetProduct(const std::string& id) const
{
    if (!IsInitialized()) {
        return nullptr;
    }
    for (const Platform::Store::Product& product : Platform::GetStore()->GetProducts()) {
        if (product.id == id) {
            return std::make_unique<Platform::Store::Product>(product);
        }
    }
    return nullptr;
}

bool AppStore::BuyProductID(const std::string& id)
{
    if (!IsInitialized()) {
        Log("AppStore BuyProductID FAIL. Not initialized.");
        return false;
    }
    // An unknown product and a listed one that cannot be bought now end the same way, with false
    // and no delegate call from here, so callers must act on the return value.
    const auto product = GetProduct(id);
    if (!product || !product->availableToPurchase) {
        Log("AppStore BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return false;
    }
    Log("AppStore Purchasing product asychronously: '" + id + "'");
    Platform::GetStore()->InitiatePurchase(id);
    return true;
}

void AppStore::RestorePurchases()
{
    if (!IsInitialized()) {
        Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Restoring is an Apple platform's step; elsewhere owned purchases come again with every initialisation.
    Log("AppStore RestorePurchases FAIL. Not supported on this platform. Current = " +
        Platform::GetStore()->GetPlatformName());
}

} // namespace ZRMarket
