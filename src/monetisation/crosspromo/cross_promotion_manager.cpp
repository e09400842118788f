/*
 * Asks the back end for the promotion catalogue and sorts the ads it returns into locations by
 * name. Requests go out from Initialise and again for a new player, and both fresh and cached
 * answers end in HandleCrossPromotionResponse. Answers come through a relay that outlives the
 * manager, so a late one finds no manager and is ignored. Each answer empties the known locations,
 * refills those it names and initialises them last.
 */
#include "monetisation/crosspromo/cross_promotion_manager.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "server/object_types.h"
#include "server/response_object_handler.h"
#include "server/server_events.h"
#include "settings/morva_game_settings.h"

#include <algorithm>

namespace ZRCrossPromotion::CrossPromotion {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRServer::Events::ServerEvents;

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::CROSS_PROMOTION);
}

} // namespace

/// Passes the back end's answers on while the manager lives. Relays are kept for the whole run, because a request
/// holds its delegate until it is answered.
struct CrossPromotionManager::Relay final : ZRServer::Requests::CrossPromotionServer::IDelegate {
    // Set while the manager lives and cleared by its destructor; every callback tests it first.
    CrossPromotionManager* manager = nullptr;

    void GetCrossPromotionSuccess(const ZRServer::Requests::Answer& response) override
    {
        if (manager != nullptr) {
            manager->GetCrossPromotionSuccess(response);
        }
    }
    void GetCrossPromotionCache(const ZRServer::Requests::Answer& response) override
    {
        if (manager != nullptr) {
            manager->GetCrossPromotionCache(response);
        }
    }
    void GetCrossPromotionFailed() override
    {
        if (manager != nullptr) {
            manager->GetCrossPromotionFailed();
        }
    }
};

namespace {
std::vector<std::unique_ptr<ZRServer::Requests::CrossPromotionServer::IDelegate>> s_relays;
}

// The list owns the relay and the manager keeps a plain pointer to it. Growing the list moves only
// the owning pointers, so the relay's address holds.
CrossPromotionManager::CrossPromotionManager()
{
    auto relay = std::make_unique<Relay>();
    relay->manager = this;
    m_relay = relay.get();
    s_relays.push_back(std::move(relay));
}

CrossPromotionManager::~CrossPromotionManager()
{
    // Must be cleared before the manager's memory goes, since a pending request still holds the
    // relay.
    m_relay->manager = nullptr;
    ServerEvents::NewPlayer.Unsubscribe(this, &CrossPromotionManager::HandleNewPlayer);
}

void CrossPromotionManager::Initialise()
{
    ServerEvents::NewPlayer.Subscribe(this, &CrossPromotionManager::HandleNewPlayer);
    // The request is given the relay rather than this object, so it may safely be answered after
    // the manager is gone.
    m_server = std::make_unique<ZRServer::Requests::CrossPromotionServer>(m_relay);
    m_server->GetCrossPromotion(0);
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    const auto settings = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    if (settings && settings->crossPromotionSettings) {
        // Integer division drops part seconds: a setting of 2500 milliseconds gives 2. Without
        // settings the earlier value stays.
        s_maxWaitTime = settings->crossPromotionSettings->maxAdDownloadTime / 1000;
    }
}

void CrossPromotionManager::HandleNewPlayer(const ZRServer::Requests::Player&)
{
    Log("HandleNewPlayer");
    if (m_server) {
        m_server->GetCrossPromotion(0);
    }
}

void CrossPromotionManager::GetCrossPromotionSuccess(const ZRServer::Requests::Answer& response)
{
    HandleCrossPromotionResponse(response);
}

void CrossPromotionManager::GetCrossPromotionCache(const ZRServer::Requests::Answer& response)
{
    HandleCrossPromotionResponse(response);
}

// Locations are emptied but not erased, so pointers from GetLocationSettings stay valid while the
// manager lives. One that the new answer does not name has no ads and cannot show, and a null
// answer leaves all of them so.
void CrossPromotionManager::HandleCrossPromotionResponse(const ZRServer::Requests::Answer& response)
{
    using ZRServer::Requests::CrossPromotionAd;
    using ZRServer::Requests::CrossPromotionLocationInfo;

    Log("HandleCrossPromotionResponse()");
    for (auto& [name, location] : m_locationInfo) {
        location->ClearAds();
    }
    if (!response) {
        return;
    }
    // Names seen in this answer, once each, so that a location with several ads is initialised a
    // single time.
    std::vector<std::string> named;
    Log("HandleCrossPromotionResponse() numHits: " + std::to_string(response->GetNumHits()));
    for (const std::optional<std::string>& id : response->GetOrder()) {
        if (!id) {
            continue;
        }
        Log("HandleCrossPromotionResponse() objectId: " + *id);
        // A hit of another type casts to null, and an ad whose location is not in the answer has
        // no info; both are skipped and the rest still load.
        const auto ad = std::dynamic_pointer_cast<CrossPromotionAd>(response->GetHit(*id));
        const auto info = ad ? response->GetHelperObject<CrossPromotionLocationInfo>(ad->locationId) : nullptr;
        if (!ad || !info) {
            continue;
        }
        const std::string& name = info->name;
        if (std::find(named.begin(), named.end(), name) == named.end()) {
            named.push_back(name);
        }
        Log("AddLocation() location: " + name);
        const auto existing = m_locationInfo.find(name);
        if (existing != m_locationInfo.end()) {
            existing->second->AddAd(ad);
        } else {
            m_locationInfo.emplace(name, std::make_unique<CrossPromotionLocation>(
                                             info, std::vector<std::shared_ptr<CrossPromotionAd>>{ad}, name, &m_cache));
        }
    }
    // Comes before the loop because Initialise asks this cache for the current ad's video.
    // Initialising waits until all ads are in, as the list hash and the index check need the whole
    // list.
    m_cache.LoadListFromDisk();
    for (const std::string& name : named) {
        m_locationInfo.at(name)->Initialise();
    }
}

// The manager keeps ownership; callers must not delete the result or use it after the manager
// goes.
CrossPromotionLocation* CrossPromotionManager::GetLocationSettings(const std::string& name) const
{
    const auto found = m_locationInfo.find(name);
    return name.empty() || found == m_locationInfo.end() ? nullptr : found->second.get();
}

bool CrossPromotionManager::CanShowCrossPromotionAtLocation(const std::string& name) const
{
    Log("Manager::CanShowCrossPromotionAtLocation() location: " + name);
    const CrossPromotionLocation* location = GetLocationSettings(name);
    return location != nullptr && location->CanShow();
}

} // namespace ZRCrossPromotion::CrossPromotion
