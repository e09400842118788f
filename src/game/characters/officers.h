#pragma once

#include "game/characters/character_description.h"
#include "game/characters/configurable_character.h"

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"

namespace Game {

/// The witness in the interview chair: shown from a level's start to the return to the office, the same person for
/// the same level number.
class Witness final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Witness>& schema);

    static constexpr std::string_view ANIM_SEATED = "Character_Idle_Chair_Interviewee";
    static constexpr std::string_view ANIM_WALK_IN = "Character_Witness_Walk";

    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }
    void Randomize();

private:
    void OnCreate() override;
    void HandleGameStarted();
    void HandleGameRestarted() { Hide(); }
    ConfigurableCharacter* ActiveRig() const;

    Engine::Ref<ConfigurableCharacter> m_maleConfig;
    Engine::Ref<ConfigurableCharacter> m_femaleConfig;
    MaleCharacterDescription m_maleLook;
    FemaleCharacterDescription m_femaleLook;
};

/// A police officer model: the one at the desk, and the two of the first-run choice, who step forward when picked.
class PoliceOfficer final : public Engine::Component {
public:
    static constexpr std::string_view ANIM_AT_DESK = "Character_Idle_Chair_Cop";
    static constexpr std::string_view ANIM_IDLE_01 = "Character_Idle_01";
    static constexpr std::string_view ANIM_IDLE_02 = "Character_Idle_02";
    static constexpr std::string_view ANIM_STEP_FORWARD = "Character_StepFoward";
    static constexpr std::string_view ANIM_STEP_BACK = "Character_StepBack";

    static void Describe(Engine::Schema<PoliceOfficer>& /*schema*/) {}

    /// Stands idling, from a random point of one of two idles.
    void Idle();
    void StepForward();
    void Stepback();

private:
    void OnStart() override;
    void Play(std::string_view state, float normalisedTime = 0);
    Engine::Task Move(float toZ);
    Engine::TaskHandle m_move;
};

/// One of the two officers of the first-run choice.
class ChooseGenderModel final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ChooseGenderModel>& schema);

private:
    void OnCreate() override;
    void OnStart() override;
    void HandlePickMale();
    void HandlePickFemale();
    void Picked(bool female);

    bool m_female = false;
    bool m_isFront = false;
};

/// The first-run screen on which the player picks the officer they play.
class ChooseGenderScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ChooseGenderScreen>& schema);

    void ChooseMale();
    void ChooseFemale();
    void Confirm();

private:
    void OnStart() override;

    Engine::Ref<Engine::GameObject> m_confirmButton;
    bool m_female = false;
    bool m_picked = false;
    bool m_confirmed = false;
};

/// Shows the office's officer of the saved gender.
class OfficerGender final : public Engine::Component {
public:
    static void Describe(Engine::Schema<OfficerGender>& schema);

    void Configure();

private:
    void OnStart() override;
    void HandleGenderChosen() { Configure(); }

    Engine::Ref<Engine::GameObject> m_male;
    Engine::Ref<Engine::GameObject> m_female;
    bool m_configured = false;
};

} // namespace Game
