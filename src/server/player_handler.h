#pragma once

#include "server/request_adapters.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRServer::Server {
class Server;
}
namespace ZRServer::ClientAB {
class ClientABTestSystem;
}
namespace ZRMorva {
class MorvaServerManager;
}
namespace ZRCore::Utils {
class DeviceSettingsManager;
}

namespace ZRServer::Player {

/// Makes sure the install has a back-end player: creates one at the first start (with its A/B groups) or fetches
/// the known one, keeps it, keeps its segments from the answers' extra data, and sends the push token and the
/// hashed advertising id when they change.
class PlayerHandler final : public Requests::PlayerServer::IDelegate {
public:
    PlayerHandler();
    ~PlayerHandler() override;

    /// `deviceSettings` is the source of the advertising id; without it none is asked for.
    void Initialise(Server::Server& server, ZRCore::Utils::DeviceSettingsManager* deviceSettings,
                    ClientAB::ClientABTestSystem& clientAB, ZRMorva::MorvaServerManager* plugin);

    /// The stored segment ids, joined with ",".
    std::string GetSegmentId() const;
    /// The player's country; none before a player is known.
    std::optional<std::string> GetCountryCode() const;
    const std::shared_ptr<Requests::Player>& GetPlayer() const { return m_player; }

    void PlayerCreated(std::shared_ptr<Requests::Player> player) override;
    void HandlePlayer(std::shared_ptr<Requests::Player> player, const Requests::Answer& response) override;
    void Error() override {}

    /// The device's advertising id, as the device settings give it.
    void GotAdvertisingIdentifier(const std::string& advertisingId, bool trackingEnabled);
    void GotNotificationToken(const std::string& token);
    /// The tracking prompt was answered: the advertising id is asked for again.
    void HandleIDFAReceived(bool trackingEnabled);
    void UpdatePlayerSegments(const ZRCore::Json::Table& extraData);

private:
    void SetPlayer(std::shared_ptr<Requests::Player> player);
    void OnSplashScreenCompleted(bool comingFromSplash);
    void SendPlayerCreatedEvent(const Requests::Player* player);
    void SendAdvertisingIdEvent(const std::string& hash);
    void RequestAdvertisingId();

    std::unique_ptr<Requests::PlayerServer> m_playerServer;
    std::shared_ptr<Requests::Player> m_player;
    bool m_requestedAdvertisingIDThisBoot = false;
    Server::Server* m_server = nullptr;
    ZRCore::Utils::DeviceSettingsManager* m_deviceSettingsManager = nullptr;
    std::optional<std::vector<std::string>> m_segmentIDs;
    std::string m_segmentId;
    bool m_splashCompleted = false;
    /// A hashed advertising id reported before analytics existed, sent when the splash completes.
    std::optional<std::string> m_pendingAdvertisingIdHash;
    bool m_onPlayerCreated = false;
    ZRMorva::MorvaServerManager* m_serverInterface = nullptr;
    /// The device settings may answer the advertising id after this handler has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRServer::Player
