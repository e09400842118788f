#include "standins/device_standins_set.h"

#include "platform/services.h"

namespace Standins {

DeviceStandIns::DeviceStandIns(const std::filesystem::path& dataDirectory, bool verbose)
    : crashReporter(dataDirectory / "crash_report.log", CRASH_LOG_BYTES, verbose),
      notifications(dataDirectory / "notifications.json")
{
    // The members are already constructed here, and their addresses stay fixed because the set
    // cannot be copied.
    Platform::Services& services = Platform::GetServices();
    services.device = &device;
    services.advertisingId = &advertisingId;
    services.broadcasts = &broadcasts;
    services.crashReporter = &crashReporter;
    services.haptics = &haptics;
    services.notifications = &notifications;
    services.permissions = &permissions;
    services.social = &social;
    services.location = &location;
    services.reviewFlow = &reviewFlow;
    services.webViews = &webViews;
}

DeviceStandIns::~DeviceStandIns()
{
    Platform::GetServices() = {};
}

} // namespace Standins
