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

/// The core services' places in the bootstrap's start-up, pause and quit: the bootstrap calls each step where its
/// order puts it, and this object owns what the steps make. Configuration comes from components on the boot object.
class ServiceSteps final {
public:
    explicit ServiceSteps(Engine::GameObject& bootObject);
    ~ServiceSteps();
    ServiceSteps(const ServiceSteps&) = delete;
    ServiceSteps& operator=(const ServiceSteps&) = delete;

    /// First among the core services.
    void InitCoreRequests();
    /// With save data: usage statistics, the application-event relay, device settings, core UI, the input gate and
    /// network settings.
    void InitCoreServices(SaveData::SaveDataManager* saveDataManager);
    /// After the facade's core section: the tracking prompt's steps and the country question.
    void SendLocationRequest();
    /// The loading gate (the splash, given by its address, waits in it), progress and the bank.
    void InitGameCore(const void* splash);
    /// Last of the first phase.
    void InitLocalisation();
    /// Second phase: rating, audio, haptics, the social and crash-report wrappers, then the bank.
    void InitAfterSplash();
    /// Right after the high-priority pause event.
    void PauseEarly(bool paused);
    /// Before the back-end clients' turn: core requests, then the crash-report wrapper.
    void PauseLate(bool paused);
    /// After save data has quit: core requests.
    void Quit();
    /// After the back-end clients have quit: the bank is disposed.
    void QuitLate();

    Stats::UseStatsManager* GetUseStats() const { return m_useStats.get(); }
    Utils::DeviceSettingsManager* GetDeviceSettings() const { return m_device.get(); }

private:
    Engine::GameObject& m_bootObject;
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
    std::unique_ptr<Firebase::FirebaseManager> m_crashReport;
    std::unique_ptr<Facebook::FacebookManager> m_social;
    std::unique_ptr<IDFA::ZRIDFAManager> m_tracking;
    const void* m_splash = nullptr;
    bool m_bankDisposed = false;
};

} // namespace ZRCore
