#pragma once

#include "game/characters/appearance_enums.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"

namespace ZRCore::UI {
class UIAnimator;
}

namespace Game {

/// The sketch's gender and height picker: the player notes whether the witness saw a man or a woman, and how tall,
/// and the silhouette shows it. The choice is the game manager's sketch stickers.
class HeightGenderWidget final : public Engine::Component {
public:
    static constexpr const char* ANIM_TALL = "Tall";
    static constexpr const char* ANIM_MEDIUM = "Medium";
    static constexpr const char* ANIM_SHORT = "Short";

    static void Describe(Engine::Schema<HeightGenderWidget>& schema);

    void MaleButtonPressed();
    void FemaleButtonPressed();
    void SmallButtonPressed();
    void MediumButtonPressed();
    void TallButtonPressed();

    /// What the buttons do, also for a choice made before this picker was (the sketch of a second pick).
    void ChooseGender(ConfigEnums::Gender gender);
    void ChooseHeight(ConfigEnums::Height height);

private:
    void OnCreate() override;

    Engine::Ref<Engine::GameObject> m_maleSilhouette;
    Engine::Ref<Engine::GameObject> m_femaleSilhouette;
    Engine::Ref<ZRCore::UI::UIAnimator> m_sizeAnimator;
    Engine::Ref<Engine::Button> m_tallButton;
    Engine::Ref<Engine::Button> m_mediumButton;
    Engine::Ref<Engine::Button> m_smallButton;
    Engine::Ref<Engine::Button> m_maleButton;
    Engine::Ref<Engine::Button> m_femaleButton;
};

} // namespace Game
