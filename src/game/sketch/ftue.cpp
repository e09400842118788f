#include "game/sketch/ftue.h"

#include "game/flow/gameplay_events.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/sketch/drawing.h"

#include "services/ui/ui_animator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Game {

void FTUE::Describe(Engine::Schema<FTUE>& schema)
{
    schema.Field("m_anim", &FTUE::m_anim)
        .Field("m_blackImage", &FTUE::m_blackImage)
        .Field("m_greenImage", &FTUE::m_greenImage)
        .Field("m_ftueHand", &FTUE::m_ftueHand)
        .Handler("OnGressPressed", &FTUE::OnGressPressed)
        .Handler("OnBlackPressed", &FTUE::OnBlackPressed);
}

bool FTUE::ForcedFTUEEnabled()
{
    return Progress::GetCurrentLevel() == 0 && Tuning::Gameplay().forcedFTUE;
}

bool FTUE::CanDraw()
{
    return !ForcedFTUEEnabled() || s_canDraw;
}

void FTUE::OnCreate()
{
    Listen(GameplayEvents::PressedNext, &FTUE::HandlePressedNext);
    Listen(GameplayEvents::DecisionIntroComplete, &FTUE::HandleDecisionIntroComplete);
    HidePrompts();
    if (!ForcedFTUEEnabled()) {
        Engine::GameObject::Destroy(&GetGameObject());
    }
}

void FTUE::HidePrompts()
{
    for (const auto& prompt : {m_blackImage, m_greenImage, m_ftueHand}) {
        if (prompt) {
            prompt->SetActive(false);
        }
    }
}

void FTUE::PlayAnimation(const std::string& state)
{
    // The prompts move only in the tutorial's own level.
    if (m_anim && Progress::GetCurrentLevel() == 0) {
        m_anim->PlayAnimation(state);
    }
}

void FTUE::HandleDecisionIntroComplete()
{
    const bool green = m_currentStage == 0;
    PlayAnimation(green ? ANIM_FTUE_PICKGREEN : ANIM_FTUE_PICKBLACK);
    if (Engine::GameObject* prompt = green ? m_greenImage.Get() : m_blackImage.Get()) {
        prompt->SetActive(true);
    }
    s_canDraw = true;
    if (m_ftueHand) {
        m_ftueHand->SetActive(true);
    }
}

void FTUE::HandlePressedNext()
{
    s_canDraw = false;
    // A prompt the player did not take goes with its statement: after the last one it would point at a notepad that
    // no longer draws. The stage stays, so the next statement asks for the same colour again.
    HidePrompts();
}

void FTUE::OnGressPressed()
{
    PressPrompt(ColourGreen);
}

void FTUE::OnBlackPressed()
{
    PressPrompt(ColourBlack);
}

void FTUE::PressPrompt(std::string_view buttonName)
{
    if (!m_buttonsFound) {
        m_buttonsFound = true;
        if (Engine::Scene* scene = GetGameObject().GetScene()) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                for (ColourButton* button : root->GetComponentsInChildren<ColourButton>(true)) {
                    m_buttons.emplace_back(button);
                }
            }
        }
    }
    for (const auto& button : m_buttons) {
        if (button && button->GetGameObject().GetName() == buttonName) {
            button->FTUEButtonPress();
            PlayAnimation(ANIM_IDLE);
            ++m_currentStage;
            // The prompts rest until the next statement card asks again.
            HidePrompts();
            return;
        }
    }
}

} // namespace Game
