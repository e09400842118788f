#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "services/ui/pop_up_base.h"

#include <string>

namespace Engine {
class GameObject;
class UiImage;
} // namespace Engine

namespace ZRGameplay {

class ProgressRewardItem;

/// After a completed level: the bar towards the next cosmetic fills; at 100 the item is offered (for a rewarded ad,
/// or given outright), or the player declines it. Every close, Back included, answers the callback exactly once.
class PopUpProgressReward final : public ZRCore::UI::PopUpBase {
public:
    /// Under the packaged templates.
    static constexpr const char* TEMPLATE_PATH = "PopUps/Gameplay/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;

    static void Describe(Engine::Schema<PopUpProgressReward>& schema);

    /// Made from the template under the shared canvas; none when it cannot be made.
    static PopUpProgressReward* Open();
    static bool IsShowing() { return s_isShowing; }

    void Config(int levelForOverride, ProgressRewardManager::ResultCallback callback);
    void SetUnlockID(std::string unlockClientID) { m_unlockClientID = std::move(unlockClientID); }
    const std::string& GetUnlockID() const { return m_unlockClientID; }
    void ProgressFlowComplete(bool hasUnlocked);
    void OnRewardVideoClicked();
    void OnRewardVideoComplete();
    void OnNoThanksPressed();

private:
    void OnDestroy() override;
    /// A press counts only while the pop-up is open and undecided.
    bool Live() const { return !m_settled && !IsClosing(); }
    void AwardCosmetic();
    void SendItemEvent(int quantity) const;
    void CloseAndTryCallback(ProgressRewardManager::Result result);
    Engine::Task ShowNoThanksLater(float seconds);
    Engine::Task CloseLater(float seconds);
    /// Grows the panel by the room its buttons need, easing out.
    Engine::Task MakeRoomForButtons();

    static inline bool s_isShowing = false;
    // No pop-up outlives its world.
    static inline const Engine::WorldReset s_reset{[] { s_isShowing = false; }};
    Engine::Ref<ProgressRewardItem> m_progressRewardItem;
    Engine::Ref<Engine::GameObject> m_rewardedVideoButton;
    Engine::Ref<Engine::GameObject> m_noThanksButton;
    Engine::Ref<Engine::UiImage> m_iconImage;
    /// The panel is laid out with its buttons; it stands this much shorter until they show.
    Engine::Ref<Engine::RectTransform> m_panel;
    float m_buttonsHeight = 0;
    std::string m_unlockClientID;
    ProgressRewardManager::ResultCallback m_levelCompleteCallback;
    bool m_settled = false;
    bool m_awarded = false;
};

} // namespace ZRGameplay
