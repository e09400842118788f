#pragma once

#include "core/server_object/server_object_base.h"
#include "server/request_adapters.h"
#include "server/request_builders.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The level catalogue: the ordered level ids and, for each level, its packaged case and difficulty.
namespace GameRequests {

class Level final : public ZRServer::Requests::ServerObjectDocument {
public:
    std::string name;
    std::string level_type;
    std::string category_id;
    /// The game's own level id: the name of the level's packaged content.
    std::string client_id;
    std::int32_t difficulty_order = 0;

protected:
    void AddMappings() override;
};

class LevelOrder final : public ZRServer::Requests::ServerObjectDocument {
public:
    /// Object ids of the level hits, in play order.
    std::optional<std::vector<std::string>> orderedLevelIDs;

protected:
    void AddMappings() override;
};

/// Registers "quillo_level" and "level_order"; a second call changes nothing.
void RegisterLevelTypes();

namespace LevelRequest {
void GetLevels(const ZRServer::Requests::BaseOptions& options, ZRServer::Server::CacheSearchCriteria hit,
               std::vector<ZRServer::Server::CacheSearchCriteria> helpers, ZRServer::Server::ErrorCallback error,
               ZRServer::Server::ResponseCallback finished, ZRServer::Server::ResponseCallback cache);
}

/// Fetches the catalogue once; the cached copy and the fresh answer both reach GetLevelsSuccess. A failure is only
/// logged. A delegate given by address must outlive the answers; one given as a weak handle hears nothing once it
/// has gone.
class LevelServer final : public ZRServer::Requests::BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetLevelsSuccess(const ZRServer::Requests::Answer& response) = 0;
        virtual void GetLevelsFail(const ZRCore::Json::Table& error) = 0;
    };

    static constexpr std::int32_t CACHE_TIME = 5000;

    explicit LevelServer(IDelegate* delegate);
    explicit LevelServer(std::weak_ptr<IDelegate> delegate);
    void GetLevels();

private:
    IDelegate* m_delegate = nullptr;
    std::weak_ptr<IDelegate> m_weakDelegate;
    bool m_weak = false;
};

} // namespace GameRequests
