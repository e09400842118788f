/*
 * Keeps the current settings document and the view built from it, asks the server for a newer one
 * when a read finds the last answer too old, and lends the manager to other code through an access
 * object. Initialise has to run first, since it creates the request server, the boot document and
 * the access. A read of the view or a new player starts a request, and the answer comes back
 * through the success, cache or fail callback. The first two pass a document to TakeDocument,
 * which replaces document and view together. The request flag, the time of the last answer and the
 * settings flag steer the next request.
 */
#include "settings/morva_game_settings_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/time/time_utils.h"
#include "engine/scene/world.h"
#include "engine/threads/thread_pool.h"
#include "server/response_object_handler.h"
#include "server/server_events.h"
#include "services/core_services.h"
#include "services/gamecore/load_manager.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings_events.h"
#include "settings/morva_game_settings.h"
#include "settings/morva_settings_adapter.h"

#include <utility>

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

void MorvaGameSettingsManager::Describe(Engine::Schema<MorvaGameSettingsManager>& /*schema*/) {}

MorvaGameSettingsManager::MorvaGameSettingsManager() = default;

MorvaGameSettingsManager::~MorvaGameSettingsManager()
{
    // The event and the access both hold this object's address, so both have to let go of it
    // before the members are destroyed.
    ZRServer::Events::ServerEvents::NewPlayer.Unsubscribe(this, &MorvaGameSettingsManager::HandleNewPlayer);
    ZRCore::Umbrella::CloseMorvaGameSettingsUmbrella(*this);
}

void MorvaGameSettingsManager::Initialise(ZRGameSettings::GameSettingsInterface& /*component*/)
{
    // A second call returns here; without the guard it would subscribe HandleNewPlayer twice and
    // replace a loaded document with an empty boot one.
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    ZRServer::Events::ServerEvents::NewPlayer.Subscribe(this, &MorvaGameSettingsManager::HandleNewPlayer);
    m_gameSettingsServer = std::make_unique<ZRServer::Requests::GameSettingsServer>(this);
    Debugger::Log("Morva - Initialise game settings", Systems::GAME_SETTINGS);
    // Only the document is created here. The view stays null until the first answer brings a
    // document, so GetGameSettings can return null while GetMorvaGameSettings already returns the
    // boot document.
    m_morvaGameSettings = std::make_shared<MorvaGameSettings>();
    ZRCore::Umbrella::InitialiseMorvaGameSettingsUmbrella(*this);
}

std::shared_ptr<const ZRGameSettings::GameSettings> MorvaGameSettingsManager::GetGameSettings()
{
    const std::int64_t now = ZRCore::Utils::TimeUtils::GetEpochTimeMills();
    // A time of 0 makes the difference the whole epoch time, far above the 600000 ms delay, so the
    // first read and the first one after InvalidateSettings both ask. The pending flag keeps
    // frequent readers from sending a request per read. The caller gets the view held now, not the
    // one being asked for.
    if (m_gameSettingsServer && now - m_lastGameSettingsRequestTime > GAME_SETTINGS_REQUEST_DELAY && !m_requestSent) {
        RequestGameSettings();
    }
    return m_morvaSettingsAdapter;
}

void MorvaGameSettingsManager::RequestGameSettings()
{
    Debugger::Log("Morva - Requesting game settings", Systems::GAME_SETTINGS);
    m_requestSent = true;
    // With no valid settings held the cache time passed is 0; otherwise it is 540000 ms, which is
    // shorter than the 600000 ms between requests.
    m_gameSettingsServer->GetGameSettings(m_hasSettings ? GAME_SETTINGS_REQUEST_CACHE_TIME : 0);
}

// Asks at once, even while an earlier request is pending, because the settings held belong to the
// time before this player. The old document and view stay readable until the answer replaces them.
void MorvaGameSettingsManager::HandleNewPlayer(const ZRServer::Requests::Player& /*player*/)
{
    Debugger::Log("Morva - Handling new Player Event. Requesting Game settings from Server", Systems::GAME_SETTINGS);
    m_lastGameSettingsRequestTime = 0;
    m_hasSettings = false;
    if (m_gameSettingsServer) {
        RequestGameSettings();
    }
}

// Sends nothing itself: the next GetGameSettings call sees the zero time and asks, unless a
// request is already pending.
void MorvaGameSettingsManager::InvalidateSettings()
{
    m_lastGameSettingsRequestTime = 0;
    m_hasSettings = false;
}

std::shared_ptr<MorvaGameSettings> MorvaGameSettingsManager::DocumentOf(const ZRServer::Requests::Answer& response)
{
    if (!response) {
        return nullptr;
    }
    // The helper object is preferred, and the "settings" hit is looked up only when there is none.
    // A null result means the answer carried no document.
    if (std::shared_ptr<MorvaGameSettings> helper = response->GetHelperObject<MorvaGameSettings>()) {
        return helper;
    }
    return response->GetHit<MorvaGameSettings>("settings");
}

void MorvaGameSettingsManager::TakeDocument(std::shared_ptr<MorvaGameSettings> document)
{
    // The new document has to be in place before the view is built from it, and it must not be
    // null, which both callers check first. The old one is kept in a local so that its use count
    // can be read: a count of 1 means that this local is its last owner.
    std::shared_ptr<MorvaGameSettings> replaced = std::exchange(m_morvaGameSettings, std::move(document));
    m_morvaSettingsAdapter = std::make_shared<ZRGameSettings::MorvaSettingsAdapter>(*m_morvaGameSettings);
    // Taking a whole document apart costs about what parsing it did: when nothing else holds the one replaced, nor
    // does it hold a queued request whose callbacks would go with it, a worker thread does it.
    if (replaced && replaced.use_count() == 1 && !replaced->QueueItemDependancy()) {
        Engine::ThreadPool::Shared().Run([replaced = std::move(replaced)]() mutable { replaced.reset(); });
    }
}

void MorvaGameSettingsManager::GetGameSettingsSuccess(const ZRServer::Requests::Answer& response)
{
    // Cleared before the document is looked at, so that an answer without one does not block later
    // requests.
    m_requestSent = false;
    m_lastGameSettingsRequestTime = ZRCore::Utils::TimeUtils::GetEpochTimeMills();
    std::shared_ptr<MorvaGameSettings> document = DocumentOf(response);
    if (!document) {
        // An answer without a document still counts for the timing, but settings are held only with a view.
        m_hasSettings = m_morvaSettingsAdapter != nullptr;
        m_abGroup = m_morvaGameSettings ? m_morvaGameSettings->abGroup : std::string();
        return;
    }
    m_hasSettings = true;
    // Document and view are replaced before the cache is written and the update event goes out, so
    // a listener that reads the settings from the event gets the new ones.
    TakeDocument(std::move(document));
    if (ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer()) {
        server->WriteOutCache();
    }
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    SendSettingsReceivedEvent();
    m_abGroup = m_morvaGameSettings->abGroup;
}

void MorvaGameSettingsManager::SendSettingsReceivedEvent() const
{
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (stats == nullptr || analytics == nullptr) {
        return;
    }
    // Measured from the loading gate's start, without the time spent paused.
    const std::int64_t start = ZRGameCore::LoadGame::ZRLoadGameSettings::LoadingStartTime;
    // With a start of 10000, a time now of 25000 and 3000 spent paused, the duration is 12000 ms.
    // A negative start gives 0.
    const std::int64_t duration =
        start < 0 ? 0 : ZRCore::Utils::TimeUtils::GetEpochTimeMills() - start - m_totalTimeInPause;
    ZRAnalytics::Analytics::GameSettingsReceivedSchema event(static_cast<float>(duration), stats->GetNumberOfBoots());
    analytics->AddEvent(&event);
}

// Looks for the "settings" hit before the helper object, the reverse of DocumentOf. The pending
// flag and the time stay as they are, so a cached document does not put off the request to the
// server, and no event is sent for it.
void MorvaGameSettingsManager::GetGameSettingsCache(const ZRServer::Requests::Answer& response)
{
    std::shared_ptr<MorvaGameSettings> document = response ? response->GetHit<MorvaGameSettings>("settings") : nullptr;
    if (!document) {
        document = DocumentOf(response);
    }
    if (!document) {
        return;
    }
    m_hasSettings = true;
    TakeDocument(std::move(document));
    m_abGroup = m_morvaGameSettings->abGroup;
}

void MorvaGameSettingsManager::GetGameSettingsFail()
{
    // The time of the last answer is left alone, so the next read may ask again without waiting
    // out the delay.
    m_requestSent = false;
    Debugger::Warning("Morva - Game settings request failed", Systems::GAME_SETTINGS);
}

void MorvaGameSettingsManager::DoOnApplicationPause(bool isPaused)
{
    const std::int64_t now = ZRCore::Utils::TimeUtils::GetEpochTimeMills();
    if (isPaused) {
        m_lastPauseTime = now;
    } else if (m_lastPauseTime > 0) {
        // Pausing at 1000 and resuming at 4000 adds 3000 ms to the total that
        // SendSettingsReceivedEvent takes off. A resume before the first pause finds 0 and adds
        // nothing.
        m_totalTimeInPause += now - m_lastPauseTime;
    }
}

} // namespace ZRMorva

namespace ZRCore {

struct MorvaGameSettingsAccess::Provider {
    ZRMorva::MorvaGameSettingsManager* manager = nullptr;
};

namespace {
std::unique_ptr<MorvaGameSettingsAccess> s_morvaGameSettingsAccess;
std::shared_ptr<MorvaGameSettingsAccess::Provider> s_morvaProvider;
const Engine::WorldReset s_reset([] {
    s_morvaGameSettingsAccess.reset();
    s_morvaProvider.reset();
});
} // namespace

MorvaGameSettingsAccess* Umbrella::MorvaGameSettings()
{
    return s_morvaGameSettingsAccess.get();
}

void Umbrella::InitialiseMorvaGameSettingsUmbrella(ZRMorva::MorvaGameSettingsManager& manager)
{
    // The first manager to register keeps the access; a later one is ignored until that access is
    // closed or reset.
    if (!s_morvaGameSettingsAccess) {
        s_morvaGameSettingsAccess = std::make_unique<MorvaGameSettingsAccess>(manager);
    }
}

void Umbrella::CloseMorvaGameSettingsUmbrella(const ZRMorva::MorvaGameSettingsManager& manager)
{
    // Comparing addresses keeps a manager that never got the access from closing another one's
    // when it is destroyed.
    if (s_morvaProvider && s_morvaProvider->manager == &manager) {
        s_morvaGameSettingsAccess.reset();
        s_morvaProvider.reset();
    }
}

MorvaGameSettingsAccess::MorvaGameSettingsAccess(ZRMorva::MorvaGameSettingsManager& manager)
    : m_provider(std::make_shared<Provider>(Provider{&manager}))
{
    // The static shares the provider with the access, which lets CloseMorvaGameSettingsUmbrella
    // see which manager is behind it.
    s_morvaProvider = m_provider;
}

std::shared_ptr<const ZRMorva::MorvaGameSettings> MorvaGameSettingsAccess::GetMorvaGameSettings()
{
    return m_provider->manager ? m_provider->manager->GetMorvaGameSettings() : nullptr;
}

bool MorvaGameSettingsAccess::HasRemoteSettings()
{
    return m_provider->manager && m_provider->manager->HasSettings();
}

} // namespace ZRCore
