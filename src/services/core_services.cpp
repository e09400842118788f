#include "services/core_services.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "services/corerequests/core_requests_handler.h"
#include "services/device/device_settings.h"
#include "services/network/network_settings.h"
#include "services/ui/core_ui.h"

namespace ZRCore {

namespace {

CoreServices::Parts& Stored()
{
    static CoreServices::Parts s_parts;
    return s_parts;
}

} // namespace

void CoreServices::Initialise(const Parts& parts)
{
    Parts& stored = Stored();
    SetSectionOnce(stored.coreRequests, parts.coreRequests);
    SetSectionOnce(stored.useStats, parts.useStats);
    SetSectionOnce(stored.coreUI, parts.coreUI);
    SetSectionOnce(stored.network, parts.network);
    SetSectionOnce(stored.device, parts.device);
}

void CoreServices::Reset()
{
    Stored() = {};
}

CoreRequests::CoreRequestsHandler* CoreServices::GetCoreRequests()
{
    return Stored().coreRequests;
}

Stats::UseStatsManager* CoreServices::GetUseStats()
{
    return Stored().useStats;
}

UI::CoreUI* CoreServices::GetCoreUI()
{
    return Stored().coreUI;
}

Network::NetworkSettingsManager* CoreServices::GetNetwork()
{
    return Stored().network;
}

Utils::DeviceSettingsManager* CoreServices::GetDevice()
{
    return Stored().device;
}

Engine::Canvas* CoreServices::GetCanvas()
{
    UI::CoreUI* coreUI = GetCoreUI();
    return coreUI != nullptr ? coreUI->GetCanvas() : nullptr;
}

// The core section's operations that forward to these services.

void CoreAccess::AddNewCoreServerRequest(CoreRequests::CoreRequest request)
{
    if (CoreRequests::CoreRequestsHandler* handler = CoreServices::GetCoreRequests()) {
        handler->AddNewCoreRequest(std::move(request));
    }
}

std::string CoreAccess::BeautifyJSONSubstring(const std::string& json)
{
    return CoreRequests::CoreRequestsHandler::BeautifyJsonSubstring(json);
}

Engine::Canvas* CoreAccess::GetCanvas()
{
    return CoreServices::GetCanvas();
}

void CoreAccess::ShowPopUpInfo(std::function<void()> closed, const std::string& overrideBodyText)
{
    if (UI::CoreUI* coreUI = CoreServices::GetCoreUI()) {
        coreUI->ShowInfoPopUp(std::move(closed), overrideBodyText);
    }
}

bool CoreAccess::IsAirplaneMode()
{
    Network::NetworkSettingsManager* network = CoreServices::GetNetwork();
    return network != nullptr && network->IsInAirplaneMode();
}

bool CoreAccess::CheckForConnectionToPlay(std::function<void()> closed)
{
    Network::NetworkSettingsManager* network = CoreServices::GetNetwork();
    return network == nullptr || network->CheckCanPlay(std::move(closed));
}

std::string CoreAccess::DeviceGetLanguageCode()
{
    Utils::DeviceSettingsManager* device = CoreServices::GetDevice();
    return device != nullptr ? device->Settings().GetLanguageCode() : "en_GB";
}

std::string CoreAccess::DeviceGetRegion()
{
    Utils::DeviceSettingsManager* device = CoreServices::GetDevice();
    return device != nullptr ? device->Settings().GetMobileNetworkRegion() : "";
}

} // namespace ZRCore
