#pragma once

#include "engine/scene/world.h"

#include <string>

namespace ZRCore::Stats {
class UseStatsManager;
}
namespace ZRCore::Utils {
class DeviceSettingsManager;
}

namespace ZRAnalytics {

/// The core services that analytics, attribution and consent read but do not own, handed over by the bootstrap's
/// analytics step; each is none until then (and in tests that leave it out).
struct AnalyticsContext final {
    static inline ZRCore::Stats::UseStatsManager* s_useStats = nullptr;
    static inline ZRCore::Utils::DeviceSettingsManager* s_deviceSettings = nullptr;
    // This world's services.
    static inline const Engine::WorldReset s_reset{[] {
        s_useStats = nullptr;
        s_deviceSettings = nullptr;
    }};

    /// The installation's vendor id, kept in save data.
    static std::string VendorId();
    /// The device's network region, "" without device settings.
    static std::string Region();
};

} // namespace ZRAnalytics
