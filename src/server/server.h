#pragma once

#include "core/json/value.h"
#include "core/server_object/server_object_registry.h"
#include "engine/tasks/task.h"
#include "server/auth_token_manager.h"
#include "server/records.h"
#include "server/server_cache.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HTTP {
class Request;
}

namespace ZRServer::Requests {
class Player;
}

namespace ZRMorva {
class MorvaServerManager;
}

namespace ZRServer::Server {

/// The one object through which the game talks to the game-services back end: it keys, signs, queues, sends and
/// caches every request, keeps the install's identity and access tokens, and hands every answer to its callers on
/// the main thread. Answers are decoded on worker threads.
class Server {
public:
    enum class ServerEnviromentID : std::int32_t { UNKNOWN = 0, STAGING = 1, UAT = 2, LIVE = 3, NUM = 4 };

    static constexpr int NO_CODE_RETURNED = -1;
    static constexpr int NOTHING = 0;
    static constexpr int REQUEST_SUCCESS = 200;
    static constexpr int CREATE_SUCCESS = 201;
    static constexpr int PROCESSING = 202;
    static constexpr int UPDATE_SUCCESS = 203;
    static constexpr int AUTH_SUCCESS = 205;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int FORBIDDEN = 403;
    static constexpr int NOT_FOUND = 404;
    static constexpr int CONFLICT = 409;
    static constexpr int LIVE_REDIRECT_ERROR = 421;
    static constexpr int LOCKED = 423;
    static constexpr int FAILED_DEPENDENCY = 424;
    static constexpr int VERSION_ERROR = 426;
    static constexpr int SOFT_SERVER_MAINTENANCE = 428;
    static constexpr int MAINTENANCE_ERROR = 503;
    static constexpr int MAX_RETRIES = 2;
    static constexpr int REQUEST_TIMEOUT = -100;
    static constexpr int NETWORK_LOSS = -101;
    static constexpr double QUEUE_REFRESH_TIME = 0.5;
    /// The pause after a "processing" answer, in real seconds.
    static constexpr double PROCESSING_COOL_DOWN = 30.0;
    static constexpr const char* INSTALLED_ON_VERSION_KEY = "installed_on_version_key";
    static constexpr const char* ENVIRONMENT_KEY = "currentServerEnviroment";

    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Starts the client: identity, tokens, object types, the ticker, the version check and the cache. The plug-in
    /// may be none.
    void Initialise(ZRMorva::MorvaServerManager* plugin);

    /// Queues one request (or answers it from the cache) and gives its queue key.
    std::string QueueRequest(Request request, std::string group, ErrorCallback error, ResponseCallback finished,
                             ResponseCallback cache, std::int64_t cacheTime, float responseTimeout);
    void CheckQueue();
    void FlushQueue() { CheckQueue(); }

    std::int64_t GetServerAdjustedEpochTimeMills() const;
    std::int64_t GetUTCOffset() const { return m_lastServerTimeOffset; }
    bool IsCurrentEnvironmentLive() const { return m_currentEnviroment == ServerEnviromentID::LIVE; }
    ServerEnviromentID GetEnvironment() const { return m_currentEnviroment; }
    bool GetRequestsFrozen() const { return m_authDetails.freezeRequests; }
    AuthDetails& GetAuthDetails() { return m_authDetails; }
    const AuthDetails& GetAuthPlayer() const { return m_authDetails; }
    bool IsNewVersion() const { return m_isNewVersion; }
    bool IsNewInstallation() const { return m_isNewInstallation; }
    bool IsQueuePaused() const { return m_queuePaused; }
    const std::string& GetBaseURI() const { return m_baseURI; }
    void SetBaseURI(std::string uri) { m_baseURI = std::move(uri); }
    const std::map<std::string, std::shared_ptr<QueueItem>>& GetRequestQueue() const { return m_requestQueue; }
    ServerCache& GetServerCache() { return *m_serverCache; }
    Authentication::AuthTokenManager& GetAuthTokenManager() { return *m_authTokenManager; }

    void WriteOutCache(bool threaded) { m_serverCache->WriteOutSerializeCache(threaded); }
    void WriteOutCacheSoon() { m_serverCache->WriteOutSerializeCacheSoon(); }
    /// The cached object after completing its pending parse; none when absent.
    std::shared_ptr<Requests::ServerObjectBase> GetObjectFromCache(const std::string& objectId);
    template <class T>
    std::shared_ptr<T> GetObjectFromCache(const std::string& objectId)
    {
        return std::dynamic_pointer_cast<T>(GetObjectFromCache(objectId));
    }
    template <class T>
    std::shared_ptr<T> CreateServerObject()
    {
        return m_serverCache->CreateServerObject<T>();
    }
    void RemoveServerObject(const std::string& objectId) { m_serverCache->RemoveObject(objectId); }
    void SetCacheItemImportant(const std::string& objectId, bool flag)
    {
        m_serverCache->SetCacheItemImportant(objectId, flag);
    }
    void ClearCache() { m_serverCache->Clear(); }
    void NukeLocalCache() { m_serverCache->NukeLocalCache(); }

    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit();
    void OnPlayerConnected(const Requests::Player& player);
    /// Stores the identity of a freshly created player; false when the answer lacks the player or its key.
    bool SaveNewPlayerCreatedAuthDetails(const ResponseObjectHandler& response);
    static bool IsMorvaRequest(const Request& request) { return !request.urlOverride.has_value(); }
    /// The base URL, then each path part percent-encoded; none when a part is a dot segment or holds a line break.
    std::optional<std::string> CreateAuthURLPrefix(const std::optional<std::string>& endpoint,
                                                   const std::optional<std::string>& object,
                                                   const std::optional<std::string>& action) const;
    /// Registers a class of the game's own under its object type name, as the client does its own types.
    template <class T>
    static void RegisterProjectServerObject(std::string objectType)
    {
        ServerObjectFactory::RegisterType<T>(std::move(objectType));
    }
    void TryInitialiseForceABSystem() {}
    bool IsForceABTestMode() const { return false; }

    static bool CheckStatusCodeSuccess(int code);
    /// A URL with its credentials (signature, token, creation key, receipts) masked, for the log.
    static std::string RedactForLog(std::string_view text);

private:
    void SetURLForEnviroment();
    std::string CreateQueueKey(const QueueItem& item) const;
    ZRCore::Json::Table CreateAuthPayload(Request& request, const std::string& uri);
    static std::string SerializePayload(const ZRCore::Json::Table& payload);
    void AuthRequest(const std::shared_ptr<QueueItem>& item);
    static Engine::Task Ticker(Server* self);
    static Engine::Task ProcessResponseRecieved(Server* self, std::shared_ptr<HTTP::Request> http,
                                                std::shared_ptr<QueueItem> item, std::shared_ptr<bool> done);
    static Engine::Task CoolDown(Server* self);
    /// The wait for a decode on the shared worker threads.
    static Engine::WaitAwaiter DecodeOnWorker(std::shared_ptr<std::string> text,
                                              std::shared_ptr<ZRCore::Json::Value> result, std::shared_ptr<bool> ok);
    static Engine::Task TimeoutRequest(Server* self, std::shared_ptr<QueueItem> item, int send);
    bool CheckServerKnownErrors(HTTP::Request& http, const std::shared_ptr<QueueItem>& item);
    void PauseQueue();
    void UnPauseQueue();
    void ProcessProcessing();
    void ProcessRedirect();
    void ProcessUpdateAvailable();
    void RetryQueueItem(const std::shared_ptr<QueueItem>& item, bool forced);
    void QueueItemError(const std::shared_ptr<QueueItem>& item, ZRCore::Json::Table error);
    /// Takes the answer's resources over: their objects are made from them without a copy.
    void Succeed(const std::shared_ptr<QueueItem>& item, ZRCore::Json::Table resources);
    /// Settles an answer from outside the back end by its HTTP status alone.
    void SettlePlain(const std::shared_ptr<QueueItem>& item, int httpStatus);
    /// Settles a decoded back-end answer: its status, resources and server time, or the failure they show. A
    /// successful answer's resources are moved out.
    void Settle(const std::shared_ptr<QueueItem>& item, ZRCore::Json::Table& answer, int httpStatus,
                const std::string& httpMessage);
    void LoadVersionAndCache();

    std::vector<std::string> m_objectTypesToKeepInCache;
    std::map<std::string, std::shared_ptr<QueueItem>> m_requestQueue;
    bool m_queueActive = false;
    std::string m_baseURI;
    std::unique_ptr<ServerCache> m_serverCache;
    bool m_hasInternet = true;
    bool m_queuePaused = false;
    std::int64_t m_lastServerTimeOffset = 0;
    bool m_isNewVersion = false;
    bool m_isNewInstallation = false;
    ServerEnviromentID m_currentEnviroment = ServerEnviromentID::LIVE;
    AuthDetails m_authDetails;
    std::unique_ptr<Authentication::AuthTokenManager> m_authTokenManager;
    ZRMorva::MorvaServerManager* m_serverInterface = nullptr;
    std::vector<Engine::TaskHandle> m_tasks;
    Engine::TaskHandle m_ticker;
};

} // namespace ZRServer::Server
