#pragma once

#include "core/plugins/server_interface.h"
#include "engine/scene/schema.h"
#include "server/client_ab.h"
#include "server/popup_force_upgrade.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZRServer {
namespace Server {
class Server;
}
namespace Player {
class PlayerHandler;
}
namespace Requests {
class GDPRServer;
class GDPRConsentRecord;
} // namespace Requests
} // namespace ZRServer

namespace ZRMorva {

/// The game-services back end as a plug-in of the core: a component on the boot object that starts the back-end
/// client, the A/B system and the player handler, opens the facade's back-end section, brings the back end's save
/// buckets, answers the player's ids, reconciles consent records and passes pause and quit on.
class MorvaServerManager final : public ZRCore::ServerInterface, public ZRCore::IServer {
public:
    static constexpr const char* CONSENTED = "consented";
    static constexpr const char* REFUSED = "refused";
    static constexpr const char* ADMIN_REVOKED = "admin_revoked";

    static void Describe(Engine::Schema<MorvaServerManager>& schema);

    MorvaServerManager();
    ~MorvaServerManager() override;

    ZRCore::IServer& GetServer() override { return *this; }
    std::string GetPlayerID() override;
    std::string GetGameSegmentId() override;
    std::string GetInstallID() override;
    std::string GetPlatformID() override;
    std::string GetPlayerGeoLocation() override;
    bool GetIsLiveEnvironment() override;
    bool HasPlayer() override;
    void UpdateGDPRConsentRecord(const std::string& consentId, bool agreed, std::int64_t timeStamp) override;
    ZRCore::SaveData::SaveDataManager::BucketList GetServerBuckets() override;

    void Initialise(ZRCore::ServerInterface& serverInterface,
                    ZRCore::Utils::DeviceSettingsManager* deviceSettings) override;
    void DoOnApplicationPause(bool isPaused) override;
    void DoOnApplicationQuit() override;

    /// Registers the plug-in's own object types; it has none.
    void RegisterServerObjects() {}
    bool OverwriteGameIdOnUpdate() const { return m_overwriteGameIdOnUpdate; }
    const std::string& GetForceUpgradePopUp() const { return m_prefabForceUpgradePopUp; }
    ZRServer::ClientAB::ClientABTestScriptable& GetClientAB() { return m_clientAB; }
    void SetConsentRecord(std::shared_ptr<ZRServer::Requests::GDPRConsentRecord> record);
    /// Asks the player to update the app: the back end refuses this version. One pop-up stands however many refusals
    /// come.
    void ShowForceUpgradePopUp();
    bool ForceUpgradeRequested() const { return m_forceUpgradeRequested; }

    ZRServer::Server::Server* GetServerClient() const { return m_server.get(); }
    ZRServer::Player::PlayerHandler* GetPlayerHandler() const { return m_playerHandler.get(); }

private:
    std::string m_prefabForceUpgradePopUp = "PopUps/PopUp-ForceUpgrade";
    bool m_overwriteGameIdOnUpdate = false;
    ZRServer::ClientAB::ClientABTestScriptable m_clientAB;
    std::unique_ptr<ZRServer::ClientAB::ClientABTestSystem> m_clientABTestSystem;
    std::unique_ptr<ZRServer::Server::Server> m_server;
    std::unique_ptr<ZRServer::Player::PlayerHandler> m_playerHandler;
    std::unique_ptr<ZRServer::Requests::GDPRServer> m_gdprServer;
    std::shared_ptr<ZRServer::Requests::GDPRConsentRecord> m_gdprRecord;
    bool m_forceUpgradeRequested = false;
    Engine::Ref<ZRServer::UI::PopupForceUpgrade> m_forceUpgradePopUp;
};

} // namespace ZRMorva
