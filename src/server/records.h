#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace ZRServer::Requests {
class ServerObjectBase;
}

namespace ZRServer::Server {

class ResponseObjectHandler;

using ResponseCallback = std::function<void(const std::shared_ptr<ResponseObjectHandler>& response)>;
using ErrorCallback = std::function<void(const ZRCore::Json::Table& error)>;

/// Where a queue item stands.
enum class QueueStatus : std::int32_t {
    NEW_REQUEST = 0,
    IN_PROGRESS = 1,
    CANCELED = 2,
    TIMEOUT = 3,
    ERROR = 4,
    REPEAT = 5,
    FINISHED = 6,
    REFRESH = 7,
};
const char* QueueStatusName(QueueStatus status);

/// The arguments of one request and when it was made.
struct RequestData {
    RequestData();

    ZRCore::Json::Table args;
    std::int64_t time = 0; ///< epoch ms when the record was made
    std::optional<std::string> uri;
    /// Raw argument text; when set it keys the request and is the body of a non-GET request.
    std::optional<std::string> argsString;

    ZRCore::Json::Table GenerateHashTable() const;
    std::string GetJson() const;
    void FromHashtable(const ZRCore::Json::Table& table);
};

/// Matches cached objects of a class (subclasses too) whose generated values equal the listed ones.
struct CacheSearchCriteria {
    std::type_index type = typeid(void);
    /// Tells whether an object is of the class or derives from it.
    std::function<bool(const Requests::ServerObjectBase&)> matches;
    std::map<std::string, std::string> fieldData;
    bool includeInServerResponse = false;

    template <class T>
    static CacheSearchCriteria For()
    {
        CacheSearchCriteria criteria;
        criteria.type = typeid(T);
        criteria.matches = [](const Requests::ServerObjectBase& object) {
            return dynamic_cast<const T*>(&object) != nullptr;
        };
        return criteria;
    }
};

/// One back-end call, as a builder describes it. The fields marked kept survive a restart for a replayed request.
struct Request {
    std::string method = "GET";             ///< kept
    std::optional<std::string> endpoint;    ///< kept
    std::optional<std::string> uriObject;   ///< kept
    std::optional<std::string> action;      ///< kept
    std::optional<std::string> requestHash; ///< kept
    std::optional<std::string> urlOverride; ///< kept
    std::int64_t utcOffset = 0;             ///< kept
    RequestData requestData;                ///< kept
    bool saveRequestOnExit = false;         ///< kept
    bool forceDoRequest = false;            ///< kept
    bool requiresAuthToken = false;         ///< kept: a replay must still carry its token
    bool ignoreFrozenRequestsFlag = false;  ///< kept: a replay keeps its freeze exemption
    std::optional<ZRCore::Json::Table> unAuthPayload;
    std::optional<std::vector<std::string>> cacheObjectIDs;
    bool requireCacheDependencies = true;
    std::optional<CacheSearchCriteria> hitCacheSearch;
    std::optional<std::vector<CacheSearchCriteria>> helperCacheSearch;
    bool cacheToDisk = false;
    bool doHeadRequest = false;
    std::int64_t cachedTimestamp = 0;
    bool retryRequestFromDisk = false;

    /// The kept fields, as the cache file stores them.
    ZRCore::Json::Table ToStored() const;
    static Request FromStored(const ZRCore::Json::Table& stored);
};

/// One caller of a queued request.
struct QueueCallbacks {
    ResponseCallback finished;
    ErrorCallback error;
    ResponseCallback cache;
    std::string group;
};

/// One entry of the request queue.
class QueueItem {
public:
    std::int64_t creationTimeStamp = 0;
    QueueStatus status = QueueStatus::NEW_REQUEST;
    std::string uri;
    Request request;
    /// A cached object the request replaces; removed from the cache when the answer succeeds.
    std::shared_ptr<Requests::ServerObjectBase> dependantObject;
    float responseTimeout = -1;
    std::int64_t cacheTimeout = 0;
    std::string cacheKey;
    std::int32_t numRetries = 0;
    std::vector<QueueCallbacks> callbacks;
    /// Counts sends, so that a response time-out of an earlier send does not end a later one.
    std::int32_t sendCount = 0;
    /// The access token generation the last send carried (0: none), and whether a refused token has already been
    /// renewed once for this item.
    std::uint64_t tokenGeneration = 0;
    bool tokenRenewed = false;
};

/// The install's back-end identity, kept in the preference store.
class AuthDetails {
public:
    std::string authCreationKey;
    std::string authPlayerId;
    std::string authInstallId;
    std::string authGameEditionId;
    std::string authGameEditionVersion;
    std::string facebookAccessToken;
    std::string authResourceVariant;
    bool freezeRequests = false;

    void LoadFromPlayerPreferences();
    /// Stores the login in the preferences and saves them, waiting for the disk unless `inBackground`; either way a
    /// kill leaves the old file or the new one whole.
    void SaveToPlayerPreferences(bool inBackground = false) const;
    /// The install id: the keyed digest of the seed under the current time.
    void initAuthInstallId(std::int32_t seed);
    /// Stores the player id and creation key of a create-player answer. False, storing nothing, when the answer
    /// lacks either.
    bool SaveAuth(const ResponseObjectHandler& response);
    void Logout();
};

} // namespace ZRServer::Server
