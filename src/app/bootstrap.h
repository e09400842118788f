#pragma once

#include "core/events/events_queue.h"
#include "core/plugins/market_interface.h"
#include "core/plugins/market_manager.h"
#include "core/plugins/server_interface.h"
#include "core/plugins/server_manager.h"
#include "core/savedata/save_data_interface.h"
#include "core/savedata/save_data_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace ZRCore::Utils {
class NTPServerTimeManager;
}

namespace ZRAds::Ads {
class AdsManager;
}
namespace ZRAds::Interface {
class AdsInterface;
}

namespace ZRGameSettings {
class GameSettingsManager;
}
namespace ZRAnalytics {
class AnalyticsSteps;
}

namespace ZRCore {

class ServiceSteps;

namespace SplashScreen {
class SplashScreenInterface;
}

/// The entry of the whole service layer: one component on the boot scene's persistent object. It builds every
/// service in a fixed order, publishes each through the facade, and relays focus, quit and low-memory signals to
/// the services in a fixed order. Only the first instance counts; a later one removes its object.
///
/// First phase, when the bootstrap is created: main-thread dispatch, network time, the logger, the core services
/// (the start-up queue, save data, then the facade's core section), the server systems (back-end
/// plug-ins, then the market), the splash. Each service joins its step, in its place in that order, when it comes
/// into being: location data after network time; core requests, usage statistics, device, UI, input, network and
/// tracking services in the core step; settings with the server systems; the loading gate, progress and bank as the
/// game core; analytics before the splash; localisation last.
/// Second phase, once the splash has settings (or has given up waiting): the objects listed for ordered start are
/// activated in list order, after consent, attribution, ads, rating, audio, haptics, the social and crash-report
/// wrappers and the cross links as they join.
/// Pause (focus lost) and resume, in order: the high-priority pause event, (on pause) every dirty bucket written
/// and the preference store flushed, the market, the back-end clients, the low-priority pause event.
/// Quit, in order: network time stopped, the high-priority quit event, save data, the back-end clients, the
/// low-priority quit event.
class Bootstrap final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Bootstrap>& schema);

    /// The live bootstrap, or none before the first one is created.
    static Bootstrap* GetInstance();

    Bootstrap();
    ~Bootstrap() override;

    /// The platform's low-memory warning: unloads every asset that nothing references any more.
    void HandleRecievedMemoryWarning();

    SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager.get(); }
    EventsQueue* GetEventsQueue() const { return m_eventsQueue.get(); }
    ServerManager* GetServerManager() const { return m_serverManager.get(); }
    MarketManager* GetMarketManager() const { return m_marketManager.get(); }

private:
    void OnCreate() override;
    void OnFocus(bool focused) override { ApplicationPause(!focused); }
    void OnQuit() override;
    /// Takes the services down in the reverse order of their making, so that nothing that leans on one outlives it.
    void OnDestroy() override;

    // First phase.
    void InitNetworkTime();
    void InitLogger();
    void InitCore();
    void InitServerSystems();
    void InitGameCore();
    void InitAnalytics();
    void InitSplash();
    // Second phase.
    void InitAfterSplash();
    void InitAds();
    void InitSceneExecutionOrder();
    // Relays.
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    std::vector<ServerInterface*> LiveServerInterfaces() const;
    ServerInterface* FindPlayerServer() const;

    // Configuration, set on the boot object.
    std::vector<Engine::Ref<ServerInterface>> m_serverInterfaces;
    Engine::Ref<MarketInterface> m_marketInterface;
    Engine::Ref<Interface::SaveDataInterface> m_saveDataInterface;
    Engine::Ref<SplashScreen::SplashScreenInterface> m_splashInterface;
    std::vector<Engine::Ref<Engine::GameObject>> m_sceneExecutionOrder;
    Engine::Ref<ZRAds::Interface::AdsInterface> m_adsInterface;

    // Services, each made once.
    std::unique_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::unique_ptr<EventsQueue> m_eventsQueue;
    std::unique_ptr<Utils::NTPServerTimeManager> m_ntpServerTimeManager;
    std::unique_ptr<MarketManager> m_marketManager;
    std::unique_ptr<ServerManager> m_serverManager;
    std::unique_ptr<ZRGameSettings::GameSettingsManager> m_gameSettingsManager;
    std::unique_ptr<ServiceSteps> m_serviceSteps;
    std::unique_ptr<ZRAnalytics::AnalyticsSteps> m_analyticsSteps;
    Engine::Ref<ZRAds::Ads::AdsManager> m_adsManager;

    bool m_secondPhaseRun = false;
    bool m_quitRelayed = false;
};

} // namespace ZRCore
