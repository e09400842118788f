#pragma once

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}
namespace ZRCore {
class ServerInterface;
}
namespace ZRCore::Stats {
class UseStatsManager;
}
namespace ZRCore::Utils {
class DeviceSettingsManager;
}
namespace ZRAnalytics::Analytics {
class AnalyticsManager;
class EventValidator;
} // namespace ZRAnalytics::Analytics
namespace ZRGDPR::GDPR {
class GDPRManager;
}
namespace ZRAttribution::Attribution {
class AttributionManager;
}

namespace ZRAnalytics {

/// Analytics', consent's and attribution's places in the bootstrap's start-up; it owns what the steps make,
/// publishes each through the facade and hands them to the bootstrap, which relays pause and quit to each.
class AnalyticsSteps final {
public:
    AnalyticsSteps(Engine::GameObject& bootObject, ZRCore::Stats::UseStatsManager* useStats,
                   ZRCore::Utils::DeviceSettingsManager* deviceSettings);
    ~AnalyticsSteps();
    AnalyticsSteps(const AnalyticsSteps&) = delete;
    AnalyticsSteps& operator=(const AnalyticsSteps&) = delete;

    /// First phase, before the splash: the hub, the key validator and the facade's analytics section. The batching
    /// provider is the boot object's, added there when the scene has none.
    void InitAnalytics(std::vector<ZRCore::ServerInterface*> serverInterfaces);
    /// Second phase, first: consent, then attribution.
    void InitConsent(std::vector<ZRCore::ServerInterface*> serverInterfaces);
    void InitAttribution();

    Analytics::AnalyticsManager* GetAnalytics() const { return m_analytics.get(); }
    ZRGDPR::GDPR::GDPRManager* GetGDPR() const { return m_gdpr.get(); }
    ZRAttribution::Attribution::AttributionManager* GetAttribution() const { return m_attribution.get(); }

private:
    Engine::GameObject& m_bootObject;
    std::unique_ptr<Analytics::EventValidator> m_validator;
    std::unique_ptr<Analytics::AnalyticsManager> m_analytics;
    std::unique_ptr<ZRGDPR::GDPR::GDPRManager> m_gdpr;
    std::unique_ptr<ZRAttribution::Attribution::AttributionManager> m_attribution;
};

} // namespace ZRAnalytics
