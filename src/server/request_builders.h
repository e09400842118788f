/*
 * Declares the back-end calls and the option types that carry their arguments. Each options type
 * derives from BaseOptions, which holds the paging, sorting, filtering and queue settings, and
 * most add fields of their own and override UpdateArgs to write them into a JSON table. UpdateArgs
 * is virtual, so MakeRequest, which sees only a BaseOptions reference, can still reach a
 * subclass's arguments. The builders return nothing: a result or a failure reaches the caller
 * through the callbacks passed in. Calls that take CacheSearchCriteria also say which cached
 * objects count as hits and, for some, as helpers.
 */
#pragma once

#include "core/json/value.h"
#include "server/object_types.h"
#include "server/records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZRServer::Server {
// A forward declaration is enough because the builders below take the server only by reference.
// Holding one by value or calling into it here would need the full header.
class Server;
}

// One static builder per back-end call: it fills a request record and hands it to the queue with the caller's
// callbacks. Options objects carry the arguments.
namespace ZRServer::Requests {

using Server::CacheSearchCriteria;
using Server::ErrorCallback;
using Server::ResponseCallback;

/// The common arguments and queue settings of every request.
class BaseOptions {
public:
    // Lets a subclass be destroyed through a BaseOptions pointer with its own strings and lists
    // released. Declaring it also removes the implicit move constructor of this base, so moving an
    // options object copies the common fields.
    virtual ~BaseOptions() = default;

    // These defaults apply to every call that doesn't set them, so changing one here changes all
    // requests built from untouched options.
    std::int32_t limit = 1000;
    std::int32_t hitsSize = -1;
    std::int32_t orderSize = -1;
    // The optional text fields tell "not set" apart from an empty string. This one starts with a
    // value, so a caller that wants no sorting has to reset it explicitly.
    std::optional<std::string> sortBy = "new";
    std::optional<std::string> filterBy;
    std::optional<std::string> queryText;
    std::int32_t cacheTimeOut = 0; ///< ms
    std::optional<std::string> requestGroupId;
    bool ditchRequestIfCanceled = false;

    /// Adds the arguments; subclasses add theirs after the common ones.
    virtual void UpdateArgs(ZRCore::Json::Table& args) const;
};

namespace AdsRequests {
class MopubILDROptions final : public BaseOptions {
public:
    // The strings are taken by value and moved into the fields, so a caller passing temporaries
    // pays for no extra copy. Having this constructor means there is no default one: all four
    // values must be known when the options are made, unlike the other options types, which are
    // filled in field by field.
    MopubILDROptions(std::string vendorId, std::string impressionData, std::int64_t deviceTime, std::string adUniqueId)
        : m_vendorID(std::move(vendorId)),
          m_impressionData(std::move(impressionData)),
          m_deviceTime(deviceTime),
          m_adUniqueID(std::move(adUniqueId))
    {
    }
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    std::string m_vendorID;
    std::string m_impressionData;
    std::int64_t m_deviceTime = 0;
    std::string m_adUniqueID;
};
void MopubILRD(const MopubILDROptions& options, ErrorCallback error, ResponseCallback finished);
} // namespace AdsRequests

namespace GDPR {
class GDPROptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    // The options own the consent elements through unique pointers, so this type can't be copied,
    // only moved. Update takes it by const reference, so it can read the elements but can't move
    // them out of the list.
    std::vector<std::unique_ptr<GDPRConsentRecord::Element>> m_consentList;
};
void Update(const GDPROptions& options, ErrorCallback error, ResponseCallback finished, ResponseCallback cache);
} // namespace GDPR

namespace Economy {
class AppStorePurchaseOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;
    // Returns a reference into this object, so it must not be used after the options are gone.
    const std::string& ProductCode() const { return m_productCode; }

    std::string m_productCode;
    std::string m_receipt;
    std::string m_priceCharged;
    std::string m_currencyCode;
    bool m_restore = false;
};
// One criterion describes the cached objects that count as hits, and the list describes those that
// count as helpers. Calls without a helpers parameter, such as GetCurrencies, have no way to ask
// for cached helper objects.
void GetBank(const BaseOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
             ErrorCallback error, ResponseCallback finished, ResponseCallback cache);
void GetCurrencies(const BaseOptions& options, CacheSearchCriteria hit, ErrorCallback error, ResponseCallback finished,
                   ResponseCallback cache);
void GetInventory(const BaseOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
                  ErrorCallback error, ResponseCallback finished, ResponseCallback cache);
void GetInventoryItems(const BaseOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
                       ErrorCallback error, ResponseCallback finished, ResponseCallback cache);
void GetProducts(const BaseOptions& options, CacheSearchCriteria hit, ErrorCallback error, ResponseCallback finished,
                 ResponseCallback cache);
// The product code is a parameter of its own because plain BaseOptions has no field for it.
// RequestAppStorePurchase takes no such parameter, since AppStorePurchaseOptions carries the code
// itself.
void RequestPurchase(const std::string& productCode, const BaseOptions& options, ErrorCallback error,
                     ResponseCallback finished);
// There is no cache callback here, so the caller can't be handed a cached answer apart from the
// finished one.
void RequestAppStorePurchase(const AppStorePurchaseOptions& options, ErrorCallback error, ResponseCallback finished);
} // namespace Economy

class LootboxPurchaseOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;
};

class LootboxConsumeOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    // A list in spite of the singular name, so one consume call can cover several products.
    // Purchase takes its single code as a parameter instead.
    std::vector<std::string> m_productCode;
    bool m_isReward = false;
};

namespace LootboxRequest {
void Purchase(const LootboxPurchaseOptions& options, const std::string& productCode, ErrorCallback error,
              ResponseCallback finished, ResponseCallback cache);
void Consume(const LootboxConsumeOptions& options, ErrorCallback error, ResponseCallback finished,
             ResponseCallback cache);
} // namespace LootboxRequest

namespace PartialOnlineData {
/// One entry of the economy journal as the back end takes it.
struct Mutation {
    std::int32_t index = 0;
    bool isInventory = false; ///< an inventory mutation; otherwise a bank one
    std::string type;
    std::int32_t amount = 0;
    std::string description;
    std::string objectKey; ///< the item code or the currency code
};

class PartialOnlineDataOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    std::vector<Mutation> m_data;
    // The outer optional separates "no list given" from "a list with nothing in it". Code that
    // reads this has to test the optional before looking at the vector.
    std::optional<std::vector<std::string>> m_returnedTypes;
};
void SendPartialOnlineData(const PartialOnlineDataOptions& options, ErrorCallback error, ResponseCallback finished);
} // namespace PartialOnlineData

namespace ProductRequests {
// Adds no fields and doesn't override UpdateArgs, so only the common arguments are written. It
// still gives this call a type of its own, so a bare BaseOptions can't be passed by mistake.
class GetProductsOptions final : public BaseOptions {};
void GetProducts(const GetProductsOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
                 ErrorCallback error, ResponseCallback finished, ResponseCallback cache);
} // namespace ProductRequests

namespace Subscriptions {
class SubscriptionOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    // The three subscription fields start unset, and the product code isn't among them: Purchase
    // takes it beside the options.
    std::optional<std::string> m_store;
    std::optional<std::string> m_transactionID;
    std::optional<std::string> m_payload;
};
void Purchase(const SubscriptionOptions& options, const std::string& productCode, ErrorCallback error,
              ResponseCallback finished, ResponseCallback cache);
} // namespace Subscriptions

namespace PlayersRequest {
class UsersOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    std::vector<std::string> m_playerIDs;
};

class UpdateOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    // These are plain strings, not optionals, so a field the caller never touched looks the same
    // as one set to empty text.
    std::string m_countryCode, m_facebookAuthCode, m_facebookID, m_facebookBusinessToken, m_name, m_notificationToken,
        m_advertisingID, m_vendorID, m_adjustID;
};

class UpdatePlayerAcquisitionDataOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;
    const std::string& GetPlayerID() const { return m_playerID; }

    std::string m_playerID;
    // Starts as null and stays so until the caller assigns it, so code reading the options must
    // allow for a missing acquisition. Being a unique pointer, it also makes the options
    // impossible to copy.
    std::unique_ptr<Player::Acquisition> m_acquisition;
};

class FBAuthOptions final : public BaseOptions {
public:
    // This type doesn't override UpdateArgs, so calling that adds only the common arguments. Its
    // own fields leave through this separate table, which is returned by value and belongs to the
    // caller.
    ZRCore::Json::Table GeneratePayload() const;

    std::string m_authPlayer, m_facebookID, m_businessToken, m_authToken, m_installID, m_locale, m_gameID,
        m_gameEditionID, m_gameEditionVersion;
};

/// Runs on every successful create-player answer before the caller's callback; false when the answer does not
/// carry a new player, which then fails the request.
using NewUserCreatedCallback = std::function<bool(const Server::ResponseObjectHandler& response)>;
// CreateUser has no parameter for this hook, so it is set here once and shared between
// create-player calls instead of belonging to a single one.
void SetNewUserCreatedServerCallback(NewUserCreatedCallback callback);

// The A/B groups are optional as a whole, so passing no table differs from passing an empty one.
void CreateUser(Server::Server& server, const std::string& locale, ErrorCallback error, ResponseCallback finished,
                ResponseCallback cache, std::optional<ZRCore::Json::Table> clientABGroups);
void GetUsers(Server::Server& server, const std::string& playerId, const UsersOptions& options, ErrorCallback error,
              ResponseCallback finished, ResponseCallback cache);
void UpdateUser(const std::string& playerId, const UpdateOptions& options, ErrorCallback error,
                ResponseCallback finished, ResponseCallback cache);
// The player's id travels inside the options here, whereas UpdateUser takes it as a separate
// parameter.
void UpdatePlayerAcquisitionData(const UpdatePlayerAcquisitionDataOptions& options, ErrorCallback error,
                                 ResponseCallback finished);
void FacebookaAuthenticate(const FBAuthOptions& options, ErrorCallback error, ResponseCallback finished,
                           ResponseCallback cache);
} // namespace PlayersRequest

namespace ServerAnalytics {
class AnalyticsOptions final : public BaseOptions {
public:
    void UpdateArgs(ZRCore::Json::Table& args) const override;

    // Events are generic JSON values, so the compiler doesn't check their shape; whoever fills the
    // list is responsible for it.
    ZRCore::Json::List m_events;
    bool m_forceRecordAnalytics = false;
};
void Send(const AnalyticsOptions& options, ErrorCallback error, ResponseCallback finished);
} // namespace ServerAnalytics

namespace GameSettingsRequest {
// This call and the cross-promotion one take plain BaseOptions, so they carry nothing beyond the
// common arguments.
void RequestGameSettings(const BaseOptions& options, ErrorCallback error, ResponseCallback finished,
                         ResponseCallback cache);
}

namespace CrossPromotionRequest {
void RequestCrossPromotion(const BaseOptions& options, ErrorCallback error, ResponseCallback finished,
                           ResponseCallback cache);
}

/// The device's id as the back end knows it, kept in save data when there is a core section.
std::string DeviceVendorId();

/// The request record every builder starts from, with its method, path and arguments.
Server::Request MakeRequest(std::string method, std::string endpoint, std::optional<std::string> object,
                            std::optional<std::string> action, const BaseOptions& options);
/// Queues through the facade's back-end section with the options' group and cache time and no response time-out.
void AddRequest(Server::Request request, const BaseOptions& options, ErrorCallback error, ResponseCallback finished,
                ResponseCallback cache);

} // namespace ZRServer::Requests
