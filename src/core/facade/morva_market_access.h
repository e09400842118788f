/*
 * Wraps one market manager as a section of the facade, reached through `Umbrella::MorvaMarket()`.
 * `MorvaMarketAccess` answers for purchases, currency, lootboxes, products, offers and
 * subscriptions, and hands out the nested `LegacyAccess` through `Deprecated()` for the older
 * inventory calls. Both objects hold a reference to the same manager and keep no market state of
 * their own, so a caller may mix the two and still talk to one market.
 */
#pragma once

#include "core/plugins/market_interface.h"
#include "monetisation/market/purchase_result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZRServer::Requests {
// Declarations are enough here because these types appear only behind pointers and in signatures.
// Code that looks inside a product or an item includes its definition itself.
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

    /// The inventory's older operations, kept apart from the rest of the market.
    class LegacyAccess final {
    public:
        // Keeps a reference, not ownership: the manager has to outlive this object and every copy
        // of it.
        explicit LegacyAccess(ZRMorva::MorvaMarketManager& manager) : m_morvaMarketManager(manager) {}

        // Inventory lookups give shared pointers, so an item stays alive for as long as the caller
        // holds the result, unlike the plain product pointers below.
        std::shared_ptr<InventoryItem> GetInventoryItemWithClientID(const std::string& clientId);
        std::shared_ptr<InventoryItem> GetInventoryItemWithCode(const std::string& code);
        std::shared_ptr<ZRServer::Requests::InventoryGroup> GetInventoryItemGroupWithGroupID(const std::string& id);
        std::shared_ptr<ZRServer::Requests::ItemRarity>
        GetInventoryItemRarietyWithClientID(const std::string& clientId);
        std::shared_ptr<ZRServer::Requests::ItemRarity> GetInventoryItemRarietyWithID(const std::string& id);
        std::vector<std::shared_ptr<InventoryItem>> GetInventoryItemsByCategory(const std::string& categoryCode);
        std::vector<std::shared_ptr<InventoryItem>> GetInventoryItemsByRarity(const std::string& rarityCode);
        std::string GetInventoryCategoryCode(const std::string& categoryId);
        std::vector<const Product*> GetAllShopProducts(const std::string& categoryCode, bool includeInactive);
        void DoInventoryTransaction(const InventoryItem* item, std::int32_t count);
        bool PlayerOwnsInventoryItem(const InventoryItem* item);
        std::int32_t GetPlayerInventoryQuantityOfInventoryItem(const InventoryItem* item);

    private:
        ZRMorva::MorvaMarketManager& m_morvaMarketManager;
    };

    // `m_legacyAccess` is declared first and so is built first. Both members are initialised from
    // the parameter, not from each other, which keeps that order harmless; building the legacy
    // part from `m_manager` would read a reference not yet bound.
    explicit MorvaMarketAccess(ZRMorva::MorvaMarketManager& manager) : m_legacyAccess(manager), m_manager(manager) {}

    // The reference points into this section, so it is good only until the section is closed.
    LegacyAccess& Deprecated() { return m_legacyAccess; }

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
    void PurchaseLootbox(const std::string& productCode, std::function<void(const std::string&, bool)> callback);
    // The transactions reach the callback as a pointer: test it for null before reading the list.
    void ConsumeLootboxes(
        const std::vector<std::string>& productCodes, bool isReward,
        std::function<void(const std::vector<std::string>&, bool, const std::vector<ZRMorva::InventoryTransaction>*)>
            callback);

    // Product lookups give plain const pointers. The caller neither owns nor deletes them.
    const Product* GetProductWithClientID(const std::string& clientId);
    const Product* GetProductWithCode(const std::string& code);
    std::vector<const Product*> GetAllShopProducts(const std::string& categoryCode, bool includeInactive);

    bool ShowIAPS();
    void BuyProduct(const Product* product, PurchaseCallback callback);
    void OpenAppSubscriptions();
    bool TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups);
    bool TryShowGameSubscriptionPopUp();
    bool ShowUserRequestedSubscriptionFullScreenPopUp();

    // Const covers the section alone: the manager handed out can still be changed.
    ZRMorva::MorvaMarketManager& GetManager() const { return m_manager; }

private:
    LegacyAccess m_legacyAccess;
    ZRMorva::MorvaMarketManager& m_manager;
};

} // namespace ZRCore
