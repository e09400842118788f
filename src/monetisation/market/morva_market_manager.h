#pragma once

#include "core/plugins/market_interface.h"
#include "engine/scene/template.h"
#include "monetisation/market/purchase_result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZRGameCore::Bank {
class BaseBank;
}

namespace ZRServer::Requests {
class Currency;
class Product;
class InventoryItem;
} // namespace ZRServer::Requests

namespace ZRMarket {
class ProductManager;
}

namespace ZRMorva {

class InventoryItemManager;
class LootboxManager;
class MutationHistoryManager;
class SpecialOfferManager;
class SubscriptionManager;

/// The market plug-in on the boot object: owns the economy and the store (catalogue and store purchases, inventory,
/// the offline journal, special offers, subscriptions, lootboxes), wires them when the core starts it, and answers
/// the core's store questions and, through the facade's market section, everyone else's.
class MorvaMarketManager final : public ZRCore::MarketInterface, public ZRCore::IMarket {
public:
    using Product = ZRServer::Requests::Product;

    static void Describe(Engine::Schema<MorvaMarketManager>& schema);
    MorvaMarketManager();
    ~MorvaMarketManager() override;

    // The core's market questions.
    ZRCore::IMarket& GetMarketServer() override { return *this; }
    /// A new bank over the journal's balances on every call.
    std::unique_ptr<ZRGameCore::Bank::BaseBank> GetServerBank() override;
    bool HasPurchasedNoAds() override;
    void BuyNoAds(NoAdsType type, Callback success, Callback failure) override;
    void RestorePurchases(Callback success) override;
    float GetPriceWithProductClientID(const std::string& clientId) override;
    /// The price of the ad-removal product of the settings; 0 while it is unknown.
    float GetNoAdsPrice() override;
    bool GetSubscriptionsEnabled() override;
    bool GetSubscribed() override;
    bool CanShowBannerCloseButton() override;
    void Initialise(ZRCore::MarketInterface& marketInterface) override;
    void DoOnApplicationPause(bool paused) override;

    bool HasPurchasedProductWithClientID(const std::string& clientId);
    bool HasPurchasedProduct(const Product* product);
    void BuyNoAds(ZRMarket::PurchaseCallback callback);
    void RestorePurchases(ZRMarket::PurchaseCallback callback);

    // The economy.
    std::int32_t GetBalanceForCurrency(const std::string& currencyCode);
    bool CanAffordProduct(const Product* product);
    void DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount, const std::string& description);
    void DoInventoryTransaction(const ZRServer::Requests::InventoryItem* item, std::int32_t count);

    /// The market holds no currency catalogue: always none.
    std::shared_ptr<ZRServer::Requests::Currency> GetCurrencyWithCode(const std::string& /*code*/) const
    {
        return nullptr;
    }

    bool ShowIAPS() const { return true; }
    void BuyProduct(const Product* product, ZRMarket::PurchaseCallback callback);
    void OpenAppSubscription();
    bool TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups);
    bool TryShowGameSubscriptionPopUp();
    bool ShowUserRequestedSubscriptionFullScreenPopUp();

    const std::shared_ptr<const Engine::Template>& GetSpecialOfferPopupPrefab() const { return m_specialOfferPopup; }
    const std::shared_ptr<const Engine::Template>& GetSubscriptionFullScreenPopupPrefab() const
    {
        return m_subscriptionFullScreenPopup;
    }
    bool GetSubscriptionsClientSwitchEnabled() const { return m_subscriptionsClientSwitchEnabled; }

    ZRMarket::ProductManager& GetProductManager() const { return *m_productManager; }
    InventoryItemManager& GetInventoryItemManager() const { return *m_inventoryItemManager; }
    MutationHistoryManager& GetMutationHistoryManager() const { return *m_mutationHistoryManager; }
    SpecialOfferManager& GetSpecialOfferManager() const { return *m_specialOfferManager; }
    SubscriptionManager& GetSubscriptionManager() const { return *m_subscriptionManager; }
    LootboxManager& GetLootboxManager() const { return *m_lootboxManager; }
    bool IsInitialised() const { return m_productManager != nullptr; }

private:
    std::shared_ptr<const Engine::Template> m_specialOfferPopup;
    std::shared_ptr<const Engine::Template> m_subscriptionFullScreenPopup;
    bool m_subscriptionsClientSwitchEnabled = false;
    std::unique_ptr<ZRMarket::ProductManager> m_productManager;
    std::unique_ptr<InventoryItemManager> m_inventoryItemManager;
    std::unique_ptr<MutationHistoryManager> m_mutationHistoryManager;
    std::unique_ptr<SpecialOfferManager> m_specialOfferManager;
    std::unique_ptr<SubscriptionManager> m_subscriptionManager;
    std::unique_ptr<LootboxManager> m_lootboxManager;
};

/// Shows its object to buyers of the ad removal only, or to everyone else only.
class NoAdsController final : public Engine::Component {
public:
    static void Describe(Engine::Schema<NoAdsController>& schema);

private:
    void OnStart() override;
    void OnDestroy() override;
    void Refresh();

    bool m_enableOnPurchase = false;
};

/// Registers the market's component types.
void RegisterMarketTypes();

} // namespace ZRMorva
