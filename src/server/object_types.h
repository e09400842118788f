#pragma once

#include "core/json/value.h"
#include "core/server_object/server_object_base.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The objects of the economy, the store, the player, consent and cross-promotion, as the back end sends them. Each
// class's key table is its wire format.
namespace ZRServer::Requests {

template <class T>
using ObjectArray = std::optional<std::vector<std::unique_ptr<T>>>;

class Product final : public ServerObjectDocument {
public:
    class Cost final : public ServerObjectBase {
    public:
        std::int32_t value = 0;
        std::string relatedObjectType;
        std::string relatedCode;
        std::string id;

    protected:
        void AddMappings() override;
    };
    class SideEffect final : public ServerObjectBase {
    public:
        std::int32_t quantity = 0;
        std::string relatedObjectType;
        std::string relatedCode;
        std::string relatedObjectID;

    protected:
        void AddMappings() override;
    };
    class ExtraData final : public ServerObjectBase {
    public:
        std::string costUrl;
        bool costFacebookShare = false;
        bool costFacebookInvite = false;
        bool costFacebookLike = false;
        bool costTwitterFollow = false;
        std::int32_t costChallengeCount = 0;
        std::int32_t costPointCount = 0;
        std::int32_t costStarCount = 0;
        std::int32_t rewardVideoRequirement = 0;
        std::int32_t levelUnlockRequirement = 0;

    protected:
        void AddMappings() override;
    };
    class Descriptions final : public ServerObjectBase {
    public:
        std::string description1, description2, description3, description4;
        std::string bannerText1, bannerText2, rosetteText1, rosetteText2;

    protected:
        void AddMappings() override;
    };

    std::string clientID;
    bool requiresStoreReceipt = false;
    bool consumable = false;
    bool active = false;
    std::string code;
    std::string name;
    std::string imageUrl;
    std::string currencyCode;
    std::string priceCountry;
    std::string description;
    std::string description2;
    std::string description3;
    std::string category;
    std::string subcategory;
    std::string productType;
    std::int32_t order = 0;
    ObjectArray<Cost> costs;
    ObjectArray<SideEffect> sideEffects;
    std::unique_ptr<ExtraData> extraData;
    std::unique_ptr<Descriptions> descriptions;
    bool showInShop = false;
    /// Filled by the store service from the platform store's catalogue.
    std::string localizedPrice;
    double price = 0;

protected:
    void AddMappings() override;
};

class ProductCategory final : public ServerObjectDocument {
public:
    std::string name;
    std::string code;

protected:
    void AddMappings() override;
};

class ProductSpecialOffer final : public ServerObjectDocument {
public:
    class Trigger final : public ServerObjectBase {
    public:
        std::string conditionType;
        std::int64_t value = 0;

    protected:
        void AddMappings() override;
    };

    std::string productCode;
    std::string oldProductCode;
    std::string categoryID;
    std::string imageURL;
    std::string title;
    std::string subtitle;
    std::string body;
    std::string currentPricingDescriptor;
    std::string previousPricingDescriptor;
    std::optional<std::vector<std::string>> locations;
    ObjectArray<Trigger> triggers;
    std::int32_t repeatCount = 0;
    std::int64_t cooldownTimer = 0;
    std::int32_t cooldownSessions = 0;
    std::int32_t cooldownBoots = 0;

protected:
    void AddMappings() override;
};

class Purchase final : public ServerObjectDocument {
public:
    std::string productCode;
    bool isRestore = false;
    float priceChargedUsd = 0;
    bool sandbox = false;

protected:
    void AddMappings() override;
};

/// A document class whose table holds only its own three keys.
class PurchaseRule final : public ServerObjectDocument {
public:
    std::string productCode;
    std::int32_t multiplier = 0;
    std::int32_t quantity = 0;

protected:
    void AddMappings() override;
};

class SubscriptionRecord final : public ServerObjectDocument {
public:
    class Subscription final : public ServerObjectBase {
    public:
        std::string productCode;
        std::string originalTransactionID;
        bool sandBox = false;
        std::optional<std::vector<std::optional<std::vector<std::int64_t>>>> dateRanges;

    protected:
        void AddMappings() override;
    };

    std::string playerID;
    ObjectArray<Subscription> subscriptions;

protected:
    void AddMappings() override;
};

class Currency final : public ServerObjectDocument {
public:
    ObjectArray<PurchaseRule> purchaseRules;
    std::string name;
    std::string plural;
    std::string code;
    std::int32_t giftedAtRegistration = 0;
    std::string imageUrl;

protected:
    void AddMappings() override;
};

class Bank final : public ServerObjectDocument {
public:
    std::map<std::string, std::int32_t> balances;

protected:
    void AddMappings() override;
};

class Inventory final : public ServerObjectDocument {
public:
    std::map<std::string, std::int32_t> balances;
    std::string playerID;

protected:
    void AddMappings() override;
};

class InventoryItem final : public ServerObjectDocument {
public:
    std::string name;
    std::string description;
    bool consumable = false;
    std::string clientID;
    std::string categoryID;
    std::string groupId;
    std::string imageURL;
    std::string code;
    ObjectArray<PurchaseRule> purchaseRules;
    std::int32_t maxQuantity = 0;
    std::string itemRarityID;

protected:
    void AddMappings() override;
};

class InventoryGroup final : public ServerObjectDocument {
public:
    std::string name;
    std::string description;
    std::string code;
    std::string imageURL;
    bool consumable = false; ///< not on the wire

protected:
    void AddMappings() override;
};

class InventoryCategory final : public ServerObjectDocument {
public:
    std::string name;
    std::string code;

protected:
    void AddMappings() override;
};

class ItemRarity final : public ServerObjectDocument {
public:
    std::string name;
    std::string description;
    std::string code;
    float weight = 0;
    std::int32_t payback = 0;

protected:
    void AddMappings() override;
};

class InventoryTransaction final : public ServerObjectDocument {
public:
    std::string itemCode;
    std::int32_t newQuantity = 0;
    std::int32_t originalQuantity = 0;

protected:
    void AddMappings() override;
};

class InventoryConsumptionOperation final : public ServerObjectDocument {
public:
    std::string itemCode;
    std::int32_t consumeCount = 0;
    bool consumptionSuccessful = false;
    ObjectArray<InventoryTransaction> transactions;

protected:
    void AddMappings() override;
};

class ConsumptionOperations final : public ServerObjectDocument {
public:
    ObjectArray<InventoryConsumptionOperation> operations;

protected:
    void AddMappings() override;
};

class MutationHistoryData final : public ServerObjectDocument {
public:
    std::int32_t currentMutationIndex = 0;

protected:
    void AddMappings() override;
};

/// One consume entry of a lootbox request; sent, never received.
class Operation final : public ServerObjectBase {
public:
    Operation() = default;
    Operation(std::string itemCode, std::int32_t quantity) : m_itemCode(std::move(itemCode)), m_quantity(quantity) {}

    std::string m_itemCode;
    std::int32_t m_quantity = 0;

protected:
    void AddMappings() override;
};

class Player final : public ServerObjectDocument {
public:
    static constexpr const char* OSTREL_PLAYER = "ostrel_player";
    static constexpr const char* REGULAR_PLAYER = "regular_player";
    static constexpr const char* GUEST_PLAYER = "guest_player";
    static constexpr const char* GHOST_PLAYER = "ghost_player";

    class Acquisition final : public ServerObjectBase {
    public:
        std::string status, source, sourceHash, campaign, campaignHash;

    protected:
        void AddMappings() override;
    };

    std::string country;
    std::string pushNotificationToken;
    std::string status;
    std::int64_t lastActive = 0;
    std::string playerType;
    ObjectArray<Acquisition> acquisition;
    bool recordAnalytics = false;
    std::string advertisingID;
    std::string vendorID;
    bool pristinePlayer = false;
    std::string facebookBusinessToken;
    std::string adjustID;
    bool reinstall = false;

protected:
    void AddMappings() override;
};

class GDPRConsentRecord final : public ServerObjectDocument {
public:
    class Element final : public ServerObjectBase {
    public:
        std::string consentID;
        std::string status;
        std::int64_t deviceTime = 0;

    protected:
        void AddMappings() override;
    };

    ObjectArray<Element> consents;

protected:
    void AddMappings() override;
};

class CrossPromotionAd final : public ServerObjectDocument {
public:
    std::string locationId;
    std::string name;
    std::int32_t adIndex = 0;
    std::string videoUrl;
    std::int32_t loopCount = 0;
    std::string status;
    std::string actionUrl;
    std::string backupImageUrl;
    std::int64_t timer = 0;

protected:
    void AddMappings() override;
};

class CrossPromotionLocationInfo final : public ServerObjectDocument {
public:
    std::string name;
    bool mute = false;
    bool showAds = false;
    bool dailyReset = false;
    ZRCore::Json::Table customSettings;

protected:
    void AddMappings() override;
};

/// Registers the twenty object types of the back-end client, in their fixed order.
void RegisterServerObjectTypes();

struct ProductExtensions final {
    static std::int32_t GetCost(const Product& product);
    static std::string GetCostCurrency(const Product& product);
    static std::int32_t GetCostAtIndex(const Product& product, int index);
    static std::string GetCostCurrencyAtIndex(const Product& product, int index);
    static std::vector<std::string> GetInventoryItemCodes(const Product& product);
    static std::int32_t GetCurrencyQuantity(const Product& product, const std::string& currencyCode);
};

struct InventoryExtensions final {
    static std::int32_t GetInventoryItemBalance(const Inventory& inventory, const std::string& itemCode);
};

struct CrossPromotionLocationExtension final {
    /// The fallback when the settings lack the parameter, hold null under it or hold another type.
    static bool GetParam(const CrossPromotionLocationInfo& location, const std::string& name, bool fallback);
    static std::int32_t GetParam(const CrossPromotionLocationInfo& location, const std::string& name,
                                 std::int32_t fallback);
    static const ZRCore::Json::Value* GetParam(const CrossPromotionLocationInfo& location, const std::string& name,
                                               const ZRCore::Json::Value* fallback);
};

} // namespace ZRServer::Requests
