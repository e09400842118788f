#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/cosmetics/cosmetic_data.h"
#include "services/ui/ui_animator.h"

#include <string>

namespace Engine {
class UiImage;
class Text;
} // namespace Engine

namespace ZRCore::UI {
class UIAnimator;
}

namespace ZRGameplay {

class PopUpProgressReward;

/// The progress pop-up's fill bar: shows the next cosmetic and its stored percentage, fills it by the level's
/// increase (never past 100), stores the result and tells the pop-up whether the item is now unlocked.
class ProgressRewardItem final : public Engine::Component {
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;
    static constexpr float HAPTICS_EVERY_X_SECONDS = 0.1f;

    static void Describe(Engine::Schema<ProgressRewardItem>& schema);

    void Config(int levelForOverride, PopUpProgressReward& progressRewardPopup);
    float GetCurrentProgress() const { return m_currentProgress; }
    const CosmeticRecord& GetCosmetic() const { return m_cosmeticData; }

private:
    void ReadUnlockData();
    void Draw(float progress);
    Engine::Task Fill();
    void Finish(bool unlocked);
    static void Haptic();

    Engine::Ref<Engine::UiImage> m_displayImage;
    Engine::Ref<Engine::UiImage> m_fillImageDisplay;
    Engine::Ref<Engine::UiImage> m_fillImageBar;
    Engine::Ref<Engine::Text> m_progressDisplayText;
    Engine::Ref<ZRCore::UI::UIAnimator> m_uiAnimator;
    std::string m_percentageFormat = "{0}%";
    Engine::Ref<PopUpProgressReward> m_progressRewardPopup;
    CosmeticRecord m_cosmeticData;
    float m_currentProgress = 0;
    int m_levelForOverride = 0;
};

} // namespace ZRGameplay
