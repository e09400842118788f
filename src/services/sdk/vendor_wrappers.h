#pragma once

#include <string>
#include <vector>

namespace ZRCore {

namespace Facebook {

/// Starts the social SDK and reports app activations to it.
class FacebookManager final {
public:
    FacebookManager();
    void DoOnApplicationPause(bool paused);
};

} // namespace Facebook

namespace Huq {

/// Starts the location-data SDK once, on the first settings, for devices in the listed countries.
class HuqManager final {
public:
    /// Waits for the first settings announced, then decides.
    HuqManager();
    ~HuqManager();
    HuqManager(const HuqManager&) = delete;
    HuqManager& operator=(const HuqManager&) = delete;

    /// The settings' Huq section.
    struct Rules {
        bool Enabled = false;
        std::vector<std::string> HuqCountries;
    };
    /// The decision, taken once: true when the SDK was started.
    bool Decide(const std::string& region, const Rules* rules);
    bool HasDecided() const { return m_decided; }

private:
    void OnFirstSettings();

    bool m_decided = false;
};

} // namespace Huq
} // namespace ZRCore
