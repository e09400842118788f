#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace ZRAudio {
class AudioManager;
}
namespace ZRGameCore {
class GameCoreAccess;
namespace Bank {
class BaseBank;
}
namespace LoadGame {
class ZRLoadManager;
}
namespace Progress {
class ProgressManager;
}
} // namespace ZRGameCore
namespace ZRRating::Rating {
class RatingsManager;
}
namespace ZRLocalisation::Localisation {
class TextManager;
}

namespace ZRCore {

namespace CoreRequests {
class CoreRequestsHandler;
}
namespace Stats {
class UseStatsManager;
}
namespace UI {
class CoreUI;
}
namespace Network {
class NetworkSettingsManager;
}
namespace Utils {
class DeviceSettingsManager;
}
namespace SaveData {
class SaveDataManager;
}
namespace Firebase {
class FirebaseManager;
}
namespace Facebook {
class FacebookManager;
}
namespace IDFA {
class ZRIDFAManager;
}
namespace Huq {
class HuqManager;
}
class MarketInterface;

/// The core services' places in the bootstrap's start-up: the bootstrap calls each step where its order puts it and
/// relays pause and quit to the services this object owns. Configuration comes from components on the boot object.
class ServiceSteps final {
public:
    explicit ServiceSteps(Engine::GameObject& bootObject);
    ~ServiceSteps();
    ServiceSteps(const ServiceSteps&) = delete;
    ServiceSteps& operator=(const ServiceSteps&) = delete;

    /// Right after network time: the location-data service, which decides on the first settings.
    void InitLocationData();
    /// First among the core services.
    void InitCoreRequests();
    /// With save data: usage statistics, the application-event relay, device settings, core UI, the input gate,
    /// network settings and the tracking prompt.
    void InitCoreServices(SaveData::SaveDataManager* saveDataManager);
    /// After the facade's core section: the country question and the stored tracking flag.
    void SendLocationRequest();
    /// The loading gate, progress and the bank: the market's server bank when the game-core configuration asks for
    /// it, otherwise a local one.
    void InitGameCore(MarketInterface* market);
    /// Last of the first phase.
    void InitLocalisation();
    /// A relay object with its own memory-warning handler; the first phase makes one, the second phase another.
    void InitAppDelegateRelay();
    /// Second phase, after the ads and the relay: rating, audio, haptics, the social and crash-report wrappers.
    void InitAfterSplash();
    /// The bank's cross link, after the ads have heard that core start-up is complete.
    void InitialiseBank();
    /// The bank's end, just before the low-priority quit event.
    void DisposeBank();

    CoreRequests::CoreRequestsHandler* GetCoreRequests() const { return m_coreRequests.get(); }
    Stats::UseStatsManager* GetUseStats() const { return m_useStats.get(); }
    Utils::DeviceSettingsManager* GetDeviceSettings() const { return m_device.get(); }
    ZRGameCore::Progress::ProgressManager* GetProgress() const { return m_progress.get(); }
    Facebook::FacebookManager* GetSocial() const { return m_social.get(); }
    Firebase::FirebaseManager* GetCrashReport() const { return m_crashReport.get(); }

private:
    Engine::GameObject& m_bootObject;
    std::unique_ptr<Huq::HuqManager> m_huq;
    std::unique_ptr<CoreRequests::CoreRequestsHandler> m_coreRequests;
    std::unique_ptr<Stats::UseStatsManager> m_useStats;
    std::unique_ptr<Utils::DeviceSettingsManager> m_device;
    std::unique_ptr<UI::CoreUI> m_coreUI;
    std::unique_ptr<Network::NetworkSettingsManager> m_network;
    std::unique_ptr<ZRGameCore::LoadGame::ZRLoadManager> m_loadManager;
    std::unique_ptr<ZRGameCore::Progress::ProgressManager> m_progress;
    std::unique_ptr<ZRGameCore::Bank::BaseBank> m_bank;
    std::unique_ptr<ZRGameCore::GameCoreAccess> m_gameCore;
    std::unique_ptr<ZRLocalisation::Localisation::TextManager> m_text;
    std::unique_ptr<ZRAudio::AudioManager> m_audio;
    std::unique_ptr<ZRRating::Rating::RatingsManager> m_rating;
    std::unique_ptr<Facebook::FacebookManager> m_social;
    std::unique_ptr<Firebase::FirebaseManager> m_crashReport;
    std::unique_ptr<IDFA::ZRIDFAManager> m_tracking;
    int m_relays = 0;
    bool m_bankDisposed = false;
};

} // namespace ZRCore
