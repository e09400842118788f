#pragma once

#include "core/savedata/save_key.h"
#include "core/singletons/mono_singleton.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <functional>
#include <string>

namespace ZRGameplay {

/// The rules of the progress towards the next cosmetic: whether the feature is on, how much a completed level adds,
/// where each item's progress is kept, the fill bar's events, and the flow that opens the progress pop-up.
class ProgressRewardManager final : public ZRCore::Utils::MonoSingleton<ProgressRewardManager> {
public:
    enum class Result : int { AdRewardShown = 0, RewardRejected = 1, RewardInProgress = 2, PopupNotShown = 3 };
    using ResultCallback = std::function<void(Result)>;

    static constexpr float TARGET_PERCENT = 100.0f;
    static inline const ZRCore::SaveData::SaveKey CURRENT_PROGRESS{"progress_reward_current_progress"};

    static inline Engine::Event<> ItemFillStartedEvent;
    /// The client id, and whether it reached the target.
    static inline Engine::Event<std::string, bool> ItemFillEndedEvent;
    static inline Engine::Event<std::string> ItemAtTargetPercent;

    static void SendItemFillStartedEvent() { ItemFillStartedEvent.Raise(); }
    static void SendItemFillEndedEvent(const std::string& id, bool unlocked) { ItemFillEndedEvent.Raise(id, unlocked); }
    static void SendItemAtTargetPercent(const std::string& id) { ItemAtTargetPercent.Raise(id); }

    /// On only when the settings hold the section and its `isEnabled` is set.
    static bool IsEnabled();
    static float GetRewardProgressFromClientID(const std::string& id);
    static void SetNewProgressForClientID(const std::string& id, float progress);
    /// The override entry for the index when there is one of 0 or more; otherwise the default.
    static int GetRewardIncreaseForLevel(int levelForOverride);
    /// The default increase; 0 while the section is absent.
    static int GetDefaultReward();
    static bool HasProgressedEnoughToUnlock(const std::string& id);
    static void UserSkippedReward(const std::string& id);

    /// Opens the progress pop-up for the level, which calls back exactly once when it closes. Calls back
    /// PopupNotShown at once when everything is unlocked, the feature is off, or nothing is left to offer; does
    /// nothing while a progress pop-up is open.
    void TryDoUnlockFlow(int levelForOverride, ResultCallback callback);

private:
    void Init() override {}
};

/// Behind the progress pop-up's item: starts its star loop once the bar reaches the target.
class ProgressRewardAnimController final : public Engine::Component {
public:
    static constexpr const char* ANIM_BG_STAR_LOOP = "BGStarLoop";

    static void Describe(Engine::Schema<ProgressRewardAnimController>& /*schema*/) {}

private:
    void OnCreate() override;
    void HandleItemAtTargetPercent(std::string id);
};

} // namespace ZRGameplay
