/*
 * Maps the level catalogue's JSON to objects and fetches it through the shared request queue.
 * LevelServer::GetLevels sets the options and the callbacks, then LevelRequest::GetLevels builds
 * the GET request and queues it. The types need RegisterLevelTypes to tie them to their names, and
 * the same two types are named in the cache searches.
 */
#include "server/level_requests.h"

#include "core/json/json.h"
#include "engine/base/log.h"
#include "server/server.h"

namespace GameRequests {

using ZRServer::Requests::Answer;
using ZRServer::Server::CacheSearchCriteria;

void Level::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &Level::name);
    AddMapping("level_type", &Level::level_type);
    AddMapping("category_id", &Level::category_id);
    AddMapping("client_id", &Level::client_id);
    AddMapping("difficulty_order", &Level::difficulty_order);
}

void LevelOrder::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("ordered_level_ids", &LevelOrder::orderedLevelIDs);
}

void RegisterLevelTypes()
{
    ZRServer::Server::Server::RegisterProjectServerObject<Level>("quillo_level");
    ZRServer::Server::Server::RegisterProjectServerObject<LevelOrder>("level_order");
}

void LevelRequest::GetLevels(const ZRServer::Requests::BaseOptions& options, CacheSearchCriteria hit,
                             std::vector<CacheSearchCriteria> helpers, ZRServer::Server::ErrorCallback error,
                             ZRServer::Server::ResponseCallback finished, ZRServer::Server::ResponseCallback cache)
{
    // The cache fields are filled in before AddRequest, which takes the request by move; nothing
    // may be set on it afterwards.
    ZRServer::Server::Request request =
        ZRServer::Requests::MakeRequest("GET", "quillo/levels", std::nullopt, std::nullopt, options);
    request.cacheToDisk = true;
    request.hitCacheSearch = std::move(hit);
    request.helperCacheSearch = std::move(helpers);
    ZRServer::Requests::AddRequest(std::move(request), options, std::move(error), std::move(finished),
                                   std::move(cache));
}

LevelServer::LevelServer(IDelegate* delegate) : BaseServer("GameRequests.LevelServer"), m_delegate(delegate) {}

// m_weak records which constructor ran, so GetLevels can tell a handle whose delegate has gone
// from a delegate given by address.
LevelServer::LevelServer(std::weak_ptr<IDelegate> delegate)
    : BaseServer("GameRequests.LevelServer"), m_weakDelegate(std::move(delegate)), m_weak(true)
{
}

void LevelServer::GetLevels()
{
    ZRServer::Requests::BaseOptions options;
    options.cacheTimeOut = CACHE_TIME;
    options.requestGroupId = m_requestGroupId;
    // Captures copies of the delegate fields and not this, so the answers do not depend on the
    // LevelServer still existing. A locked weak handle keeps the delegate alive until
    // GetLevelsSuccess returns.
    const auto arrived = [delegate = m_delegate, weak = m_weakDelegate, isWeak = m_weak](const Answer& response) {
        if (isWeak) {
            if (const std::shared_ptr<IDelegate> held = weak.lock()) {
                held->GetLevelsSuccess(response);
            }
        } else if (delegate) {
            delegate->GetLevelsSuccess(response);
        }
    };
    // The same function serves as finished and cache callback, so a delegate must be ready to
    // receive the catalogue more than once.
    LevelRequest::GetLevels(
        options, CacheSearchCriteria::For<Level>(), {CacheSearchCriteria::For<LevelOrder>()},
        [](const ZRCore::Json::Table& error) {
            Engine::Log::Error("The level catalogue request failed: " + JSON::JsonEncode(error).value_or("{}"));
        },
        arrived, arrived);
}

} // namespace GameRequests
