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

#include <functional>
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
/// First phase, when the bootstrap is created: main-thread dispatch, network time, location data, the logger, the
/// core services (core requests, the start-up queue, save data with usage statistics, the application-event relay,
/// device settings, core UI, the input gate, network settings, the tracking prompt, then the facade's core section,
/// the country question and the stored tracking flag), the server systems (back-end plug-ins, settings, the market),
/// the game core (loading gate, progress, bank), analytics, the splash, localisation.
/// Second phase, once the splash has settings (or has given up waiting): consent, attribution, ads, a second
/// application-event relay, rating, audio, haptics, the social and crash-report wrappers, the cross links (the ads
/// told that core start-up is complete, then the bank), then the objects listed for ordered start, in list order.
/// Pause (focus lost) and resume, in order: analytics suspended, the high-priority pause event, usage statistics,
/// progress, attribution, analytics, (on pause) every dirty bucket written and the preference store flushed, ads,
/// market, remote settings, consent, core requests, the back-end clients, the social and crash-report wrappers, (on
/// resume) the session check, the low-priority pause event.
/// Quit, in order: analytics suspended, network time stopped, the high-priority quit event, save data, analytics,
/// core requests, the back-end clients, the bank disposed, the low-priority quit event.
class Bootstrap final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Bootstrap>& schema);

    /// The live bootstrap, or none before the first one is created.
    static Bootstrap* GetInstance();

    Bootstrap();
    ~Bootstrap() override;

    /// Hears the name of each step of the pause and quit relays as it runs; steps whose service was not made are not
    /// told. None by default.
    using StepObserver = std::function<void(const char* step)>;
    static void SetStepObserver(StepObserver observer);

    /// The platform's low-memory warning: unloads every asset that nothing references any more.
    void HandleRecievedMemoryWarning();

    EventsQueue* GetEventsQueue() const { return m_eventsQueue.get(); }

private:
    void OnCreate() override;
    /// Before the first frame: the storage permission, then the first boot's player event when there is no back end.
    void OnStart() override;
    /// Asks for the storage permission when the device has none, at most once per install whatever the answer.
    void AskAndroidPermissions();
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
    void SetCrossLinks();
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
