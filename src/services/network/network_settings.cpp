/*
 * Decides whether play may start while the device is offline. Play is held back only when a pop-up
 * is available, its rule is enabled and the player's use counts reach every threshold.
 */
#include "services/network/network_settings.h"

#include "core/facade/game_settings_access.h"
#include "engine/net/network.h"
#include "services/core_services.h"
#include "services/stats/use_stats_manager.h"
#include "services/ui/core_ui.h"
#include "settings/game_settings.h"

namespace ZRCore::Network {

bool NetworkSettingsManager::IsInAirplaneMode() const
{
    return !Engine::Network::IsReachable();
}

bool NetworkSettingsManager::CheckCanPlay(std::function<void()> closeCallback)
{
    if (!IsInAirplaneMode() || m_coreUI == nullptr || m_coreUI->GetDelegate() == nullptr ||
        !m_coreUI->GetDelegate()->GetForceConnectionPopUp()) {
        return true;
    }
    // The shared pointer keeps the settings alive while `rule` points into them.
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = GameSettingsAccess::Current();
    const ZRGameSettings::ForceConnectionPopup* rule =
        view && view->Connectivity ? view->Connectivity->ForceConnectionPopup.get() : nullptr;
    if (rule == nullptr || !rule->Enabled) {
        return true;
    }
    Stats::UseStatsManager* stats = CoreServices::GetUseStats();
    // Missing statistics count as zero, which still meets a threshold of 0.
    const int plays = stats != nullptr ? stats->GetTotalNumberOfPlays() : 0;
    const int boots = stats != nullptr ? stats->GetNumberOfBoots() : 0;
    const int sessions = stats != nullptr ? stats->GetNumberOfSessions() : 0;
    // With thresholds of 3 plays, 2 boots and 2 sessions, a player at 5, 1 and 4 may play on. The
    // callback goes only to the pop-up and is otherwise dropped uncalled.
    if (plays >= rule->ShowAfterXGames && boots >= rule->ShowAfterXBoots && sessions >= rule->ShowAfterXSessions) {
        UI::PopUpBase::ShowPopup<UI::PopUpForceConnection>(m_coreUI->GetDelegate()->GetForceConnectionPopUp(),
                                                           std::move(closeCallback));
        return false;
    }
    return true;
}

} // namespace ZRCore::Network
