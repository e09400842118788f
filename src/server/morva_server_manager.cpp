/*
 * Starts the back-end client and its helpers, and answers the core's questions from them.
 * Initialise builds the parts in order and opens the facade section, and the destructor closes
 * that section before the parts go. Until Initialise has run, the id getters return empty strings,
 * and pause, quit and consent updates do nothing. The field readers at the top load the A/B tests
 * that Describe binds to the component.
 */
#include "server/morva_server_manager.h"

#include "core/facade/gdpr_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/scene/field_readers.h"
#include "server/object_types.h"
#include "server/player_handler.h"
#include "server/request_adapters.h"
#include "server/server.h"
#include "server/server_bucket.h"

#include <nlohmann/json.hpp>

namespace Engine {

/// {"clientID", "weight"}.
template <>
struct FieldReader<ZRServer::ClientAB::ClientABTestGroup> {
    // This specialisation has to stand before the reader of ClientABTest, which reads a vector of
    // groups and so needs it declared by then.
    static void Read(const Json& json, ZRServer::ClientAB::ClientABTestGroup& value, LoadContext& context)
    {
        if (!json.is_object()) {
            context.Fail("a client A/B group is {\"clientID\", \"weight\"}");
        }
        // A missing key takes the default given here, so {"clientID": "a"} loads with weight 0.
        // value() works on JSON objects only, hence the shape test above.
        value.clientID = json.value("clientID", "");
        value.weight = json.value("weight", 0.0f);
    }
};

/// {"assignPlayers", "quentarID", "groups"}; new installs are assigned unless "assignPlayers" is false.
template <>
struct FieldReader<ZRServer::ClientAB::ClientABTest> {
    static void Read(const Json& json, ZRServer::ClientAB::ClientABTest& value, LoadContext& context)
    {
        if (!json.is_object()) {
            context.Fail("a client A/B test is {\"assignPlayers\", \"quentarID\", \"groups\"}");
        }
        value.assignPlayers = json.value("assignPlayers", true);
        value.quentarID = json.value("quentarID", "");
        // Without "groups" the list stays as it was. The place is pushed around the nested read so
        // that a failure inside it is reported under "groups"; each push needs its pop.
        if (const auto groups = json.find("groups"); groups != json.end()) {
            context.PushPlace("groups");
            FieldReader<std::vector<ZRServer::ClientAB::ClientABTestGroup>>::Read(*groups, value.groups, context);
            context.PopPlace();
        }
    }
};

} // namespace Engine

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

// The last binding goes through m_clientAB to its clientABTests member, so the scene data holds
// the list of tests directly under "m_clientAB".
void MorvaServerManager::Describe(Engine::Schema<MorvaServerManager>& schema)
{
    ServerInterface::DescribeBase(schema);
    schema.Field("m_prefabForceUpgradePopUp", &MorvaServerManager::m_prefabForceUpgradePopUp)
        .Field("m_overwriteGameIdOnUpdate", &MorvaServerManager::m_overwriteGameIdOnUpdate)
        .Field("m_clientAB", &MorvaServerManager::m_clientAB,
               &ZRServer::ClientAB::ClientABTestScriptable::clientABTests);
}

MorvaServerManager::MorvaServerManager() = default;
MorvaServerManager::~MorvaServerManager()
{
    // The facade section refers to the server, the A/B system and the player handler, so it is
    // closed while they still exist. The members then go in reverse order of declaration: the
    // player handler before the server, and the server before the A/B system.
    if (m_server) {
        ZRCore::Umbrella::CloseServerUmbrella(*m_server);
    }
}

std::string MorvaServerManager::GetPlayerID()
{
    return m_server ? m_server->GetAuthDetails().authPlayerId : std::string();
}

std::string MorvaServerManager::GetGameSegmentId()
{
    return m_playerHandler ? m_playerHandler->GetSegmentId() : std::string();
}

std::string MorvaServerManager::GetInstallID()
{
    return m_server ? m_server->GetAuthDetails().authInstallId : std::string();
}

std::string MorvaServerManager::GetPlatformID()
{
    return m_server ? m_server->GetAuthDetails().authGameEditionId : std::string();
}

std::string MorvaServerManager::GetPlayerGeoLocation()
{
    return m_playerHandler ? m_playerHandler->GetCountryCode().value_or("") : std::string();
}

bool MorvaServerManager::GetIsLiveEnvironment()
{
    return m_server && m_server->IsCurrentEnvironmentLive();
}

bool MorvaServerManager::HasPlayer()
{
    return !GetPlayerID().empty();
}

// Builds new buckets at each call and passes their ownership to the caller. It uses none of the
// members, so it also works before Initialise.
ZRCore::SaveData::SaveDataManager::BucketList MorvaServerManager::GetServerBuckets()
{
    using namespace ZRCore::SaveData;
    SaveDataManager::BucketList buckets;
    buckets.push_back(std::make_unique<ZRServer::Buckets::ServerBucket>());
    buckets.push_back(std::make_unique<BucketClientAB>());
    buckets.push_back(std::make_unique<BucketCrossPromotion>());
    buckets.push_back(std::make_unique<BucketProducts>());
    buckets.push_back(std::make_unique<BucketSubscription>());
    buckets.push_back(std::make_unique<BucketSpecialOffer>());
    return buckets;
}

void MorvaServerManager::Initialise(ZRCore::ServerInterface& /*serverInterface*/,
                                    ZRCore::Utils::DeviceSettingsManager* deviceSettings)
{
    // m_server marks the work as done; a second call would otherwise replace objects to which the
    // facade and the player handler hold references.
    if (m_server) {
        return;
    }
    m_clientABTestSystem = std::make_unique<ZRServer::ClientAB::ClientABTestSystem>();
    // The A/B system is given the address of a member, which stays valid because that member is
    // declared earlier and outlives it.
    m_clientABTestSystem->Initialise(&m_clientAB);
    m_server = std::make_unique<ZRServer::Server::Server>();
    m_server->Initialise(this);
    m_server->TryInitialiseForceABSystem();
    m_playerHandler = std::make_unique<ZRServer::Player::PlayerHandler>();
    // The section is open before any answer can arrive; the player's own requests go to the client directly.
    ZRCore::Umbrella::InitialiseServerUmbrella(*m_server, *m_clientABTestSystem, m_playerHandler.get());
    m_playerHandler->Initialise(*m_server, deviceSettings, *m_clientABTestSystem, this);
    m_gdprServer = std::make_unique<ZRServer::Requests::GDPRServer>();
}

void MorvaServerManager::DoOnApplicationPause(bool isPaused)
{
    if (m_server) {
        m_server->DoOnApplicationPause(isPaused);
    }
}

void MorvaServerManager::DoOnApplicationQuit()
{
    if (m_server) {
        m_server->DoOnApplicationQuit();
    }
}

// A null record is allowed and clears the old one; UpdateGDPRConsentRecord then finds no match and
// sends each update.
void MorvaServerManager::SetConsentRecord(std::shared_ptr<ZRServer::Requests::GDPRConsentRecord> record)
{
    m_gdprRecord = std::move(record);
}

// Compares the device's choice with the back end's record and sends it only where it differs and
// is newer. With a "consented" element of device time 100, a refusal stamped 200 is sent; had the
// element's time been 300, nothing would be sent. A consent the record does not list is sent
// without either test.
void MorvaServerManager::UpdateGDPRConsentRecord(const std::string& consentId, bool agreed, std::int64_t timeStamp)
{
    if (!m_gdprServer) {
        return;
    }
    bool matched = false;
    if (m_gdprRecord && m_gdprRecord->consents) {
        // Starts as false, so a first match whose status is none of the three known ones counts as
        // not agreed.
        bool serverView = false;
        for (const auto& element : *m_gdprRecord->consents) {
            if (!element || element->consentID != consentId) {
                continue;
            }
            matched = true;
            if (element->status == CONSENTED) {
                serverView = true;
            } else if (element->status == REFUSED) {
                serverView = false;
            } else if (element->status == ADMIN_REVOKED) {
                // The back end withdrew the consent: the device forgets it too.
                Debugger::Log("Consent " + consentId + " was revoked by the back end", Systems::GDPR);
                if (ZRCore::GDPRAccess* gdpr = ZRCore::Umbrella::GDPR()) {
                    gdpr->RevokeConsent(consentId);
                }
                // Both values become false, so the test below finds no difference and the
                // revocation is not answered with an update.
                agreed = false;
                serverView = false;
            }
            if (serverView != agreed && element->deviceTime < timeStamp) {
                m_gdprServer->UpdateGDPRAgreed(consentId, agreed, timeStamp);
            }
        }
    }
    if (!matched) {
        m_gdprServer->UpdateGDPRAgreed(consentId, agreed, timeStamp);
    }
}

void MorvaServerManager::ShowForceUpgradePopUp()
{
    // Set before the early return, so ForceUpgradeRequested also tells of a refusal for which no
    // pop-up could be shown.
    m_forceUpgradeRequested = true;
    Debugger::Error("The back end asks for a newer version of the game");
    if (m_forceUpgradePopUp || m_prefabForceUpgradePopUp.empty()) {
        return;
    }
    m_forceUpgradePopUp =
        ZRCore::UI::PopUpBase::ShowPopup<ZRServer::UI::PopupForceUpgrade>(m_prefabForceUpgradePopUp, {});
    // After a failure the handle stays empty, so the next refusal tries to show the pop-up again.
    if (!m_forceUpgradePopUp) {
        Debugger::Error("The forced-update pop-up could not be shown: " + m_prefabForceUpgradePopUp);
    }
}

} // namespace ZRMorva
