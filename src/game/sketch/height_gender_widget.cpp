/*
 * Turns presses on the sketch's gender and height buttons into one choice each. A press reaches
 * ChooseGender or ChooseHeight, which first hands the value to the game manager and then redraws
 * the picker: silhouette, size animation and which buttons can be pressed. The picker keeps no
 * copy of the choice, so the value lives with the manager and the widget just mirrors the latest
 * call.
 */
#include "game/sketch/height_gender_widget.h"

#include "game/flow/game_manager.h"

#include "services/ui/ui_animator.h"

#include "engine/scene/game_object.h"

namespace Game {

namespace {

// A button the template left unset is skipped, so a picker with some buttons missing still works.
void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable)
{
    if (button) {
        button->SetInteractable(interactable);
    }
}

} // namespace

void HeightGenderWidget::Describe(Engine::Schema<HeightGenderWidget>& schema)
{
    schema.Field("m_maleSilhouette", &HeightGenderWidget::m_maleSilhouette)
        .Field("m_femaleSilhouette", &HeightGenderWidget::m_femaleSilhouette)
        .Field("m_sizeAnimator", &HeightGenderWidget::m_sizeAnimator)
        .Field("m_tallButton", &HeightGenderWidget::m_tallButton)
        .Field("m_mediumButton", &HeightGenderWidget::m_mediumButton)
        .Field("m_smallButton", &HeightGenderWidget::m_smallButton)
        .Field("m_maleButton", &HeightGenderWidget::m_maleButton)
        .Field("m_femaleButton", &HeightGenderWidget::m_femaleButton)
        .Handler("MaleButtonPressed", &HeightGenderWidget::MaleButtonPressed)
        .Handler("FemaleButtonPressed", &HeightGenderWidget::FemaleButtonPressed)
        .Handler("SmallButtonPressed", &HeightGenderWidget::SmallButtonPressed)
        .Handler("MediumButtonPressed", &HeightGenderWidget::MediumButtonPressed)
        .Handler("TallButtonPressed", &HeightGenderWidget::TallButtonPressed);
}

// Both calls take the same path as a real press, so creating the picker also writes these defaults
// to the game manager. A choice from an earlier sketch therefore has to be applied after this has
// run, or it is overwritten.
void HeightGenderWidget::OnCreate()
{
    // Every sketch starts as a man of medium height.
    MaleButtonPressed();
    MediumButtonPressed();
}

void HeightGenderWidget::MaleButtonPressed()
{
    ChooseGender(ConfigEnums::Gender::MALE);
}

void HeightGenderWidget::FemaleButtonPressed()
{
    ChooseGender(ConfigEnums::Gender::FEMALE);
}

void HeightGenderWidget::SmallButtonPressed()
{
    ChooseHeight(ConfigEnums::Height::SMALL);
}

void HeightGenderWidget::MediumButtonPressed()
{
    ChooseHeight(ConfigEnums::Height::MEDIUM);
}

void HeightGenderWidget::TallButtonPressed()
{
    ChooseHeight(ConfigEnums::Height::TALL);
}

// Without a game manager the choice is not stored, but the picker still shows it.
void HeightGenderWidget::ChooseGender(ConfigEnums::Gender gender)
{
    if (GameManager* manager = GameManager::Instance()) {
        manager->ChooseGender(gender);
    }
    // The two silhouettes are switched from one flag, so exactly one is asked to show.
    const bool male = gender == ConfigEnums::Gender::MALE;
    Engine::SetActive(m_maleSilhouette, male);
    Engine::SetActive(m_femaleSilhouette, !male);
    // The chosen one cannot be pressed again; that is also how it shows as chosen.
    SetInteractable(m_maleButton, !male);
    SetInteractable(m_femaleButton, male);
}

void HeightGenderWidget::ChooseHeight(ConfigEnums::Height height)
{
    if (GameManager* manager = GameManager::Instance()) {
        manager->ChooseHeight(height);
    }
    SetInteractable(m_smallButton, height != ConfigEnums::Height::SMALL);
    SetInteractable(m_mediumButton, height != ConfigEnums::Height::MEDIUM);
    SetInteractable(m_tallButton, height != ConfigEnums::Height::TALL);
    // The size animation is optional. SMALL plays "Short" and TALL plays "Tall"; MEDIUM falls
    // through to the last case.
    if (m_sizeAnimator) {
        m_sizeAnimator->PlayAnimation(height == ConfigEnums::Height::SMALL  ? ANIM_SHORT
                                      : height == ConfigEnums::Height::TALL ? ANIM_TALL
                                                                            : ANIM_MEDIUM);
    }
}

} // namespace Game
