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
    /// True when play may go on; false when the forced-connection pop-up opened (with `closeCallback`).
    bool CheckCanPlay(std::function<void()> closeCallback);

    /// The remote rule (the settings' Connectivity.ForceConnectionPopup); off until set.
    struct ForceConnectionRule {
        bool enabled = false;
        int showAfterXGames = 0;
        int showAfterXBoots = 0;
        int showAfterXSessions = 0;
    };
    void SetRule(const ForceConnectionRule& rule) { m_rule = rule; }

private:
    UI::CoreUI* m_coreUI = nullptr;
    ForceConnectionRule m_rule;
};

} // namespace ZRCore::Network
