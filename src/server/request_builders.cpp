#include "server/request_builders.h"

#include "core/facade/core_access.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/utils/vendor_id.h"
#include "engine/scene/world.h"
#include "server/response_object_handler.h"
#include "server/server.h"

namespace ZRServer::Requests {

using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;

namespace {

PlayersRequest::NewUserCreatedCallback s_newUserCreatedServerCallback;
// It calls back into one world's services.
const Engine::WorldReset s_reset([] { s_newUserCreatedServerCallback = nullptr; });

std::string FacadePlayerId()
{
    ZRCore::MorvaServerAccess* access = ZRCore::Umbrella::MorvaServer();
    return access ? access->GetPlayerID() : std::string();
}

void SetIfText(Table& args, const char* key, const std::optional<std::string>& value)
{
    if (value) {
        args.Set(key, *value);
    }
}

} // namespace

std::string DeviceVendorId()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    ZRCore::Utils::VendorID::Storage storage;
    static const ZRCore::SaveData::SaveKey KEY{ZRCore::Utils::VendorID::SAVE_KEY};
    storage.read = [core]() -> std::optional<std::string> {
        if (!core) {
            return std::nullopt;
        }
        const std::string stored = core->GetString(KEY, "");
        return stored.empty() ? std::nullopt : std::optional<std::string>(stored);
    };
    storage.write = [core](const std::string& id) {
        if (core) {
            core->SetString(KEY, id);
        }
    };
    return ZRCore::Utils::VendorID::Get(storage, ZRCore::Utils::VendorID::DeviceUniqueIdentifier());
}

void BaseOptions::UpdateArgs(Table& args) const
{
    args.Set("limit", limit);
    SetIfText(args, "sort_by", sortBy);
    if (hitsSize >= 0) {
        args.Set("hits_size", hitsSize);
    }
    if (orderSize >= 0) {
        args.Set("order_size", orderSize);
    }
    SetIfText(args, "query_text", queryText);
    SetIfText(args, "filter_by", filterBy);
}

Server::Request MakeRequest(std::string method, std::string endpoint, std::optional<std::string> object,
                            std::optional<std::string> action, const BaseOptions& options)
{
    Server::Request request;
    request.method = std::move(method);
    request.endpoint = std::move(endpoint);
    request.uriObject = std::move(object);
    request.action = std::move(action);
    options.UpdateArgs(request.requestData.args);
    return request;
}

void AddRequest(Server::Request request, const BaseOptions& options, ErrorCallback error, ResponseCallback finished,
                ResponseCallback cache)
{
    ZRCore::MorvaServerAccess* access = ZRCore::Umbrella::MorvaServer();
    if (!access) {
        ZRCore::Debugging::Debugger::Error("A back-end request was made before the back-end client started");
        return;
    }
    access->AddRequest(std::move(request), options.requestGroupId.value_or(""), std::move(error), std::move(finished),
                       std::move(cache), options.cacheTimeOut, -1);
}

namespace AdsRequests {
void MopubILDROptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("vendor_id", m_vendorID);
    args.Set("ildr_response", m_impressionData);
    args.Set("device_time_ms", m_deviceTime);
    args.Set("client_unique_id", m_adUniqueID);
}

void MopubILRD(const MopubILDROptions& options, ErrorCallback error, ResponseCallback finished)
{
    Server::Request request = MakeRequest("POST", "mopub-impressions", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), nullptr);
}
} // namespace AdsRequests

namespace GDPR {
void GDPROptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    List list;
    for (const std::unique_ptr<GDPRConsentRecord::Element>& element : m_consentList) {
        if (element) {
            list.emplace_back(element->GenerateHashTable(true));
        }
    }
    args.Set("consent_list", std::move(list));
}

void Update(const GDPROptions& options, ErrorCallback error, ResponseCallback finished, ResponseCallback cache)
{
    Server::Request request = MakeRequest("PUT", "gdpr", std::nullopt, "consent", options);
    request.requiresAuthToken = true;
    request.retryRequestFromDisk = true;
    request.ignoreFrozenRequestsFlag = true;
    BaseOptions queued = options;
    queued.requestGroupId = "";
    queued.cacheTimeOut = 0;
    AddRequest(std::move(request), queued, std::move(error), std::move(finished), std::move(cache));
}
} // namespace GDPR

namespace Economy {
void AppStorePurchaseOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("google_play_receipt", m_receipt);
    args.Set("price_charged", m_priceCharged);
    args.Set("currency_code", m_currencyCode);
    args.Set("is_restore", m_restore);
}

namespace {
void GetCached(const char* endpoint, bool frozenExempt, const BaseOptions& options, CacheSearchCriteria hit,
               std::optional<std::vector<CacheSearchCriteria>> helpers, ErrorCallback error, ResponseCallback finished,
               ResponseCallback cache)
{
    Server::Request request = MakeRequest("GET", endpoint, std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    request.cacheToDisk = true;
    request.ignoreFrozenRequestsFlag = frozenExempt;
    request.hitCacheSearch = std::move(hit);
    request.helperCacheSearch = std::move(helpers);
    AddRequest(std::move(request), options, std::move(error), std::move(finished), std::move(cache));
}
} // namespace

void GetBank(const BaseOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
             ErrorCallback error, ResponseCallback finished, ResponseCallback cache)
{
    GetCached("bank", true, options, std::move(hit), std::move(helpers), std::move(error), std::move(finished),
              std::move(cache));
}

void GetCurrencies(const BaseOptions& options, CacheSearchCriteria hit, ErrorCallback error, ResponseCallback finished,
                   ResponseCallback cache)
{
    GetCached("currencies", false, options, std::move(hit), std::nullopt, std::move(error), std::move(finished),
              std::move(cache));
}

void GetInventory(const BaseOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
                  ErrorCallback error, ResponseCallback finished, ResponseCallback cache)
{
    GetCached("inventory", true, options, std::move(hit), std::move(helpers), std::move(error), std::move(finished),
              std::move(cache));
}

void GetInventoryItems(const BaseOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
                       ErrorCallback error, ResponseCallback finished, ResponseCallback cache)
{
    GetCached("inventory-items", false, options, std::move(hit), std::move(helpers), std::move(error),
              std::move(finished), std::move(cache));
}

void GetProducts(const BaseOptions& options, CacheSearchCriteria hit, ErrorCallback error, ResponseCallback finished,
                 ResponseCallback cache)
{
    GetCached("products", false, options, std::move(hit), std::nullopt, std::move(error), std::move(finished),
              std::move(cache));
}

void RequestPurchase(const std::string& productCode, const BaseOptions& options, ErrorCallback error,
                     ResponseCallback finished)
{
    Server::Request request = MakeRequest("POST", "products", productCode, "purchase", options);
    request.ignoreFrozenRequestsFlag = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), nullptr);
}

void RequestAppStorePurchase(const AppStorePurchaseOptions& options, ErrorCallback error, ResponseCallback finished)
{
    Server::Request request = MakeRequest("POST", "products", options.ProductCode(), "purchase", options);
    request.ignoreFrozenRequestsFlag = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), nullptr);
}
} // namespace Economy

void LootboxPurchaseOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("player_id", FacadePlayerId());
}

void LootboxConsumeOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("player_id", FacadePlayerId());
    args.Set("is_reward_type", m_isReward);
    List operations;
    for (const std::string& code : m_productCode) {
        Operation operation(code, 1);
        operations.emplace_back(operation.GenerateHashTable(false));
    }
    args.Set("operations", std::move(operations));
}

namespace LootboxRequest {
void Purchase(const LootboxPurchaseOptions& options, const std::string& productCode, ErrorCallback error,
              ResponseCallback finished, ResponseCallback cache)
{
    // The product code is one path part of its own, so that it is escaped and cannot change the path.
    Server::Request request = MakeRequest("POST", "products", productCode, "purchase", options);
    request.requiresAuthToken = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), std::move(cache));
}

void Consume(const LootboxConsumeOptions& options, ErrorCallback error, ResponseCallback finished,
             ResponseCallback cache)
{
    Server::Request request = MakeRequest("POST", "inventory/consume", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), std::move(cache));
}
} // namespace LootboxRequest

namespace PartialOnlineData {
void PartialOnlineDataOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    List queue;
    for (const Mutation& mutation : m_data) {
        Table parameters{{"type", mutation.type}, {"amount", mutation.amount}, {"description", mutation.description}};
        parameters.Set(mutation.isInventory ? "item_code" : "currency_code", mutation.objectKey);
        queue.emplace_back(Table{{"mutation_index", mutation.index},
                                 {"object_type", mutation.isInventory ? "base_inventory" : "bank"},
                                 {"parameters", std::move(parameters)}});
    }
    args.Set("queue", std::move(queue));
    if (m_returnedTypes) {
        args.Set("returned_object_types", List(m_returnedTypes->begin(), m_returnedTypes->end()));
    }
}

void SendPartialOnlineData(const PartialOnlineDataOptions& options, ErrorCallback error, ResponseCallback finished)
{
    Server::Request request = MakeRequest("POST", "partial-online-data", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), nullptr);
}
} // namespace PartialOnlineData

namespace ProductRequests {
void GetProducts(const GetProductsOptions& options, CacheSearchCriteria hit, std::vector<CacheSearchCriteria> helpers,
                 ErrorCallback error, ResponseCallback finished, ResponseCallback cache)
{
    Server::Request request = MakeRequest("GET", "products", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    request.cacheToDisk = true;
    request.hitCacheSearch = std::move(hit);
    request.helperCacheSearch = std::move(helpers);
    AddRequest(std::move(request), options, std::move(error), std::move(finished), std::move(cache));
}
} // namespace ProductRequests

namespace Subscriptions {
void SubscriptionOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("store", m_store ? Value(*m_store) : Value());
    args.Set("transaction_id", m_transactionID ? Value(*m_transactionID) : Value());
    args.Set("payload", m_payload ? Value(*m_payload) : Value());
}

void Purchase(const SubscriptionOptions& options, const std::string& productCode, ErrorCallback error,
              ResponseCallback finished, ResponseCallback cache)
{
    Server::Request request = MakeRequest("POST", "subscriptions", productCode, "subscribe", options);
    BaseOptions queued = options;
    queued.requestGroupId = "";
    queued.cacheTimeOut = 0;
    AddRequest(std::move(request), queued, std::move(error), std::move(finished), std::move(cache));
}
} // namespace Subscriptions

namespace PlayersRequest {
void UsersOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("player_ids", List(m_playerIDs.begin(), m_playerIDs.end()));
}

void UpdateOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    for (const auto& [key, value] :
         {std::pair{"country", &m_countryCode}, std::pair{"facebook_auth_code", &m_facebookAuthCode},
          std::pair{"facebook_id", &m_facebookID}, std::pair{"facebook_business_token", &m_facebookBusinessToken},
          std::pair{"name", &m_name}, std::pair{"push_notification_token", &m_notificationToken},
          std::pair{"advertising_id", &m_advertisingID}, std::pair{"vendor_id", &m_vendorID},
          std::pair{"adjust_id", &m_adjustID}}) {
        if (!value->empty()) {
            args.Set(key, *value);
        }
    }
}

void UpdatePlayerAcquisitionDataOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("acquisition", m_acquisition ? Value(m_acquisition->GenerateHashTable(false)) : Value(Table()));
}

Table FBAuthOptions::GeneratePayload() const
{
    return Table{{"auth_player_id", m_authPlayer},
                 {"facebook_id", m_facebookID},
                 {"facebook_business_token", m_businessToken},
                 {"facebook_auth_code", m_authToken},
                 {"install_id", m_installID},
                 {"locale", m_locale},
                 {"game_id", m_gameID},
                 {"game_edition_id", m_gameEditionID},
                 {"game_edition_version", m_gameEditionVersion}};
}

void SetNewUserCreatedServerCallback(NewUserCreatedCallback callback)
{
    s_newUserCreatedServerCallback = std::move(callback);
}

void CreateUser(Server::Server& server, const std::string& locale, ErrorCallback error, ResponseCallback finished,
                ResponseCallback cache, std::optional<Table> clientABGroups)
{
    Server::Request request;
    request.method = "POST";
    request.endpoint = "users";
    request.forceDoRequest = true;
    // The new player's identity must be stored even when the answer freezes requests.
    request.ignoreFrozenRequestsFlag = true;
    Table payload{{"locale", locale}};
    if (clientABGroups) {
        payload.Set("client_ab_groups", *clientABGroups);
    }
    payload.Set("vendor_id", DeviceVendorId());
    request.unAuthPayload = std::move(payload);
    ResponseCallback interrupt = [finished, error](const std::shared_ptr<Server::ResponseObjectHandler>& response) {
        if (s_newUserCreatedServerCallback && response && !s_newUserCreatedServerCallback(*response)) {
            if (error) {
                error(Table{{"code", Server::Server::NO_CODE_RETURNED},
                            {"status", "The answer carries no new player or no creation key"}});
            }
            return;
        }
        if (finished) {
            finished(response);
        }
    };
    server.QueueRequest(std::move(request), "", std::move(error), std::move(interrupt), std::move(cache), 0, -1);
}

void GetUsers(Server::Server& server, const std::string& playerId, const UsersOptions& options, ErrorCallback error,
              ResponseCallback finished, ResponseCallback cache)
{
    Server::Request request = MakeRequest("GET", "users", playerId, std::nullopt, options);
    request.requiresAuthToken = true;
    request.ignoreFrozenRequestsFlag = true;
    server.QueueRequest(std::move(request), options.requestGroupId.value_or(""), std::move(error), std::move(finished),
                        std::move(cache), options.cacheTimeOut, -1);
}

void UpdateUser(const std::string& playerId, const UpdateOptions& options, ErrorCallback error,
                ResponseCallback finished, ResponseCallback cache)
{
    AddRequest(MakeRequest("PUT", "users", playerId, std::nullopt, options), options, std::move(error),
               std::move(finished), std::move(cache));
}

void UpdatePlayerAcquisitionData(const UpdatePlayerAcquisitionDataOptions& options, ErrorCallback error,
                                 ResponseCallback finished)
{
    BaseOptions queued = options;
    queued.cacheTimeOut = 0;
    AddRequest(MakeRequest("PUT", "users", options.GetPlayerID(), std::nullopt, options), queued, std::move(error),
               std::move(finished), nullptr);
}

void FacebookaAuthenticate(const FBAuthOptions& options, ErrorCallback error, ResponseCallback finished,
                           ResponseCallback cache)
{
    Server::Request request = MakeRequest("POST", "users", std::nullopt, "facebook-authenticate", options);
    request.requiresAuthToken = true;
    request.unAuthPayload = options.GeneratePayload();
    BaseOptions queued = options;
    queued.requestGroupId.reset();
    queued.cacheTimeOut = 0;
    AddRequest(std::move(request), queued, std::move(error), std::move(finished), std::move(cache));
}
} // namespace PlayersRequest

namespace ServerAnalytics {
void AnalyticsOptions::UpdateArgs(Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("events", m_events);
    if (m_forceRecordAnalytics) {
        args.Set("force_record_analytics", true);
    }
}

void Send(const AnalyticsOptions& options, ErrorCallback error, ResponseCallback finished)
{
    Server::Request request = MakeRequest("POST", "analytics_events", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    request.retryRequestFromDisk = true;
    request.ignoreFrozenRequestsFlag = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), nullptr);
}
} // namespace ServerAnalytics

namespace GameSettingsRequest {
void RequestGameSettings(const BaseOptions& options, ErrorCallback error, ResponseCallback finished,
                         ResponseCallback cache)
{
    Server::Request request = MakeRequest("GET", "games-settings", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    request.cacheToDisk = true;
    request.cacheObjectIDs = std::vector<std::string>{"settings"};
    AddRequest(std::move(request), options, std::move(error), std::move(finished), std::move(cache));
}
} // namespace GameSettingsRequest

namespace CrossPromotionRequest {
void RequestCrossPromotion(const BaseOptions& options, ErrorCallback error, ResponseCallback finished,
                           ResponseCallback cache)
{
    Server::Request request = MakeRequest("GET", "cross-promotion", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    request.cacheToDisk = true;
    AddRequest(std::move(request), options, std::move(error), std::move(finished), std::move(cache));
}
} // namespace CrossPromotionRequest

} // namespace ZRServer::Requests
