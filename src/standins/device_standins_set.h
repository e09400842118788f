#pragma once

#include "standins/device_standins.h"
#include "standins/webview/web_view_standin.h"

#include <filesystem>
#include <memory>

namespace Standins {

/// Every device and vendor stand-in of one run, handed to the platform's registry while it lives.
class DeviceStandIns final {
public:
    /// `verbose` shows the crash reporter's log on standard error.
    DeviceStandIns(const std::filesystem::path& dataDirectory, bool verbose);
    ~DeviceStandIns();
    DeviceStandIns(const DeviceStandIns&) = delete;
    DeviceStandIns& operator=(const DeviceStandIns&) = delete;

    /// The crash reporter's log keeps at most this much before it starts a new file.
    static constexpr std::uintmax_t CRASH_LOG_BYTES = 512 * 1024;

    DeviceStandIn device;
    AdvertisingIdStandIn advertisingId;
    AppBroadcastsStandIn broadcasts;
    CrashReporterStandIn crashReporter;
    HapticsStandIn haptics;
    NotificationsStandIn notifications;
    PermissionsStandIn permissions;
    SocialStandIn social;
    LocationStandIn location;
    ReviewFlowStandIn reviewFlow;
    WebViewsStandIn webViews;
};

} // namespace Standins
