#pragma once

namespace Engine {
class Canvas;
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
namespace Input {
class ZRInputController;
}
namespace IDFA {
class ZRIDFAManager;
}

/// The core services that the bootstrap makes during core start-up, as the rest of the service layer finds them:
/// each is set once and lives as long as the bootstrap. Every getter gives none before its service exists.
class CoreServices final {
public:
    struct Parts {
        CoreRequests::CoreRequestsHandler* coreRequests = nullptr;
        Stats::UseStatsManager* useStats = nullptr;
        UI::CoreUI* coreUI = nullptr;
        Network::NetworkSettingsManager* network = nullptr;
        Utils::DeviceSettingsManager* device = nullptr;
        Input::ZRInputController* input = nullptr;
        IDFA::ZRIDFAManager* tracking = nullptr;
    };

    /// Sets the parts that are not set yet.
    static void Initialise(const Parts& parts);
    /// Forgets them all; the bootstrap does it when it goes.
    static void Reset();

    static CoreRequests::CoreRequestsHandler* GetCoreRequests();
    static Stats::UseStatsManager* GetUseStats();
    /// The usage statistics' boot and play counts; 0 while there are none.
    static int GetNumberOfBoots();
    static int GetNumberOfPlaysThisBoot();
    static UI::CoreUI* GetCoreUI();
    static Network::NetworkSettingsManager* GetNetwork();
    static Utils::DeviceSettingsManager* GetDevice();
    /// The input gate; none without an input configuration.
    static Input::ZRInputController* GetInput();
    static IDFA::ZRIDFAManager* GetTracking();
    /// The shared canvas, through the core UI.
    static Engine::Canvas* GetCanvas();
};

} // namespace ZRCore
