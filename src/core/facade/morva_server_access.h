#pragma once

#include "server/records.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace ZRServer {
namespace Server {
class Server;
}
namespace ClientAB {
class ClientABTestSystem;
}
namespace Player {
class PlayerHandler;
}
} // namespace ZRServer

namespace ZRCore {

/// The facade's back-end section: queues requests and answers the identity, clock and A/B questions of the back-end
/// client. The client and the A/B system are always there; the player handler may be none.
class MorvaServerAccess final {
public:
    MorvaServerAccess(ZRServer::Server::Server& server, ZRServer::ClientAB::ClientABTestSystem& clientAB,
                      ZRServer::Player::PlayerHandler* playerHandler);

    std::string AddRequest(ZRServer::Server::Request request, std::string group, ZRServer::Server::ErrorCallback error,
                           ZRServer::Server::ResponseCallback finished, ZRServer::Server::ResponseCallback cache,
                           std::int64_t cacheTimeout, float responseTimeout);
    void WriteOutCache();
    bool GetHasAuthPlayer() const;
    std::string GetPlayerID() const;
    std::string GetInstallID() const;
    std::string GetPlatformID() const;
    std::string GetGameSegmentId() const;
    std::string GetPlayerCountryCode() const;
    bool GetIsLiveEnvironment() const;
    std::int64_t GetServerAdjustedEpochTimeMills() const;
    /// The server-adjusted clock as a UTC time point.
    std::chrono::system_clock::time_point GetServerAdjustedEpochDateTime() const;
    std::string GetClientABGroupIDFromTestID(const std::string& testId) const;
    bool IsNewVersion() const;

    ZRServer::Server::Server& GetServer() const { return m_server; }
    bool HasPlayerHandler() const { return m_playerHandler != nullptr; }

private:
    ZRServer::Server::Server& m_server;
    ZRServer::ClientAB::ClientABTestSystem& m_clientABTestSystem;
    ZRServer::Player::PlayerHandler* m_playerHandler;
};

} // namespace ZRCore
