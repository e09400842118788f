/*
 * Starts the service layer, passes pause and quit signals on to it, and takes it down again.
 * OnCreate makes the first instance the live one and runs the first phase; the splash callback
 * then runs InitAfterSplash, which needs the analytics and service steps made before it. Services
 * are owned by the bootstrap, apart from the ads manager on its own object, while other services
 * and the facade hold raw pointers to them, so the order of making and of teardown matters.
 * ApplicationPause and ApplicationQuit go through Relay, which skips services that do not exist.
 */
#include "app/bootstrap.h"

#include "analytics/analytics_steps.h"
#include "analytics/attribution/attribution_manager.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "app/splash_screen_interface.h"
#include "core/events/core_events.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/threading/actions_dispatcher.h"
#include "core/time/ntp_server_time_manager.h"
#include "engine/assets/assets.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "monetisation/ads/ads_manager.h"
#include "monetisation/providers/ad_pop_ups.h"
#include "platform/configuration.h"
#include "platform/device.h"
#include "platform/services.h"
#include "services/corerequests/core_requests_handler.h"
#include "services/device/device_settings.h"
#include "services/gamecore/progress_manager.h"
#include "services/sdk/firebase_manager.h"
#include "services/sdk/vendor_wrappers.h"
#include "services/service_steps.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings_manager.h"

#include <cstdlib>
#include <map>
#include <string_view>

namespace ZRCore {

using Events::CoreEvents;

namespace {

Engine::Ref<Bootstrap> s_instance;
/// The preference that remembers the storage permission was asked for on this install.
constexpr std::string_view PERMISSIONS_ASKED = "permissions_asked";
Bootstrap::StepObserver s_stepObserver;
// The observer hears one world's relays.
const Engine::WorldReset s_reset([] { s_stepObserver = nullptr; });

/// One step of a relay: runs only when its service was made, and tells the observer first.
template <class Service, class Call>
void Relay(Service* service, const char* step, Call&& call)
{
    if (service == nullptr) {
        return;
    }
    if (s_stepObserver) {
        s_stepObserver(step);
    }
    call(*service);
}

/// A relay step that needs no service.
template <class Call>
void Relay(const char* step, Call&& call)
{
    static int s_always = 0;
    Relay(&s_always, step, [&](int) { call(); });
}

} // namespace

// Replaces the previous observer; an empty function turns reporting off.
void Bootstrap::SetStepObserver(StepObserver observer)
{
    s_stepObserver = std::move(observer);
}

// m_splashInterface is not bound here, because InitSplash looks it up among the boot object's
// components.
void Bootstrap::Describe(Engine::Schema<Bootstrap>& schema)
{
    schema.Field("m_serverInterfaces", &Bootstrap::m_serverInterfaces)
        .Field("m_marketInterface", &Bootstrap::m_marketInterface)
        .Field("m_saveDataInterface", &Bootstrap::m_saveDataInterface)
        .Field("m_sceneExecutionOrder", &Bootstrap::m_sceneExecutionOrder)
        .Field("m_adsInterface", &Bootstrap::m_adsInterface);
}

Bootstrap* Bootstrap::GetInstance()
{
    return s_instance.Get();
}

// Both are defaulted here and not in the header, which only forward-declares several service
// types. A unique_ptr member needs the complete type wherever its object may be destroyed.
Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

void Bootstrap::OnCreate()
{
    if (s_instance) {
        Engine::GameObject::Destroy(&GetGameObject()); // the boot scene loaded again: start-up has run already
        return;
    }
    // Set before any service is built, so GetInstance already answers during the steps below,
    // while GetEventsQueue still gives null until InitCore has run.
    s_instance = this;
    GetGameObject().SetParent(nullptr);
    GetGameObject().DontDestroyOnLoad();

    // First, so that results of other threads reach the main thread from the next frame on.
    Utils::ActionsDispatcher::Initialize();
    InitNetworkTime();
    // Must come before InitCore and the steps after it, which use m_serviceSteps without a test.
    // Likewise InitAnalytics must come before InitSplash, whose callback uses m_analyticsSteps.
    m_serviceSteps = std::make_unique<ServiceSteps>(GetGameObject());
    m_serviceSteps->InitLocationData();
    InitLogger();
    InitCore();
    InitServerSystems();
    InitGameCore();
    InitAnalytics();
    InitSplash();
    m_serviceSteps->InitLocalisation();
}

void Bootstrap::InitNetworkTime()
{
    if (!m_ntpServerTimeManager) {
        // The time server and the loopback routes of this build come from configuration.
        m_ntpServerTimeManager =
            std::make_unique<Utils::NTPServerTimeManager>(Platform::Configuration::GetString("hosts.timeServer"));
        std::map<std::string, int> routes;
        for (const auto& [host, target] : Platform::Configuration::Section("routes")) {
            // Only the port is kept, read from after the last colon. For the target "local:4100"
            // the colon is at index 5, so atoi starts at index 6 and gives 4100. An entry with no
            // colon is left out, and a port that is not a number becomes 0.
            const std::size_t colon = target.rfind(':');
            if (colon != std::string::npos) {
                routes[host] = std::atoi(target.c_str() + colon + 1);
            }
        }
        m_ntpServerTimeManager->SetResolver(Utils::NTPServerTimeManager::RoutesResolver(std::move(routes)));
    }
    m_ntpServerTimeManager->Initialise();
}

void Bootstrap::InitLogger()
{
    Debugging::Debugger::Init();
}

// Save data has to exist before InitCoreServices and the facade, since both are given its raw
// pointer. The facade also gets the queue, and a null player server when no live back end handles
// the player.
void Bootstrap::InitCore()
{
    m_serviceSteps->InitCoreRequests();
    m_eventsQueue = std::make_unique<EventsQueue>();
    m_saveDataManager = std::make_unique<SaveData::SaveDataManager>();
    m_saveDataManager->Initialise(m_saveDataInterface.Get(), LiveServerInterfaces());
    m_serviceSteps->InitCoreServices(m_saveDataManager.get());
    Umbrella::InitialiseCoreUmbrella(m_saveDataManager.get(), m_eventsQueue.get(), FindPlayerServer());
    m_serviceSteps->SendLocationRequest();
}

void Bootstrap::InitGameCore()
{
    m_serviceSteps->InitGameCore(m_marketInterface.Get());
}

void Bootstrap::InitServerSystems()
{
    const std::vector<ServerInterface*> servers = LiveServerInterfaces();
    // With no live back end m_serverManager stays null, and the relays then skip the back-end
    // step. The market below follows the same pattern.
    if (!servers.empty()) {
        m_serverManager = std::make_unique<ServerManager>();
        for (ServerInterface* server : servers) {
            m_serverManager->RegisterServerInterface(*server, m_serviceSteps->GetDeviceSettings());
        }
    }
    // The settings service, with its provider when the boot object carries one; without it every read gives the
    // all-absent view.
    m_gameSettingsManager = std::make_unique<ZRGameSettings::GameSettingsManager>();
    if (auto* provider = GetComponent<ZRGameSettings::GameSettingsInterface>()) {
        m_gameSettingsManager->Initialise(*provider);
    }
    Umbrella::InitialiseGameSettingsUmbrella(*m_gameSettingsManager);
    if (m_marketInterface) {
        m_marketManager = std::make_unique<MarketManager>();
        m_marketManager->Initialise(*m_marketInterface);
        Umbrella::InitialiseCoreMarket(m_marketManager.get());
    }
}

void Bootstrap::InitAnalytics()
{
    // The analytics steps are given pointers that come from m_serviceSteps, so they must be built
    // after it and released before it.
    m_analyticsSteps = std::make_unique<ZRAnalytics::AnalyticsSteps>(GetGameObject(), m_serviceSteps->GetUseStats(),
                                                                     m_serviceSteps->GetDeviceSettings());
    m_analyticsSteps->InitAnalytics(LiveServerInterfaces());
}

void Bootstrap::InitSplash()
{
    m_splashInterface = GetComponent<SplashScreen::SplashScreenInterface>();
    if (m_splashInterface) {
        m_splashInterface->Initialise([this] { InitAfterSplash(); });
    } else {
        CoreEvents::SendOnSplashScreenCompleted(false);
    }
}

// The flag makes the second phase run once even if the splash calls back again. Ads must be made
// before SetCrossLinks, which tells them that start-up is complete, and the scene objects come
// last so that they wake up with the second-phase steps already run.
void Bootstrap::InitAfterSplash()
{
    if (m_secondPhaseRun) {
        return;
    }
    m_secondPhaseRun = true;
    m_analyticsSteps->InitConsent(LiveServerInterfaces());
    m_analyticsSteps->InitAttribution();
    InitAds();
    m_serviceSteps->InitAppDelegateRelay();
    m_serviceSteps->InitAfterSplash();
    SetCrossLinks();
    InitSceneExecutionOrder();
}

// The ads manager lives on an object of its own that survives scene loads. The bootstrap holds it
// through a Ref and does not own it, so OnDestroy leaves it alone.
void Bootstrap::InitAds()
{
    Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
    object->DontDestroyOnLoad();
    auto* manager = object->AddComponent<ZRAds::Ads::AdsManager>();
    manager->Initialise(m_adsInterface.Get());
    m_adsManager = manager;
    Umbrella::InitialiseAdsUmbrella(manager);
}

void Bootstrap::SetCrossLinks()
{
    // The ads hear that core start-up is complete, then the bank takes its delegate.
    if (m_adsManager) {
        m_adsManager->CoreInitialisationCompleted();
    }
    m_serviceSteps->InitialiseBank();
}

void Bootstrap::OnStart()
{
    if (s_instance.Get() != this) {
        return; // a second boot object made nothing
    }
    // From here on the steps can be used without null tests: only the instance whose OnCreate ran
    // through gets past the check above.
    AskAndroidPermissions();
    // The first boot's player event comes from the back end's player creation when there is a back end.
    ZRAnalytics::Analytics::AnalyticsManager* analytics = m_analyticsSteps->GetAnalytics();
    Stats::UseStatsManager* stats = m_serviceSteps->GetUseStats();
    // The boot count must be exactly 1, so later starts of the same install send nothing.
    if (LiveServerInterfaces().empty() && analytics != nullptr && stats != nullptr && stats->GetNumberOfBoots() == 1) {
        ZRAnalytics::Analytics::PlayerCreatedSchema event(nullptr, nullptr, std::nullopt);
        analytics->AddInstantEvent(&event);
    }
}

// A device that already has the permission returns early without storing the flag, so a later
// start that finds it missing can still ask.
void Bootstrap::AskAndroidPermissions()
{
    Utils::DeviceSettingsManager* device = m_serviceSteps->GetDeviceSettings();
    if (device == nullptr || Engine::Preferences::GetInt(PERMISSIONS_ASKED, 0) != 0 ||
        device->Settings().HasStoragePermission()) {
        return;
    }
    // Stored before the request is made, so an app closed while the question is open does not ask
    // again at the next start.
    Engine::Preferences::SetInt(PERMISSIONS_ASKED, 1);
    Platform::Permissions* permissions = Platform::GetServices().permissions;
    if (permissions != nullptr &&
        !permissions->HasUserAuthorizedPermission(Platform::Permissions::WRITE_EXTERNAL_STORAGE)) {
        permissions->RequestUserPermission(Platform::Permissions::WRITE_EXTERNAL_STORAGE);
    }
}

void Bootstrap::InitSceneExecutionOrder()
{
    for (const Engine::Ref<Engine::GameObject>& object : m_sceneExecutionOrder) {
        // Entries that are unset or whose object is gone are passed over; the rest keep their list
        // order.
        if (object) {
            object->SetActive(true);
        }
    }
}

// Losing focus arrives here as paused = true, so the save step runs and the session check does
// not; regaining focus does the reverse. The step pointers are tested because they are null before
// start-up and after OnDestroy.
void Bootstrap::ApplicationPause(bool paused)
{
    ZRAnalytics::Analytics::AnalyticsManager* analytics = m_analyticsSteps ? m_analyticsSteps->GetAnalytics() : nullptr;
    ServiceSteps* services = m_serviceSteps.get();
    Stats::UseStatsManager* stats = services ? services->GetUseStats() : nullptr;
    Relay(analytics, "analytics suspend", [&](auto& service) { service.AppSuspendHasBegun(paused); });
    Relay("high-priority pause event", [&] { CoreEvents::SendHighPriorityOnApplicationPauseEvent(paused); });
    Relay(stats, "usage statistics", [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(services ? services->GetProgress() : nullptr, "progress",
          [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(m_analyticsSteps ? m_analyticsSteps->GetAttribution() : nullptr, "attribution",
          [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(analytics, "analytics", [&](auto& service) { service.DoOnApplicationPause(paused); });
    // Placed after usage statistics, progress, attribution and analytics, so that whatever their
    // pause handlers put into save data or preferences is part of this write.
    if (paused) {
        Relay(m_saveDataManager.get(), "save data", [](auto& service) {
            service.SaveToDisk();
            Engine::Preferences::Save();
        });
    }
    Relay(m_adsManager.Get(), "ads", [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(m_marketManager.get(), "market", [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(m_gameSettingsManager.get(), "remote settings", [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(m_analyticsSteps ? m_analyticsSteps->GetGDPR() : nullptr, "consent",
          [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(services ? services->GetCoreRequests() : nullptr, "core requests",
          [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(m_serverManager.get(), "back-end plug-ins", [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(services ? services->GetSocial() : nullptr, "social",
          [&](auto& service) { service.DoOnApplicationPause(paused); });
    Relay(services ? services->GetCrashReport() : nullptr, "crash reporter",
          [&](auto& service) { service.DoOnApplicationPause(paused); });
    if (!paused) {
        Relay(stats, "session check", [](auto& service) { service.CheckSessionIDChanged(); });
    }
    Relay("low-priority pause event", [&] { CoreEvents::SendLowPriorityOnApplicationPauseEvent(paused); });
}

void Bootstrap::OnQuit()
{
    // The quit events need no service, so a second boot object would send them again.
    // m_quitRelayed belongs to one object and could not prevent that.
    if (s_instance.Get() == this) {
        ApplicationQuit();
    }
}

// Users go before what they use: analytics and the server manager were given pointers from
// m_serviceSteps, and the service steps were given the save data manager. Left to member
// destruction, which runs in reverse order of declaration, m_serviceSteps would go before
// m_serverManager.
void Bootstrap::OnDestroy()
{
    if (s_instance.Get() != this) {
        return; // a second boot object made nothing
    }
    // Objects that outlive this one (the ads object, a scene's components) find the core section closed before the
    // services it points at go.
    m_analyticsSteps.reset();
    m_marketManager.reset();
    m_gameSettingsManager.reset();
    m_serverManager.reset();
    m_serviceSteps.reset();
    Umbrella::CloseCoreUmbrella();
    m_saveDataManager.reset();
    m_eventsQueue.reset();
    m_ntpServerTimeManager.reset();
}

// Runs its steps once per object. The extra save after core requests does not go through Relay, so
// an observer hears "save data" a single time.
void Bootstrap::ApplicationQuit()
{
    if (m_quitRelayed) {
        return;
    }
    m_quitRelayed = true;
    ZRAnalytics::Analytics::AnalyticsManager* analytics = m_analyticsSteps ? m_analyticsSteps->GetAnalytics() : nullptr;
    ServiceSteps* services = m_serviceSteps.get();
    CoreRequests::CoreRequestsHandler* coreRequests = services ? services->GetCoreRequests() : nullptr;
    Relay(analytics, "analytics suspend", [](auto& service) { service.AppSuspendHasBegun(true); });
    Relay(m_ntpServerTimeManager.get(), "network time", [](auto& service) { service.DoOnApplicationQuit(); });
    Relay("high-priority quit event", [] { CoreEvents::SendHighPriorityOnApplicationQuitEvent(); });
    Relay(m_saveDataManager.get(), "save data", [](auto& service) { service.DoOnApplicationQuit(); });
    Relay(analytics, "analytics", [](auto& service) { service.DoOnApplicationQuit(); });
    Relay(coreRequests, "core requests", [](auto& service) { service.DoOnApplicationQuit(); });
    // The analytics flush changed the offline pages after save data had quit, and core requests have just stored
    // its batch: save again, so that neither the batch nor a page is lost or sent twice.
    if (m_saveDataManager) {
        m_saveDataManager->Save();
    }
    Relay(m_serverManager.get(), "back-end plug-ins", [](auto& service) { service.DoOnApplicationQuit(); });
    Relay(services, "bank", [](auto& service) { service.DisposeBank(); });
    Relay("low-priority quit event", [] { CoreEvents::SendLowPriorityOnApplicationQuitEvent(); });
}

void Bootstrap::HandleRecievedMemoryWarning()
{
    Engine::Assets::UnloadUnused();
}

// Builds a new list on each call, because a referenced back end can go away between calls. With
// three entries of which the second is gone, the result holds the first and third, in that order.
// The pointers are not owning, so use them at once or know that the objects live on.
std::vector<ServerInterface*> Bootstrap::LiveServerInterfaces() const
{
    std::vector<ServerInterface*> servers;
    for (const Engine::Ref<ServerInterface>& server : m_serverInterfaces) {
        if (server) {
            servers.push_back(server.Get());
        }
    }
    return servers;
}

// List order decides: when two back ends both handle the player, the earlier one is taken. The
// result is null when none does.
ServerInterface* Bootstrap::FindPlayerServer() const
{
    for (ServerInterface* server : LiveServerInterfaces()) {
        if (server->HandlePlayer()) {
            return server;
        }
    }
    return nullptr;
}

} // namespace ZRCore
