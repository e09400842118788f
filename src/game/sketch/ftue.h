#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZRCore::UI {
class UIAnimator;
}

namespace Game {

class ColourButton;

/// The first level's forced tutorial: on the first level, with the settings' forcedFTUE on, drawing is allowed only
/// from a statement card's intro until the next press, and the prompts point at the colour to pick, each pulsing in
/// its own state of the prompt animator until it is pressed.
class FTUE final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FTUE>& schema);

    /// Drawing is allowed: always, except in the forced tutorial between a next press and the next card's prompt.
    static bool CanDraw();
    /// The forced tutorial is on: first level, settings' forcedFTUE.
    static bool ForcedFTUEEnabled();

private:
    void OnCreate() override;
    void HandleDecisionIntroComplete();
    void HandlePressedNext();
    /// The green prompt: picks the green colour for the player.
    void OnGressPressed();
    /// The black prompt: picks the black colour for the player.
    void OnBlackPressed();
    void PressPrompt(std::string_view buttonName);
    void HidePrompts();
    void PlayAnimation(const std::string& state);

    static constexpr const char* ANIM_FTUE_PICKGREEN = "FTUE-PickGreen";
    static constexpr const char* ANIM_FTUE_PICKBLACK = "FTUE-PickBlack";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr std::string_view ColourGreen = "ColourGreen";
    static constexpr std::string_view ColourBlack = "ColourBlack";

    Engine::Ref<ZRCore::UI::UIAnimator> m_anim;
    Engine::Ref<Engine::GameObject> m_blackImage;
    Engine::Ref<Engine::GameObject> m_greenImage;
    Engine::Ref<Engine::GameObject> m_ftueHand;
    /// The scene's colour buttons, looked up on the first prompt pressed.
    std::vector<Engine::Ref<ColourButton>> m_buttons;
    bool m_buttonsFound = false;
    int m_currentStage = 0;
    /// Nothing is drawn before the first statement card has come in.
    static inline bool s_canDraw = false;
    // The tutorial starts again with the world.
    static inline const Engine::WorldReset s_reset{[] { s_canDraw = false; }};
};

} // namespace Game
