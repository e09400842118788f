#pragma once

#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/cosmetics/cosmetic_data.h"
#include "services/ui/pop_up_base.h"

#include <functional>

namespace ZRGameplay {

/// "You unlocked an item": shows the item's picture and name, and unlocks it when it closes if asked to. Back does
/// not close it.
class PopUpCosmeticUnlock final : public ZRCore::UI::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "PopUps/Gameplay/PopUpCosmeticUnlock";
    static constexpr float CLOSED_DELAY = 2;

    static void Describe(Engine::Schema<PopUpCosmeticUnlock>& schema);
    static PopUpCosmeticUnlock* Open();

    void Config(CosmeticRecord item, std::function<void()> closeCallback, bool autoClose, bool awardOnClose);
    void OnCloseButtonPressed();
    bool AllowHardBackButtonPress() override { return false; }

private:
    Engine::Task CloseLater();
    void Award();

    Engine::Ref<Engine::UiImage> m_displayImage;
    Engine::Ref<Engine::Text> m_displayName;
    std::function<void()> m_closeCallback;
    bool m_autoAwardUnlock = false;
    CosmeticRecord m_unlockData;
    bool m_awarded = false;
};

} // namespace ZRGameplay
