#include "server/player_handler.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/utils/digests.h"
#include "core/utils/text_encoding.h"
#include "server/client_ab.h"
#include "server/morva_server_manager.h"
#include "server/response_object_handler.h"
#include "server/server.h"
#include "server/server_bucket.h"
#include "server/server_events.h"
#include "services/device/app_delegate_loudspeaker.h"
#include "services/device/device_settings.h"

#include <utility>

namespace ZRServer::Player {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::List;
using ZRCore::Json::Table;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

PlayerHandler::PlayerHandler() = default;

PlayerHandler::~PlayerHandler()
{
    ZRCore::Utils::AppDelegateLoudspeaker::RegisteredForRemoteNotifications.Unsubscribe(
        this, &PlayerHandler::GotNotificationToken);
    ZRCore::Utils::DeviceSettings::IDFAReceived.Unsubscribe(this, &PlayerHandler::HandleIDFAReceived);
    Events::ServerEvents::ExtraData.Unsubscribe(this, &PlayerHandler::UpdatePlayerSegments);
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &PlayerHandler::OnSplashScreenCompleted);
}

void PlayerHandler::Initialise(Server::Server& server, ZRCore::Utils::DeviceSettingsManager* deviceSettings,
                               ClientAB::ClientABTestSystem& clientAB, ZRMorva::MorvaServerManager* plugin)
{
    m_server = &server;
    m_deviceSettingsManager = deviceSettings;
    m_serverInterface = plugin;
    m_playerServer = std::make_unique<Requests::PlayerServer>(this);
    ZRCore::Utils::AppDelegateLoudspeaker::RegisteredForRemoteNotifications.Subscribe(
        this, &PlayerHandler::GotNotificationToken);
    ZRCore::Utils::DeviceSettings::IDFAReceived.Subscribe(this, &PlayerHandler::HandleIDFAReceived);
    Events::ServerEvents::ExtraData.Subscribe(this, &PlayerHandler::UpdatePlayerSegments);
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Subscribe(this, &PlayerHandler::OnSplashScreenCompleted);
    const std::string& playerId = server.GetAuthDetails().authPlayerId;
    if (playerId.empty()) {
        m_playerServer->CreatePlayer(server, clientAB.AssignGroups());
    } else {
        m_playerServer->GetPlayer(server, playerId);
    }
}

std::string PlayerHandler::GetSegmentId() const
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core ? core->GetString(Buckets::ServerBucket::GAME_SEGMENT_ID, m_segmentId) : m_segmentId;
}

std::optional<std::string> PlayerHandler::GetCountryCode() const
{
    return m_player ? std::optional<std::string>(m_player->country) : std::nullopt;
}

void PlayerHandler::SetPlayer(std::shared_ptr<Requests::Player> player)
{
    Debugger::Log(std::string("SetPlayer() (player != null): ") + (player ? "True" : "False"), Systems::PLAYER);
    if (!player) {
        return;
    }
    m_player = std::move(player);
    if (!m_requestedAdvertisingIDThisBoot) {
        RequestAdvertisingId();
    }
}

void PlayerHandler::RequestAdvertisingId()
{
    m_requestedAdvertisingIDThisBoot = true;
    if (m_deviceSettingsManager == nullptr) {
        return;
    }
    m_deviceSettingsManager->Settings().RunAdvertisingIdPlugin(
        [this, alive = std::weak_ptr<bool>(m_alive)](const std::string& id, bool trackingEnabled) {
            if (!alive.expired()) {
                GotAdvertisingIdentifier(id, trackingEnabled);
            }
        });
}

void PlayerHandler::HandleIDFAReceived(bool /*trackingEnabled*/)
{
    Debugger::Log("HandleIDFAReceived()", Systems::PLAYER);
    RequestAdvertisingId();
}

void PlayerHandler::PlayerCreated(std::shared_ptr<Requests::Player> player)
{
    if (m_splashCompleted) {
        SendPlayerCreatedEvent(player.get());
    } else {
        m_onPlayerCreated = true;
    }
    SetPlayer(player);
    ZRCore::Events::CoreEvents::SendPlayerCreated();
    if (m_player) {
        Events::ServerEvents::SendNewPlayerEvent(*m_player);
    }
}

void PlayerHandler::HandlePlayer(std::shared_ptr<Requests::Player> player, const Requests::Answer& response)
{
    SetPlayer(player);
    if (m_serverInterface) {
        m_serverInterface->SetConsentRecord(response ? response->GetHelperObject<Requests::GDPRConsentRecord>()
                                                     : nullptr);
    }
    ZRCore::Events::CoreEvents::SendPlayerUpdated();
    if (m_player) {
        Events::ServerEvents::SendGotPlayerEvent(*m_player);
    }
}

void PlayerHandler::OnSplashScreenCompleted(bool /*comingFromSplash*/)
{
    m_splashCompleted = true;
    if (m_onPlayerCreated) {
        m_onPlayerCreated = false;
        SendPlayerCreatedEvent(m_player.get());
    }
    if (m_pendingAdvertisingIdHash) {
        SendAdvertisingIdEvent(*std::exchange(m_pendingAdvertisingIdHash, std::nullopt));
    }
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &PlayerHandler::OnSplashScreenCompleted);
}

void PlayerHandler::SendPlayerCreatedEvent(const Requests::Player* player)
{
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (analytics == nullptr) {
        return;
    }
    const std::vector<std::string>* segments = m_segmentIDs ? &*m_segmentIDs : nullptr;
    ZRAnalytics::Analytics::PlayerCreatedSchema event(player != nullptr ? &player->country : nullptr, segments,
                                                      player != nullptr ? std::optional(player->reinstall)
                                                                        : std::nullopt);
    analytics->AddEvent(&event);
}

void PlayerHandler::SendAdvertisingIdEvent(const std::string& hash)
{
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        ZRAnalytics::Analytics::AdvertisingIDSchema event(hash);
        analytics->AddEvent(&event);
    }
}

void PlayerHandler::GotAdvertisingIdentifier(const std::string& advertisingId, bool /*trackingEnabled*/)
{
    const std::string hash =
        ZRCore::Utils::Encryption::CalculateMD5Hash(ZRCore::Utils::TextEncoding::ToUpper(advertisingId));
    if (m_player) {
        if (m_player->advertisingID == hash) {
            return;
        }
        // An id of zeros and hyphens is what a device reports when tracking is limited: it is not sent.
        if (advertisingId.find_first_not_of("0-") != std::string::npos) {
            m_playerServer->UpdatePlayerAdvertisingID(m_server->GetAuthDetails().authPlayerId, hash);
        }
    }
    if (ZRCore::Umbrella::Analytics() != nullptr || m_splashCompleted) {
        SendAdvertisingIdEvent(hash);
    } else {
        m_pendingAdvertisingIdHash = hash;
    }
}

void PlayerHandler::GotNotificationToken(const std::string& token)
{
    if (m_player && m_player->pushNotificationToken != token) {
        m_playerServer->UpdatePlayerNotificationToken(m_server->GetAuthDetails().authPlayerId, token);
    }
}

void PlayerHandler::UpdatePlayerSegments(const Table& extraData)
{
    const ZRCore::Json::Value* segments = extraData.Find("segment_ids");
    if (!segments) {
        return;
    }
    m_segmentIDs.reset();
    m_segmentId.clear();
    if (const List* list = segments->As<List>()) {
        std::vector<std::string> ids;
        for (const ZRCore::Json::Value& id : *list) {
            // A segment id that is no text counts as absent.
            if (const std::string* text = id.As<std::string>()) {
                ids.push_back(*text);
            }
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            m_segmentId += (i == 0 ? "" : ",") + ids[i];
        }
        m_segmentIDs = std::move(ids);
    }
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetString(Buckets::ServerBucket::GAME_SEGMENT_ID, m_segmentId);
    }
}

} // namespace ZRServer::Player
