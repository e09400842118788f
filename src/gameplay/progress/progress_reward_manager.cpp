/*
 * Reads and writes each cosmetic's progress in the saved data under one shared key, with the
 * client id as sub-key, and takes the switch and the increases from the kit settings. The unlock
 * flow runs its checks in a fixed order and then hands the caller's callback over to the pop-up. A
 * separate component reacts to the target event by playing an animation.
 */
#include "gameplay/progress/progress_reward_manager.h"

#include "core/facade/ostrel.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/settings/kit_settings.h"
#include "services/ui/ui_animator.h"

namespace ZRGameplay {
namespace {

using ZRCore::Ostrel;
using ZRCore::SaveData::SubKey;

void Answer(const ProgressRewardManager::ResultCallback& callback, ProgressRewardManager::Result result)
{
    if (callback) {
        callback(result);
    }
}

} // namespace

bool ProgressRewardManager::IsEnabled()
{
    const auto settings = KitSettings::ProgressReward();
    return settings && settings->isEnabled;
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& id)
{
    return Ostrel::GetFloat(CURRENT_PROGRESS, 0.0f, SubKey(id));
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& id, float progress)
{
    Ostrel::SetFloat(CURRENT_PROGRESS, progress, SubKey(id));
}

int ProgressRewardManager::GetRewardIncreaseForLevel(int levelForOverride)
{
    const auto settings = KitSettings::ProgressReward();
    // The sign is tested before the index is compared with the table size. With a table of {10,
    // -1, 25}, index 0 gives 10, while index 1 (negative entry) and index 3 (past the end) both
    // fall through to the default. An entry of 0 counts as a real override.
    if (settings && settings->progressTowardsRewardOverride && levelForOverride >= 0) {
        const std::vector<std::int32_t>& table = *settings->progressTowardsRewardOverride;
        if (levelForOverride < static_cast<int>(table.size()) && table[levelForOverride] >= 0) {
            return table[levelForOverride];
        }
    }
    return GetDefaultReward();
}

int ProgressRewardManager::GetDefaultReward()
{
    const auto settings = KitSettings::ProgressReward();
    return settings ? settings->progressTowardsRewardDefault : 0;
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& id)
{
    return GetRewardProgressFromClientID(id) >= TARGET_PERCENT;
}

void ProgressRewardManager::UserSkippedReward(const std::string& id)
{
    SetNewProgressForClientID(id, 0.0f);
}

void ProgressRewardManager::TryDoUnlockFlow(int levelForOverride, ResultCallback callback)
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr || cosmetics->HasUnlockedAllItemsInCosmeticOrder()) {
        Answer(callback, Result::PopupNotShown);
        return;
    }
    // This return leaves the callback uncalled, unlike the other early exits. The test above comes
    // first, so a caller still gets PopupNotShown when everything is unlocked, even with a pop-up
    // open.
    if (PopUpProgressReward::IsShowing()) {
        return;
    }
    if (!IsEnabled() || cosmetics->GetNextUnlock(false) == nullptr) {
        Answer(callback, Result::PopupNotShown);
        return;
    }
    PopUpProgressReward* popUp = PopUpProgressReward::Open();
    if (popUp == nullptr) {
        Answer(callback, Result::PopupNotShown);
        return;
    }
    popUp->Config(levelForOverride, std::move(callback));
}

void ProgressRewardAnimController::OnCreate()
{
    Listen(ProgressRewardManager::ItemAtTargetPercent, &ProgressRewardAnimController::HandleItemAtTargetPercent);
}

void ProgressRewardAnimController::HandleItemAtTargetPercent(std::string /*id*/)
{
    // The id is ignored, so the event starts the loop whichever item raised it.
    if (ZRCore::UI::UIAnimator* animator = GetComponent<ZRCore::UI::UIAnimator>()) {
        animator->PlayAnimation(ANIM_BG_STAR_LOOP);
    }
}

} // namespace ZRGameplay
