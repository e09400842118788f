/*
 * Wraps two vendor SDKs behind small managers that decide when each may start. FacebookManager
 * initialises the social SDK on construction and reports an activation then and on each later
 * resume. HuqManager waits for the first settings announcement, compares the device's region with
 * the countries listed there, and starts location recording at most once.
 */
#include "services/sdk/vendor_wrappers.h"

#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/utils/text_encoding.h"
#include "platform/configuration.h"
#include "platform/sdks.h"
#include "platform/services.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <algorithm>

namespace ZRCore {

using Debugging::Debugger;
using Debugging::SharedSystems::Systems;

namespace Facebook {

FacebookManager::FacebookManager()
{
    if (Platform::Social* social = Platform::GetServices().social) {
        // The callback captures the service pointer and not this, so it does not depend on the
        // manager still existing when initialisation ends.
        social->Initialise([social] {
            Debugger::Log("Facebook Initialized", Systems::CORE);
            social->ActivateApp();
        });
    }
}

void FacebookManager::DoOnApplicationPause(bool paused)
{
    Platform::Social* social = Platform::GetServices().social;
    // A resume before initialisation has finished is skipped, since the callback in the
    // constructor reports that activation itself.
    if (!paused && social != nullptr && social->IsInitialised()) {
        social->ActivateApp();
    }
}

} // namespace Facebook

namespace Huq {

HuqManager::HuqManager()
{
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, 1, [this] { OnFirstSettings(); });
}

HuqManager::~HuqManager()
{
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, 1);
}

void HuqManager::OnFirstSettings()
{
    // Only the first announcement counts, so the subscription is dropped before anything is read.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, 1);
    CoreAccess* core = Umbrella::Core();
    const std::string region = core != nullptr ? core->DeviceGetRegion() : std::string();
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = GameSettingsAccess::Current();
    if (view == nullptr || view->Huq == nullptr || !view->Huq->HuqCountries) {
        // Settings without a country list also use up the decision, so a later Decide call returns
        // false.
        m_decided = true;
        return;
    }
    const Rules rules{.Enabled = view->Huq->Enabled, .HuqCountries = *view->Huq->HuqCountries};
    Decide(region, &rules);
}

bool HuqManager::Decide(const std::string& region, const Rules* rules)
{
    if (m_decided) {
        return false;
    }
    // Set before the rules are looked at, so a refusal is as final as a start.
    m_decided = true;
    if (rules == nullptr || rules->HuqCountries.empty()) {
        return false;
    }
    // Only the region is converted: "gb" becomes "GB" and matches a listed "GB", so the list has
    // to hold upper-case codes.
    const std::string upper = ZRCore::Utils::TextEncoding::ToUpper(region);
    const bool listed =
        std::find(rules->HuqCountries.begin(), rules->HuqCountries.end(), upper) != rules->HuqCountries.end();
    if (!listed || !rules->Enabled) {
        return false;
    }
    Debugger::Log("HUQ is now Initialised", Systems::CORE);
    if (Platform::LocationRecorder* recorder = Platform::GetServices().location) {
        recorder->StartRecording(Platform::Configuration::GetString("sdkKeys.location"));
    }
    return true;
}

} // namespace Huq
} // namespace ZRCore
