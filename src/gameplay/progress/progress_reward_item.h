#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "gameplay/cosmetics/cosmetic_data.h"

#include <string>

namespace Engine {
class UiImage;
class Text;
} // namespace Engine

namespace ZRGameplay {

class PopUpProgressReward;

/// The progress pop-up's fill bar: shows the next cosmetic and its stored percentage, fills it by the level's
/// increase (never past 100), stores the result and tells the pop-up whether the item is now unlocked.
class ProgressRewardItem final : public Engine::Component {
public:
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

    Engine::Ref<Engine::UiImage> m_displayImage;
    Engine::Ref<Engine::UiImage> m_fillImageDisplay;
    Engine::Ref<Engine::UiImage> m_fillImageBar;
    Engine::Ref<Engine::Text> m_progressDisplayText;
    std::string m_percentageFormat = "{0}%";
    Engine::Ref<PopUpProgressReward> m_progressRewardPopup;
    CosmeticRecord m_cosmeticData;
    float m_currentProgress = 0;
    int m_levelForOverride = 0;
};

} // namespace ZRGameplay
