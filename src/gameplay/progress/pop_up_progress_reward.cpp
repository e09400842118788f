/*
 * Takes the reward pop-up from its layout to a single answer to the game. Config starts the item's
 * bar, whose fill task later sets the unlock id and calls ProgressFlowComplete; that closes after
 * a wait, offers the ad or gives the cosmetic outright. The id has to be set before
 * ProgressFlowComplete, since the award, the skip and the analytics all read it. m_awarded guards
 * the award and m_settled the answer, so a timer, a press, an ad result and destruction may come
 * in any order.
 */
#include "gameplay/progress/pop_up_progress_reward.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/assets/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/progress/progress_reward_item.h"
#include "gameplay/settings/kit_settings.h"

namespace ZRGameplay {
namespace {

using Result = ProgressRewardManager::Result;
using ZRCore::Debugging::Debugger;

// The settings hold milliseconds while the tasks wait in seconds: 1500 gives 1.5.
float Seconds(std::int64_t milliseconds)
{
    return static_cast<float>(milliseconds) / 1000.0f;
}

} // namespace

void PopUpProgressReward::Describe(Engine::Schema<PopUpProgressReward>& schema)
{
    schema.Field("m_progressRewardItem", &PopUpProgressReward::m_progressRewardItem)
        .Field("m_rewardedVideoButton", &PopUpProgressReward::m_rewardedVideoButton)
        .Field("m_noThanksButton", &PopUpProgressReward::m_noThanksButton)
        .Field("m_iconImage", &PopUpProgressReward::m_iconImage)
        .Field("m_panel", &PopUpProgressReward::m_panel)
        .Field("m_buttonsHeight", &PopUpProgressReward::m_buttonsHeight)
        .Handler("OnRewardVideoClicked", &PopUpProgressReward::OnRewardVideoClicked)
        .Handler("OnNoThanksPressed", &PopUpProgressReward::OnNoThanksPressed);
}

PopUpProgressReward* PopUpProgressReward::Open()
{
    // Only an asset error becomes a log line and a null result, which the caller has to test for;
    // other exceptions pass through.
    try {
        return ShowPopup<PopUpProgressReward>(TEMPLATE_PATH, {});
    } catch (const Engine::AssetError& error) {
        Debugger::Error(std::string("PopUpProgressReward: ") + error.what());
        return nullptr;
    }
}

void PopUpProgressReward::Config(int levelForOverride, ProgressRewardManager::ResultCallback callback)
{
    m_levelCompleteCallback = std::move(callback);
    s_isShowing = true;
    // Takes off the height that MakeRoomForButtons later adds back: a panel 600 high with buttons
    // of 120 stands at 480. Each call takes it off again, so Config belongs once to a pop-up.
    if (m_panel) {
        m_panel->SetSizeDelta(m_panel->GetSizeDelta() - Engine::Vec2(0, m_buttonsHeight));
    }
    if (m_progressRewardItem) {
        m_progressRewardItem->Config(levelForOverride, *this);
    }
    // Read after the item's Config, which may skip a cosmetic left undecided; read earlier, the
    // icon could show the skipped one.
    if (m_iconImage) {
        if (const CosmeticRecord next = CosmeticManager::Instance()->GetNextUnlock(false)) {
            m_iconImage->SetSprite(next->displayImage);
        }
    }
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked)
{
    const auto settings = KitSettings::ProgressReward().value_or(ProgressRewardOptions{});
    if (!hasUnlocked) {
        // A wait of 0 in the settings stands for CONTINUE_DELAY, not for closing at once.
        const float wait =
            settings.stillLockedContinueTime == 0 ? CONTINUE_DELAY : Seconds(settings.stillLockedContinueTime);
        StartTask(CloseLater(wait));
        return;
    }
    if (m_rewardedVideoButton) {
        m_rewardedVideoButton->SetActive(true);
    }
    ZRCore::Ostrel::IncreaseRewardAdOfferedCount();
    ProgressRewardManager::SendItemAtTargetPercent(m_unlockClientID);
    // With an ad, both tasks run side by side and the pop-up stays until the player decides.
    // Without one, the cosmetic is given and the pop-up closes in the same call.
    if (settings.useRewardAd) {
        StartTask(MakeRoomForButtons());
        StartTask(ShowNoThanksLater(Seconds(settings.timeBeforeNoThanksShown)));
        return;
    }
    if (m_rewardedVideoButton) {
        m_rewardedVideoButton->SetActive(false);
    }
    AwardCosmetic();
}

Engine::Task PopUpProgressReward::ShowNoThanksLater(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    // The player may have taken the reward or closed the pop-up during the wait; the button then
    // stays hidden.
    if (m_noThanksButton && Live()) {
        m_noThanksButton->SetActive(true);
    }
}

Engine::Task PopUpProgressReward::MakeRoomForButtons()
{
    constexpr float SECONDS = 0.25f;
    if (!m_panel) {
        co_return;
    }
    const Engine::Vec2 from = m_panel->GetSizeDelta();
    const Engine::Vec2 to = from + Engine::Vec2(0, m_buttonsHeight);
    // The panel can go between two frames, so it is tested on each pass and once more after the
    // loop.
    for (float t = 0; t < SECONDS && m_panel; t += Engine::Time::GetUnscaledDeltaTime()) {
        // Quick at first, slow at the end: at half the time k is 1 - 0.5 * 0.5 = 0.75, so three
        // quarters of the height is already there.
        const float k = 1 - (1 - t / SECONDS) * (1 - t / SECONDS);
        m_panel->SetSizeDelta(from + (to - from) * k);
        co_await Engine::NextFrame();
    }
    // The loop stops once t reaches SECONDS, without drawing k = 1, so the exact end size is set
    // here.
    if (m_panel) {
        m_panel->SetSizeDelta(to);
    }
}

// Needs no Live test of its own: if the pop-up has settled during the wait, CloseAndTryCallback
// returns without a second answer.
Engine::Task PopUpProgressReward::CloseLater(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    CloseAndTryCallback(Result::RewardInProgress);
}

void PopUpProgressReward::OnRewardVideoClicked()
{
    if (!Live()) {
        return;
    }
    const auto settings = KitSettings::ProgressReward().value_or(ProgressRewardOptions{});
    // A watched ad pays even when the pop-up has gone meanwhile: the answer holds the id, not the pop-up.
    ZRCore::Ostrel::ShowRewardAd(settings.adLocation,
                                 [popUp = Engine::Ref<PopUpProgressReward>(this), id = m_unlockClientID] {
                                     if (popUp) {
                                         popUp->OnRewardVideoComplete();
                                     } else if (!id.empty() && CosmeticManager::Instance() != nullptr) {
                                         CosmeticManager::Instance()->UnlockItemWithClientID(id, true);
                                     }
                                 });
}

void PopUpProgressReward::OnRewardVideoComplete()
{
    AwardCosmetic();
}

// Quantity is 1 for an awarded item and 0 for a declined one.
void PopUpProgressReward::SendItemEvent(int quantity) const
{
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        ZRAnalytics::Analytics::GameItemSchema event(m_unlockClientID, quantity, "progress_reward");
        analytics->AddEvent(&event);
    }
}

void PopUpProgressReward::OnNoThanksPressed()
{
    if (!Live()) {
        return;
    }
    SendItemEvent(0);
    // The item is skipped so that another can be offered, and its progress cleared so that its bar
    // starts from 0 if it comes up again.
    if (!m_unlockClientID.empty()) {
        CosmeticManager::Instance()->SkipItemWithClientID(m_unlockClientID);
        ProgressRewardManager::SetNewProgressForClientID(m_unlockClientID, 0.0f);
    }
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::AwardCosmetic()
{
    // Kept apart from m_settled: an ad that succeeds after the pop-up has settled still unlocks
    // the item, and only the second answer is dropped. A repeated success finds m_awarded set and
    // unlocks nothing more.
    if (m_awarded) {
        return;
    }
    m_awarded = true;
    if (!m_unlockClientID.empty()) {
        CosmeticManager::Instance()->UnlockItemWithClientID(m_unlockClientID, true);
    }
    SendItemEvent(1);
    CloseAndTryCallback(Result::AdRewardShown);
}

void PopUpProgressReward::CloseAndTryCallback(Result result)
{
    if (m_settled) {
        return;
    }
    // Set before the callback runs, so a callback that leads back here or destroys the pop-up
    // cannot cause a second answer.
    m_settled = true;
    if (m_rewardedVideoButton) {
        m_rewardedVideoButton->SetActive(false);
    }
    if (m_noThanksButton) {
        m_noThanksButton->SetActive(false);
    }
    // Moved into a local and the member then emptied explicitly, since a moved-from function
    // object need not be empty.
    const ProgressRewardManager::ResultCallback callback = std::move(m_levelCompleteCallback);
    m_levelCompleteCallback = {};
    if (callback) {
        callback(result);
    }
    Close(true);
}

void PopUpProgressReward::OnDestroy()
{
    // Cleared before the callback below, so game code that asks IsShowing from there hears false.
    s_isShowing = false;
    // Closed by Back or by its owner going before a decision: the game still hears that the reward is in progress.
    if (!m_settled) {
        m_settled = true;
        if (const ProgressRewardManager::ResultCallback callback = std::move(m_levelCompleteCallback)) {
            callback(Result::RewardInProgress);
        }
    }
    PopUpBase::OnDestroy();
}

} // namespace ZRGameplay
