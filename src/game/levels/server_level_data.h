#pragma once

#include "server/level_requests.h"

#include <memory>

namespace Game {

class LevelManager;

/// Fetches the back end's level order for the level manager: when the manager starts and again for each new player.
/// A cached answer and the fresh one both rebuild the catalogue; a failure leaves it as it was.
class ServerLevelData final : public GameRequests::LevelServer::IDelegate,
                              public std::enable_shared_from_this<ServerLevelData> {
public:
    explicit ServerLevelData(LevelManager& manager);
    ~ServerLevelData() override;
    ServerLevelData(const ServerLevelData&) = delete;
    ServerLevelData& operator=(const ServerLevelData&) = delete;

    void FetchLevels();
    void GetLevelsSuccess(const ZRServer::Requests::Answer& response) override;
    void GetLevelsFail(const ZRCore::Json::Table& /*error*/) override {}

private:
    LevelManager& m_manager;
    /// The adapter of the latest fetch.
    std::unique_ptr<GameRequests::LevelServer> m_levelServer;
};

} // namespace Game
