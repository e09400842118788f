#pragma once

#include <functional>

namespace ZRCore::UI {
class CoreUI;
}

namespace ZRCore::Network {

/// Whether the device is offline, and the rule that stops play offline behind the forced-connection pop-up.
class NetworkSettingsManager final {
public:
    void Initialise(UI::CoreUI* coreUI) { m_coreUI = coreUI; }
    bool IsInAirplaneMode() const;
    /// True when play may go on; false when the forced-connection pop-up opened (with `closeCallback`). The rule
    /// is the settings view's Connectivity.ForceConnectionPopup, read at each check; off without one.
    bool CheckCanPlay(std::function<void()> closeCallback);

private:
    UI::CoreUI* m_coreUI = nullptr;
};

} // namespace ZRCore::Network
