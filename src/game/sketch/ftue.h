#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string_view>

namespace Game {

/// The first level's forced tutorial: on the first level, with the settings' forcedFTUE on, drawing is allowed only
/// from a statement card's intro until the next press, and the prompts point at the colour to pick.
class FTUE final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FTUE>& schema);

    /// Drawing is allowed: always, except in the forced tutorial between a next press and the next card's prompt.
    static bool CanDraw();
    /// The forced tutorial is on: first level, settings' forcedFTUE.
    static bool IsForced();

private:
    void OnCreate() override;
    void HandleDecisionIntroComplete();
    void HandlePressedNext();
    void PressGreen();
    void PressBlack();
    void PressPrompt(std::string_view buttonName);

    Engine::Ref<Engine::GameObject> m_greenPrompt;
    Engine::Ref<Engine::GameObject> m_blackPrompt;
    Engine::Ref<Engine::GameObject> m_hand;
    int m_currentStage = 0;
    static inline bool s_canDraw = true;
};

} // namespace Game
