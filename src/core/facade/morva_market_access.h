#pragma once

#include "core/plugins/market_interface.h"
#include "monetisation/market/purchase_result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZRServer::Requests {
class Product;
class InventoryItem;
class InventoryGroup;
class ItemRarity;
} // namespace ZRServer::Requests

namespace ZRMorva {
class MorvaMarketManager;
struct InventoryTransaction;
} // namespace ZRMorva

namespace ZRCore {

/// The facade's market section: the economy, the store, special offers and subscriptions, each call forwarded to
/// the market plug-in unchanged. Made once, at the end of the market's start.
class MorvaMarketAccess final {
public:
    using Product = ZRServer::Requests::Product;
    using InventoryItem = ZRServer::Requests::InventoryItem;
    using PurchaseCallback = ZRMarket::PurchaseCallback;

    explicit MorvaMarketAccess(ZRMorva::MorvaMarketManager& manager) : m_manager(manager) {}

    bool HasPurchasedNoAds();
    bool HasPurchasedProductWithClientID(const std::string& clientId);
    bool HasPurchasedProduct(const Product* product);
    void BuyNoAds(PurchaseCallback callback);
    void RestorePurchases(PurchaseCallback callback);
    float GetPriceWithProductClientID(const std::string& clientId);
    bool GetSubscriptionsEnabled();
    bool GetSubscribed();
    bool CanShowBannerCloseButton();

    std::int32_t GetBalanceForCurrency(const std::string& currencyCode);
    bool CanAffordProduct(const Product* product);
    void DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount, const std::string& description);
    void DoInventoryTransaction(const InventoryItem* item, std::int32_t count);
    std::int32_t GetPlayerInventoryQuantityOfInventoryItem(const InventoryItem* item);
    bool PlayerOwnsInventoryItem(const InventoryItem* item);
    void PurchaseLootbox(const std::string& productCode, std::function<void(const std::string&, bool)> callback);
    void ConsumeLootboxes(
        const std::vector<std::string>& productCodes, bool isReward,
        std::function<void(const std::vector<std::string>&, bool, const std::vector<ZRMorva::InventoryTransaction>*)>
            callback);

    const Product* GetProductWithClientID(const std::string& clientId);
    const Product* GetProductWithCode(const std::string& code);
    std::vector<const Product*> GetAllShopProducts(const std::string& categoryCode, bool includeInactive);
    std::shared_ptr<InventoryItem> GetInventoryItemWithClientID(const std::string& clientId);
    std::shared_ptr<InventoryItem> GetInventoryItemWithCode(const std::string& code);
    std::shared_ptr<ZRServer::Requests::InventoryGroup> GetInventoryItemGroupWithGroupID(const std::string& id);
    std::shared_ptr<ZRServer::Requests::ItemRarity> GetInventoryItemRarietyWithClientID(const std::string& clientId);
    std::shared_ptr<ZRServer::Requests::ItemRarity> GetInventoryItemRarietyWithID(const std::string& id);
    std::vector<std::shared_ptr<InventoryItem>> GetInventoryItemsByRarity(const std::string& rarityCode);
    std::vector<std::shared_ptr<InventoryItem>> GetInventoryItemsByCategory(const std::string& categoryCode);
    std::string GetInventoryCategoryCode(const std::string& categoryId);

    bool ShowIAPS() { return true; }
    void BuyProduct(const Product* product, PurchaseCallback callback);
    void OpenAppSubscriptions();
    bool TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups);
    bool TryShowGameSubscriptionPopUp();
    bool ShowUserRequestedSubscriptionFullScreenPopUp();

    ZRMorva::MorvaMarketManager& GetManager() const { return m_manager; }

private:
    ZRMorva::MorvaMarketManager& m_manager;
};

} // namespace ZRCore
