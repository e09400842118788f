#pragma once

#include "core/json/value.h"
#include "server/object_types.h"
#include "server/records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRServer::Server {
class Server;
class ResponseObjectHandler;
} // namespace ZRServer::Server

// Request adapters: a service keeps one, implements its delegate and receives each outcome through it, never the
// queue's callbacks.
namespace ZRServer::Requests {

using Answer = std::shared_ptr<Server::ResponseObjectHandler>;

/// Base of every adapter: a request group of its own.
class BaseServer {
public:
    virtual ~BaseServer() = default;
    const std::string& GetRequestGroup() const { return m_requestGroupId; }
    void CancelRequests() {}

protected:
    /// `className` is the adapter's qualified name; a running number shared by all adapters follows it.
    explicit BaseServer(const std::string& className);
    /// Expires with the adapter: an answer that arrives after it (and so its delegate) has gone is dropped.
    std::weak_ptr<int> Alive() const { return m_alive; }

    std::string m_requestGroupId;

private:
    static inline std::int32_t s_instanceId = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class PlayerServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void HandlePlayer(std::shared_ptr<Player> player, const Answer& response) = 0;
        virtual void PlayerCreated(std::shared_ptr<Player> player) = 0;
        virtual void Error() = 0;
    };

    explicit PlayerServer(IDelegate* delegate);
    void CreatePlayer(Server::Server& server, std::optional<ZRCore::Json::Table> clientABGroups);
    void GetPlayer(Server::Server& server, const std::string& playerId);
    void UpdatePlayerAdvertisingID(const std::string& playerId, const std::string& advertisingId);
    void UpdatePlayerNotificationToken(const std::string& playerId, const std::string& token);
    void UpdatePlayer(const std::string& playerId, const std::string& countryCode);
    void UpdatePlayerVendorID(const std::string& playerId, const std::string& vendorId);
    void UpdateAcquisition(const std::string& playerId, const Player::Acquisition& acquisition);

private:
    IDelegate* m_delegate;
};

class GameSettingsServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetGameSettingsSuccess(const Answer& response) = 0;
        virtual void GetGameSettingsCache(const Answer& response) = 0;
        virtual void GetGameSettingsFail() = 0;
    };

    explicit GameSettingsServer(IDelegate* delegate);
    void GetGameSettings(std::int32_t cacheTime);

private:
    IDelegate* m_delegate;
};

class CrossPromotionServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetCrossPromotionSuccess(const Answer& response) = 0;
        virtual void GetCrossPromotionCache(const Answer& response) = 0;
        virtual void GetCrossPromotionFailed() = 0;
    };

    explicit CrossPromotionServer(IDelegate* delegate);
    void GetCrossPromotion(std::int32_t cacheTime);

private:
    IDelegate* m_delegate;
};

class GDPRServer final : public BaseServer {
public:
    GDPRServer();
    void UpdateGDPRAgreed(const std::string& consentId, bool agreed, std::int64_t time);
    void UpdatePrivacyPolicyAgreed(const std::string& consentId, bool agreed, std::int64_t time);
    void SendUpdatedGDPRAgreed(const std::string& consentId, bool agreed, std::int64_t time);
};

class ProductServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetProductsCacheSuccess(const Answer& response) = 0;
        virtual void GetProductsSuccess(const Answer& response) = 0;
        virtual void GetProductsFail() = 0;
    };

    explicit ProductServer(IDelegate* delegate);
    void GetProducts(std::int32_t cacheTime);

private:
    IDelegate* m_delegate;
};

class InventoryServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void InventorySuccess(const Answer& response) = 0;
        virtual void InventoryCacheSuccess(const Answer& response) = 0;
        virtual void FailedInventory() = 0;
        virtual void SetInventoryItems(std::vector<std::shared_ptr<InventoryItem>> items,
                                       std::vector<std::shared_ptr<InventoryGroup>> groups,
                                       std::vector<std::shared_ptr<InventoryCategory>> categories,
                                       std::vector<std::shared_ptr<ItemRarity>> rarities) = 0;
        virtual void FailedInventoryItems() = 0;
    };

    explicit InventoryServer(IDelegate* delegate);
    void GetInventory(std::int32_t cacheTime);
    void GetInventoryItems(std::int32_t cacheTime);

private:
    void ItemsArrived(const Answer& response);
    IDelegate* m_delegate;
};

class BankServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetBankSuccess(const Answer& response) = 0;
        virtual void GetBankCacheSuccess(const Answer& response) = 0;
        virtual void GetBankFail() = 0;
        virtual void GetCurrenciesSuccess(std::vector<std::shared_ptr<Currency>> currencies) = 0;
        virtual void GetCurrenciesFail() = 0;
    };

    explicit BankServer(IDelegate* delegate);
    void GetBank(std::int32_t cacheTime);
    void GetCurrencies();

private:
    IDelegate* m_delegate;
};

class PurchaseServer final : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void PurchaseSuccess(const Answer& response) = 0;
        virtual void PurchaseFail(const ZRCore::Json::Table& error) = 0;
    };

    explicit PurchaseServer(IDelegate* delegate);
    void PurchaseAppStoreProduct(const std::string& productCode, const std::string& receipt, bool restore,
                                 const std::string& localizedPrice, const std::string& currencyCode);
    void PurchaseAppStoreSubscription(const std::string& productCode, const std::string& transactionId,
                                      const std::optional<std::string>& receipt);

private:
    IDelegate* m_delegate;
};

class AdsServer final : public BaseServer {
public:
    AdsServer();
    void SendMopubILRD(const std::string& impressionData, const std::string& uniqueId);
};

} // namespace ZRServer::Requests
