/*
 * Fills the bar towards the next cosmetic and reports the outcome to the pop-up. Config reads the
 * item with its stored progress, draws it and starts Fill, which animates frame by frame, stores
 * the new progress, hands over the unlock id and ends in Finish. Progress runs in percent up to
 * 100. It is stored only after the animation, so a bar that never gets to its end leaves the
 * stored value as it was.
 */
#include "gameplay/progress/progress_reward_item.h"

#include "core/facade/audio_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/umbrella.h"
#include "engine/math/scalar.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "gameplay/settings/kit_settings.h"
#include "services/audio/audio_manager.h"
#include "services/haptics/haptics_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZRGameplay {

void ProgressRewardItem::Describe(Engine::Schema<ProgressRewardItem>& schema)
{
    schema.Field("m_displayImage", &ProgressRewardItem::m_displayImage)
        .Field("m_fillImageDisplay", &ProgressRewardItem::m_fillImageDisplay)
        .Field("m_fillImageBar", &ProgressRewardItem::m_fillImageBar)
        .Field("m_progressDisplayText", &ProgressRewardItem::m_progressDisplayText)
        .Field("m_uiAnimator", &ProgressRewardItem::m_uiAnimator)
        .Field("m_percentageFormat", &ProgressRewardItem::m_percentageFormat);
}

void ProgressRewardItem::Config(int levelForOverride, PopUpProgressReward& progressRewardPopup)
{
    m_progressRewardPopup = &progressRewardPopup;
    m_levelForOverride = levelForOverride;
    ReadUnlockData();
    if (m_cosmeticData && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT) {
        // An earlier bar filled but was left undecided: that item is passed over and the next one takes its place.
        CosmeticManager::Instance()->SkipItemWithClientID(m_cosmeticData->clientID);
        ProgressRewardManager::SetNewProgressForClientID(m_cosmeticData->clientID, 0.0f);
        // Has to follow both calls above, which still need the old item's id. Without this second
        // read the skipped item and its full bar would be drawn.
        ReadUnlockData();
    }
    if (m_displayImage && m_cosmeticData) {
        m_displayImage->SetSprite(m_cosmeticData->displayImage);
    }
    Draw(m_currentProgress);
    StartTask(Fill());
}

// Sets the item and its progress together, so the two cannot belong to different cosmetics. With
// no manager or nothing left to unlock, the item is null and the progress 0.
void ProgressRewardItem::ReadUnlockData()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    m_cosmeticData = cosmetics != nullptr ? cosmetics->GetNextUnlock(false) : nullptr;
    m_currentProgress =
        m_cosmeticData ? ProgressRewardManager::GetRewardProgressFromClientID(m_cosmeticData->clientID) : 0.0f;
}

void ProgressRewardItem::Haptic()
{
    if (ZRCore::HapticsAccess* haptics = ZRCore::Umbrella::Haptics()) {
        haptics->Trigger(ZRCore::HapticsAccess::HapticType::MEDIUM);
    }
}

void ProgressRewardItem::Draw(float progress)
{
    if (m_progressDisplayText) {
        std::string text = m_percentageFormat;
        // Only the first "{0}" is replaced; a format without one is shown as it stands.
        const std::size_t at = text.find("{0}");
        if (at != std::string::npos) {
            // The text is rounded to a whole number, halves going to the even one, while the
            // images keep the fraction: 42.5 reads 42 but fills 0.425.
            text.replace(at, 3, fmt::format("{}", static_cast<float>(Engine::RoundToEven(progress))));
        }
        m_progressDisplayText->SetText(std::move(text));
    }
    if (m_fillImageBar) {
        m_fillImageBar->SetFillAmount(progress / 100.0f);
    }
    // Runs against the bar: at 30 percent the bar is filled to 0.3 and this image to 0.7.
    if (m_fillImageDisplay) {
        m_fillImageDisplay->SetFillAmount(1.0f - progress / 100.0f);
    }
}

Engine::Task ProgressRewardItem::Fill()
{
    co_await Engine::WaitSeconds(LERP_WAIT);
    ProgressRewardManager::SendItemFillStartedEvent();
    float timer = 0;
    float nextHaptic = HAPTICS_EVERY_X_SECONDS;
    const float start = m_currentProgress;
    // Capped at 100: a start of 80 with an increase of 35 ends at 100, and the surplus of 15 is
    // not kept.
    const float target = std::min(
        start + static_cast<float>(ProgressRewardManager::GetRewardIncreaseForLevel(m_levelForOverride)), 100.0f);
    const auto settings = KitSettings::ProgressReward();
    // Missing settings give a duration of 0. The loop is then skipped, which also keeps timer /
    // duration from dividing by zero.
    const float duration = settings ? static_cast<float>(settings->fillLerpTime) / 1000.0f : 0.0f;
    while (timer < duration) {
        timer += Engine::Time::GetUnscaledDeltaTime();
        // The last frame usually overshoots; a timer of 1.02 on a duration of 1 is clamped to 1,
        // so the bar does not run past its target.
        const float progress = start + (target - start) * std::clamp(timer / duration, 0.0f, 1.0f);
        m_currentProgress = progress;
        Draw(progress);
        if (timer > nextHaptic) {
            Haptic();
            nextHaptic += HAPTICS_EVERY_X_SECONDS; // at most one tick a frame
        }
        co_await Engine::NextFrame();
    }
    // The bar always ends on its target, also for a fill time of 0.
    m_currentProgress = target;
    Draw(target);
    const std::string id = m_cosmeticData ? m_cosmeticData->clientID : std::string();
    // Without a cosmetic nothing is stored, but the flow goes on with an empty id and ends as
    // still locked, so the pop-up closes after its wait.
    if (!id.empty()) {
        ProgressRewardManager::SetNewProgressForClientID(id, m_currentProgress);
    }
    // Asked only after the new progress is stored: the check gets just the id, not the value
    // reached here.
    const bool unlocked = !id.empty() && ProgressRewardManager::HasProgressedEnoughToUnlock(id);
    ProgressRewardManager::SendItemFillEndedEvent(id, unlocked);
    // The id goes over before Finish, because Finish can lead straight to the award, which reads
    // it.
    if (m_progressRewardPopup) {
        m_progressRewardPopup->SetUnlockID(id);
    }
    Finish(unlocked);
}

void ProgressRewardItem::Finish(bool unlocked)
{
    const Engine::Ref<PopUpProgressReward> popUp = m_progressRewardPopup;
    if (!unlocked) {
        // Told at once, so the pop-up's closing wait runs while the locked animation plays. On an
        // unlock it is told when the animation ends, which holds back the offer or the award until
        // then.
        if (popUp) {
            popUp->ProgressFlowComplete(false);
        }
        if (m_uiAnimator) {
            m_uiAnimator->PlayAnimation(STILL_LOCKED_ANIM);
        }
        return;
    }
    if (ZRCore::HapticsAccess* haptics = ZRCore::Umbrella::Haptics()) {
        haptics->TriggerBurst(15, 0.1f, 0.1f, ZRCore::HapticsAccess::HapticType::MEDIUM,
                              ZRCore::HapticsAccess::Direction::Flat, false, {});
    }
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->PlayOneShotSFX(audio->AudioSoundList().Get("ProgressRewardTargetHit"), 1.0f, 2, 1.0f);
    }
    if (m_uiAnimator) {
        // Captures the reference to the pop-up and not this item, and tests it when the animation
        // ends, as the pop-up may have gone by then.
        m_uiAnimator->PlayAnimation(UNLOCKED_ANIM, [popUp] {
            if (popUp) {
                popUp->ProgressFlowComplete(true);
            }
        });
    } else if (popUp) {
        // With no animator there is no end to wait for; without this call the pop-up would never
        // offer or award the item.
        popUp->ProgressFlowComplete(true);
    }
}

} // namespace ZRGameplay
