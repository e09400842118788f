#pragma once

#include "engine/tasks/task.h"
#include "monetisation/market/app_store.h"
#include "monetisation/market/purchase_result.h"
#include "server/request_adapters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRServer::Requests {
class Player;
}

namespace ZRAttribution::Attribution {
struct ProductData;
}

namespace ZRMorva {
class InventoryItemManager;
class SpecialOfferManager;
} // namespace ZRMorva

namespace ZRMarket {

/// The back end's product catalogue and its sale: store products through the platform store, granted at once,
/// kept pending until validated; soft-currency products paid from the journal balances. One purchase at a time.
class ProductManager final : public ZRServer::Requests::ProductServer::IDelegate, public AppStore::IDelegate {
public:
    using Product = ZRServer::Requests::Product;
    using PurchaseResult = ZRMarket::PurchaseResult;
    using Callback = PurchaseCallback;

    /// A store purchase awaiting validation, kept across runs.
    struct ProductData {
        std::string productDefID;
        std::string receipt;
        bool restore = false;
        std::string price;
        std::string currencyCode;
        bool subscription = false;
        std::string transactionID;
    };

    /// What the purchase validation reports of a validated purchase.
    struct ValidatedPurchase {
        std::string productId;
        std::string transactionId;
        /// Epoch ms of the first purchase, as text; empty when the report has none.
        std::string originalPurchaseDateMs;
    };

    static constexpr std::int32_t PRODUCTS_REQUEST_CACHE_TIME = 540000; ///< ms
    static constexpr const char* RESTORE_PREFS_KEY = "products_restore";
    /// Seconds a store purchase waits for its validation before it stops blocking others.
    static constexpr double VALIDATION_TIMEOUT_SECONDS = 15;

    ProductManager();
    ~ProductManager() override;
    ProductManager(const ProductManager&) = delete;
    ProductManager& operator=(const ProductManager&) = delete;

    void Initialise(ZRMorva::InventoryItemManager* inventory, ZRMorva::SpecialOfferManager* specialOffers);
    void BuyProduct(const Product* product, Callback callback);
    void RestorePurchases(Callback callback);
    const Product* GetProductWithClientID(const std::string& clientId) const;
    const Product* GetProductWithCode(const std::string& code) const;
    const Product* GetStoreVerifiedProduct(const std::string& code) const;
    std::vector<const Product*> GetAllShopProducts(const std::string& categoryCode, bool includeInactive) const;
    std::vector<const Product*> GetAllShopProducts(bool includeInactive) const;
    void GetServerProducts(std::int32_t cacheTime);
    bool HasProducts() const { return !m_morvaProducts.empty(); }
    void SendSoftCurrencyPurchaseEvent(const std::string&, const std::string&, std::int32_t) {}
    void FinishedPurchaseRoutine(PurchaseResult result);
    /// Tells the core that ad removal is owned, when it is: ownership known only once the catalogue or the settings
    /// are in (after the ads have looked at start) must still switch the ads off.
    void TryAndSendNoAdsPurchased();
    const Product* GetPurchaseInProgress() const { return m_purchaseInProgress.get(); }
    const std::vector<ProductData>& GetPendingRestores() const { return m_productsToRestore; }

    // The purchase validation's reports.
    void PurchaseSuccessAndValidated(const ValidatedPurchase& validated);
    void PurchaseFailedValidation(const std::string& error);

    void GetProductsCacheSuccess(const ZRServer::Requests::Answer& response) override { TakeCatalogue(response); }
    void GetProductsSuccess(const ZRServer::Requests::Answer& response) override { TakeCatalogue(response); }
    void GetProductsFail() override {}
    void OnFetchedAppStoreProducts(const std::vector<Platform::Store::Product>& products) override;
    void OnAppStorePurchasedComplete(const Platform::Store::Product& product) override;
    void OnAppStorePurchasedFailed(const std::string& reason) override;

private:
    void TakeCatalogue(const ZRServer::Requests::Answer& response);
    void HandleNewPlayer(const ZRServer::Requests::Player& player);
    void HandlePurchaseValidated(const ZRAttribution::Attribution::ProductData& data);
    void LoadRestores();
    void SaveRestores() const;
    /// Removes the entry of a transaction, or else the first of a product; false when there was none.
    bool RemoveRestore(const std::string& transactionId, const std::string& productId);
    void EndPurchase(PurchaseResult result);
    void BuySoftCurrencyProduct(const Product& product);
    static Engine::Task WaitForValidation(std::weak_ptr<bool> alive, ProductManager* self, std::int32_t purchase);
    bool IsNoAdsProduct(const Product& product) const;

    AppStore m_appStore;
    std::vector<ProductData> m_productsToRestore;
    Callback m_finishedCallback;
    std::unique_ptr<ZRServer::Requests::ProductServer> m_productServer;
    bool m_morvaProductsReady = false;
    std::vector<std::shared_ptr<Product>> m_storeVerifiedProducts;
    std::vector<std::shared_ptr<Product>> m_morvaProducts;
    std::map<std::string, std::shared_ptr<ZRServer::Requests::ProductCategory>> m_productCategories;
    std::shared_ptr<Product> m_purchaseInProgress;
    std::int32_t m_purchaseNumber = 0;
    ZRMorva::InventoryItemManager* m_inventoryItemManager = nullptr;
    ZRMorva::SpecialOfferManager* m_specialOfferManager = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRMarket
