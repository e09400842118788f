/*
 * Holds one shared set of pointers to the core services and gives the rest of the program access
 * to them. Initialise fills the set, the getters read it, and a world reset empties it. The
 * CoreAccess operations defined here look their service up at each call and fall back to a neutral
 * answer when it is absent, so they can be called before start-up has finished. OpenLink builds on
 * them to tell the player when an address cannot be opened.
 */
#include "services/core_services.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "engine/net/url_opener.h"
#include "engine/scene/world.h"
#include "services/corerequests/core_requests_handler.h"
#include "services/device/device_settings.h"
#include "services/input/zr_input_controller.h"
#include "services/localisation/text_manager.h"
#include "services/network/network_settings.h"
#include "services/stats/use_stats_manager.h"
#include "services/ui/core_ui.h"

namespace ZRCore {

namespace {

// A function-local static is built on first use, so it is ready however early another static
// object or a reset asks for it.
CoreServices::Parts& Stored()
{
    static CoreServices::Parts s_parts;
    return s_parts;
}

/// The input gate is a component: it is held by a handle that reads as none once its object has gone.
Engine::Ref<Input::ZRInputController>& StoredInput()
{
    static Engine::Ref<Input::ZRInputController> s_input;
    return s_input;
}

// The pointers refer to services of one world, so they are cleared with it and the next Initialise
// can fill them again.
const Engine::WorldReset s_reset([] { CoreServices::Reset(); });

} // namespace

// May be called more than once, with different parts each time. The input gate is taken when none
// is held and the new one is not null, so a later call cannot replace a living gate but can fill
// the place of a destroyed one.
void CoreServices::Initialise(const Parts& parts)
{
    Parts& stored = Stored();
    SetSectionOnce(stored.coreRequests, parts.coreRequests);
    SetSectionOnce(stored.useStats, parts.useStats);
    SetSectionOnce(stored.coreUI, parts.coreUI);
    SetSectionOnce(stored.network, parts.network);
    SetSectionOnce(stored.device, parts.device);
    if (!StoredInput() && parts.input != nullptr) {
        StoredInput() = parts.input;
    }
    SetSectionOnce(stored.tracking, parts.tracking);
}

// Forgets the services without destroying them; their owners do that. The input handle is stored
// apart from the other parts and needs its own clearing.
void CoreServices::Reset()
{
    Stored() = {};
    StoredInput() = nullptr;
}

CoreRequests::CoreRequestsHandler* CoreServices::GetCoreRequests()
{
    return Stored().coreRequests;
}

Stats::UseStatsManager* CoreServices::GetUseStats()
{
    return Stored().useStats;
}

// 0 stands for no statistics service as well as for a count of zero.
int CoreServices::GetNumberOfBoots()
{
    const Stats::UseStatsManager* stats = GetUseStats();
    return stats != nullptr ? stats->GetNumberOfBoots() : 0;
}

int CoreServices::GetNumberOfPlaysThisBoot()
{
    const Stats::UseStatsManager* stats = GetUseStats();
    return stats != nullptr ? stats->GetNumberOfPlaysThisBoot() : 0;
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

// Reads the handle and not the input pointer in Parts, so a destroyed controller comes back as
// null instead of a dangling pointer.
Input::ZRInputController* CoreServices::GetInput()
{
    return StoredInput().Get();
}

IDFA::ZRIDFAManager* CoreServices::GetTracking()
{
    return Stored().tracking;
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

Stats::UseStatsManager* CoreAccess::GetUseStats()
{
    return CoreServices::GetUseStats();
}

void CoreAccess::SetCanvas(Engine::Canvas* canvas)
{
    if (UI::CoreUI* coreUI = CoreServices::GetCoreUI()) {
        coreUI->SetCanvas(canvas);
    }
}

void CoreAccess::SetCanvasDontDestroy()
{
    if (UI::CoreUI* coreUI = CoreServices::GetCoreUI()) {
        coreUI->SetCanvasDontDestroy();
    }
}

bool CoreAccess::GetMouseButtonDown(int fingerIndex)
{
    const Input::ZRInputController* input = CoreServices::GetInput();
    return input != nullptr && input->GetMouseButtonDown(fingerIndex);
}

bool CoreAccess::GetMouseButton(int fingerIndex)
{
    const Input::ZRInputController* input = CoreServices::GetInput();
    return input != nullptr && input->GetMouseButton(fingerIndex);
}

bool CoreAccess::GetMouseButtonUp(int fingerIndex)
{
    const Input::ZRInputController* input = CoreServices::GetInput();
    return input != nullptr && input->GetMouseButtonUp(fingerIndex);
}

bool CoreAccess::IsIDFAHardPopUpAvailable()
{
    Utils::DeviceSettingsManager* device = CoreServices::GetDevice();
    return device != nullptr && device->Settings().IsHardIDFAAvailable();
}

bool CoreAccess::IsIDFASoftPopUpAvailable()
{
    Utils::DeviceSettingsManager* device = CoreServices::GetDevice();
    return device != nullptr && device->Settings().IsSoftIDFAAvailable();
}

bool CoreAccess::IsIDFAAnswered()
{
    const IDFA::ZRIDFAManager* tracking = CoreServices::GetTracking();
    return tracking != nullptr && tracking->IsIDFAAnswered();
}

bool CoreAccess::IsIDFARejected()
{
    const IDFA::ZRIDFAManager* tracking = CoreServices::GetTracking();
    return tracking != nullptr && tracking->IsIDFARejected();
}

void CoreAccess::TryShowIDFASoftPopUp(const std::function<void()>& finished)
{
    if (const IDFA::ZRIDFAManager* tracking = CoreServices::GetTracking()) {
        tracking->TryShowSoftIDFAPopUp(finished);
    }
}

void CoreAccess::TryShowIDFAHardPopUp(const std::function<void()>& finished)
{
    if (const IDFA::ZRIDFAManager* tracking = CoreServices::GetTracking()) {
        tracking->TryShowHardIDFAPopUp(finished);
    }
}

std::string CoreAccess::DeviceGetRegion()
{
    Utils::DeviceSettingsManager* device = CoreServices::GetDevice();
    return device != nullptr ? device->Settings().GetMobileNetworkRegion() : "";
}

bool OpenLink(const std::string& url, const std::string& shownAs)
{
    if (Engine::UrlOpener::Open(url)) {
        return true;
    }
    CoreAccess* core = Umbrella::Core();
    if (core == nullptr) {
        return false;
    }
    std::string text = ZRLocalisation::Localisation::TextManager::Localise("PopUpLink.CannotOpen");
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos) {
        // The address without its scheme is what a player types, and it breaks less across lines.
        std::string shown = shownAs.empty() ? url : shownAs;
        for (std::string_view scheme : {"https://", "http://"}) {
            if (shown.starts_with(scheme)) {
                shown.erase(0, scheme.size());
            }
        }
        text.replace(slot, 3, shown);
    }
    core->ShowPopUpInfo(nullptr, text);
    return false;
}

} // namespace ZRCore
