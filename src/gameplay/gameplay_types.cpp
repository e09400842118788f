#include "gameplay/gameplay_types.h"

#include "engine/scene/schema.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_item.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "gameplay/resources/resources_manager.h"
#include "gameplay/resources/touch_area.h"
#include "gameplay/upgrades/offline_earnings_pop_up.h"
#include "gameplay/upgrades/upgrade_button.h"
#include "gameplay/upgrades/upgrade_manager.h"

namespace ZRGameplay {

void RegisterGameplayTypes()
{
    Engine::Types::Register<CosmeticManager>("CosmeticManager");
    Engine::Types::Register<UpgradeManager>("UpgradeManager");
    Engine::Types::Register<ResourcesManager>("ResourcesManager");
    Engine::Types::Register<TouchArea>("TouchArea");
    Engine::Types::Register<ProgressRewardManager>("ProgressRewardManager");
    Engine::Types::Register<PopUpProgressReward>("PopUpProgressReward");
    Engine::Types::Register<ProgressRewardItem>("ProgressRewardItem");
    Engine::Types::Register<OfflineEarningsPopUp>("OfflineEarningsPopUp");
    Engine::Types::Register<UpgradeButton>("UpgradeButton");
    Engine::Types::Register<PopUpCosmeticUnlock>("PopUpCosmeticUnlock");
}

} // namespace ZRGameplay
