#include "app/bootstrap.h"

#include "analytics/analytics_steps.h"
#include "app/splash_screen_interface.h"
#include "core/events/core_events.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/threading/actions_dispatcher.h"
#include "core/time/ntp_server_time_manager.h"
#include "engine/assets/assets.h"
#include "engine/scene/field_readers.h"
#include "engine/storage/preferences.h"
#include "monetisation/ads/ads_manager.h"
#include "monetisation/providers/ad_pop_ups.h"
#include "platform/configuration.h"
#include "services/gamecore/load_manager.h"
#include "services/service_steps.h"
#include "settings/game_settings_manager.h"

#include <cstdlib>
#include <map>

namespace ZRCore {

using Events::CoreEvents;

namespace {

Engine::Ref<Bootstrap> s_instance;

} // namespace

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

Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

void Bootstrap::OnCreate()
{
    if (s_instance) {
        Engine::GameObject::Destroy(&GetGameObject()); // the boot scene loaded again: start-up has run already
        return;
    }
    s_instance = this;
    GetGameObject().SetParent(nullptr);
    GetGameObject().DontDestroyOnLoad();

    // First, so that results of other threads reach the main thread from the next frame on.
    Utils::ActionsDispatcher::Initialize();
    InitNetworkTime();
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

void Bootstrap::InitCore()
{
    m_serviceSteps = std::make_unique<ServiceSteps>(GetGameObject());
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
    auto* splash = GetComponent<SplashScreen::SplashScreenInterface>();
    m_serviceSteps->InitGameCore(splash);
    if (splash != nullptr) {
        // A wait for settings that runs out lets the splash hand over all the same.
        ZRGameCore::LoadGame::ZRLoadGameSettings::OnTimerRunOut.Subscribe(
            splash, &SplashScreen::SplashScreenInterface::OnGameSettingsReceived);
    }
}

void Bootstrap::InitServerSystems()
{
    const std::vector<ServerInterface*> servers = LiveServerInterfaces();
    if (!servers.empty()) {
        m_serverManager = std::make_unique<ServerManager>();
        for (ServerInterface* server : servers) {
            m_serverManager->RegisterServerInterface(*server, nullptr);
        }
    }
    // The settings service with its provider, when the boot object carries one.
    if (auto* provider = GetComponent<ZRGameSettings::GameSettingsInterface>()) {
        m_gameSettingsManager = std::make_unique<ZRGameSettings::GameSettingsManager>();
        m_gameSettingsManager->Initialise(*provider);
        Umbrella::InitialiseGameSettingsUmbrella(*m_gameSettingsManager);
    }
    if (m_marketInterface) {
        m_marketManager = std::make_unique<MarketManager>();
        m_marketManager->Initialise(*m_marketInterface);
        Umbrella::InitialiseCoreMarket(m_marketManager.get());
    }
}

void Bootstrap::InitAnalytics()
{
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

void Bootstrap::InitAfterSplash()
{
    if (m_secondPhaseRun) {
        return;
    }
    m_secondPhaseRun = true;
    m_analyticsSteps->InitConsent(LiveServerInterfaces());
    m_analyticsSteps->InitAttribution();
    InitAds();
    m_serviceSteps->InitAfterSplash();
    // The cross links: the ads hear that the core start-up is complete.
    if (m_adsManager) {
        m_adsManager->CoreInitialisationCompleted();
    }
    InitSceneExecutionOrder();
}

void Bootstrap::InitAds()
{
    Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
    object->DontDestroyOnLoad();
    auto* manager = object->AddComponent<ZRAds::Ads::AdsManager>();
    manager->Initialise(m_adsInterface.Get());
    m_adsManager = manager;
    Umbrella::InitialiseAdsUmbrella(manager);
}

void Bootstrap::InitSceneExecutionOrder()
{
    for (const Engine::Ref<Engine::GameObject>& object : m_sceneExecutionOrder) {
        if (object) {
            object->SetActive(true);
        }
    }
}

void Bootstrap::ApplicationPause(bool paused)
{
    if (m_analyticsSteps) {
        m_analyticsSteps->AppSuspendHasBegun(paused);
    }
    CoreEvents::SendHighPriorityOnApplicationPauseEvent(paused);
    if (m_serviceSteps) {
        m_serviceSteps->PauseEarly(paused);
    }
    if (m_analyticsSteps) {
        m_analyticsSteps->PauseAttributionAndAnalytics(paused);
    }
    if (paused && m_saveDataManager) {
        m_saveDataManager->SaveToDisk();
        Engine::Preferences::Save();
    }
    if (m_adsManager) {
        m_adsManager->DoOnApplicationPause(paused);
    }
    if (m_marketManager) {
        m_marketManager->DoOnApplicationPause(paused);
    }
    if (m_gameSettingsManager) {
        m_gameSettingsManager->DoOnApplicationPause(paused);
    }
    if (m_analyticsSteps) {
        m_analyticsSteps->PauseConsent(paused);
    }
    if (m_serviceSteps) {
        m_serviceSteps->PauseLate(paused);
    }
    if (m_serverManager) {
        m_serverManager->DoOnApplicationPause(paused);
    }
    CoreEvents::SendLowPriorityOnApplicationPauseEvent(paused);
}

void Bootstrap::OnQuit()
{
    if (s_instance.Get() == this) {
        ApplicationQuit();
    }
}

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

void Bootstrap::ApplicationQuit()
{
    if (m_quitRelayed) {
        return;
    }
    m_quitRelayed = true;
    if (m_analyticsSteps) {
        m_analyticsSteps->AppSuspendHasBegun(true);
    }
    if (m_ntpServerTimeManager) {
        m_ntpServerTimeManager->DoOnApplicationQuit();
    }
    CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    if (m_saveDataManager) {
        m_saveDataManager->DoOnApplicationQuit();
    }
    if (m_analyticsSteps) {
        m_analyticsSteps->Quit();
    }
    if (m_serviceSteps) {
        m_serviceSteps->Quit();
    }
    // The analytics flush changed the offline pages after save data had quit, and core requests have just stored
    // its batch: save again, so that neither the batch nor a page is lost or sent twice.
    if (m_saveDataManager) {
        m_saveDataManager->Save();
    }
    if (m_serverManager) {
        m_serverManager->DoOnApplicationQuit();
    }
    if (m_serviceSteps) {
        m_serviceSteps->QuitLate();
    }
    CoreEvents::SendLowPriorityOnApplicationQuitEvent();
}

void Bootstrap::HandleRecievedMemoryWarning()
{
    Engine::Assets::UnloadUnused();
}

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
