/*
 * Serves the vendor id through save data and the network region through the device settings, and
 * gives a defined result when the core or the settings are absent.
 */
#include "analytics/events/analytics_context.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_key.h"
#include "core/utils/vendor_id.h"
#include "services/device/device_settings.h"

namespace ZRAnalytics {

std::string AnalyticsContext::VendorId()
{
    static const ZRCore::SaveData::SaveKey KEY{ZRCore::Utils::VendorID::SAVE_KEY};
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    ZRCore::Utils::VendorID::Storage storage;
    // A missing core and an empty stored string both read as nullopt, so Get cannot tell them
    // apart; without a core the write callback likewise stores nothing.
    storage.read = [core]() -> std::optional<std::string> {
        const std::string stored = core != nullptr ? core->GetString(KEY, "") : std::string();
        return stored.empty() ? std::nullopt : std::optional<std::string>(stored);
    };
    storage.write = [core](const std::string& id) {
        if (core != nullptr) {
            core->SetString(KEY, id);
        }
    };
    return ZRCore::Utils::VendorID::Get(storage, ZRCore::Utils::VendorID::DeviceUniqueIdentifier());
}

std::string AnalyticsContext::Region()
{
    return s_deviceSettings != nullptr ? s_deviceSettings->Settings().GetMobileNetworkRegion() : std::string();
}

} // namespace ZRAnalytics
