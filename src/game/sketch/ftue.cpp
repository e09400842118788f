#include "game/sketch/ftue.h"

#include "game/flow/gameplay_events.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/sketch/drawing.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Game {

void FTUE::Describe(Engine::Schema<FTUE>& schema)
{
    schema.Field("m_greenPrompt", &FTUE::m_greenPrompt)
        .Field("m_blackPrompt", &FTUE::m_blackPrompt)
        .Field("m_hand", &FTUE::m_hand)
        .Handler("OnGressPressed", &FTUE::OnGressPressed)
        .Handler("OnBlackPressed", &FTUE::OnBlackPressed);
}

bool FTUE::IsForced()
{
    return Progress::GetCurrentLevel() == 0 && Tuning::Gameplay().forcedFTUE;
}

bool FTUE::CanDraw()
{
    return !IsForced() || s_canDraw;
}

void FTUE::OnCreate()
{
    Listen(GameplayEvents::PressedNext, &FTUE::HandlePressedNext);
    Listen(GameplayEvents::DecisionIntroComplete, &FTUE::HandleDecisionIntroComplete);
    for (const auto& prompt : {m_greenPrompt, m_blackPrompt, m_hand}) {
        if (prompt) {
            prompt->SetActive(false);
        }
    }
    if (!IsForced()) {
        Engine::GameObject::Destroy(&GetGameObject());
    }
}

void FTUE::HandleDecisionIntroComplete()
{
    Engine::GameObject* prompt = m_currentStage == 0 ? m_greenPrompt.Get() : m_blackPrompt.Get();
    if (prompt != nullptr) {
        prompt->SetActive(true);
    }
    s_canDraw = true;
    if (m_hand) {
        m_hand->SetActive(true);
    }
}

void FTUE::HandlePressedNext()
{
    s_canDraw = false;
}

void FTUE::OnGressPressed()
{
    PressPrompt("ColourGreen");
}

void FTUE::OnBlackPressed()
{
    PressPrompt("ColourBlack");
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
            // The prompts rest until the next statement card asks again.
            for (const auto& prompt : {m_greenPrompt, m_blackPrompt, m_hand}) {
                if (prompt) {
                    prompt->SetActive(false);
                }
            }
            ++m_currentStage;
            return;
        }
    }
}

} // namespace Game
