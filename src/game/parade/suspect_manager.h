#pragma once

#include "game/characters/character_description.h"
#include "game/characters/configurable_character.h"
#include "game/levels/level_manager.h"

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Game {

/// One person of the suspect row (also of the jail and the parole desk): a male and a female figure of which one is
/// shown, stepping forward and back, idling and reacting. A press on its collider tells the suspect choice.
class Suspect final : public Engine::Component, public Engine::IColliderPress {
public:
    static constexpr std::array<std::string_view, 4> IDLE_ANIMS{"Character_Idle_01", "Character_Idle_02",
                                                                "Character_Idle_03", "Character_Idle_04"};
    /// In the figure's own units (see `FigureScale`).
    static constexpr float STEP_DISTANCE = 0.9f;
    static constexpr float STEP_SECONDS = 0.35f;
    /// How far above the hat mount the tutorial arrow floats, in our people's units.
    static constexpr float FTUE_HATE_POS = 0.62f;

    static void Describe(Engine::Schema<Suspect>& schema);
    /// `model`, a person template, without the other gender's figure: a person that is only ever dressed as one
    /// gender costs about half as much to make. `model` itself when it names no such figure.
    static std::shared_ptr<const Engine::Template> OneFigureModel(const std::shared_ptr<const Engine::Template>& model,
                                                                  bool male);

    void Configure(const MaleCharacterDescription& description, bool prisionerOutfit);
    void Configure(const FemaleCharacterDescription& description, bool prisionerOutfit);
    void RandomIdle();
    void Stepback();
    void StepFoward();
    void PlayArrestedAnimation(bool success);
    /// A state of the figure in use; see `ConfigurableCharacter::PlayAnimation`.
    void PlayAnimation(std::string_view state, float normalisedTime = 0, float crossFadeSeconds = 0);
    void PlayMugshotIdleAnimation() { PlayAnimation("CharacterMugshot"); }
    void PlayIdleAtDeskAnimation() { PlayAnimation("Character_Idle_Chair_Interviewee"); }
    void PlaySatDownHappyAnimation() { PlayAnimation("Character_Happy"); }
    void PlaySatDownSadAnimation() { PlayAnimation("Character_Sad_Innocent"); }
    /// With the angry cry of the figure in use.
    void PlaySatDownAngryAnimation();
    /// Puts the tutorial arrow over the head of the figure in use, replacing any earlier one.
    void SpawnFTUEArrow(const Engine::Template& arrow);
    void DestroyFTUEArrow();
    Engine::GameObject* GetFTUEArrow() const { return m_ftueArrow.Get(); }

    bool IsInLine() const { return m_inLine; }
    bool IsChangingPosition() const { return m_changingPosition; }
    ConfigurableCharacter* GetActiveCharacter() const { return m_activeCharacterConfig.Get(); }
    /// The floor point where the figure stands once it has stepped forward.
    Engine::Vec3 GetFrontPosition() const;
    /// How much of the default height the figure in use stands.
    float GetHeightScale() const;

    void OnColliderPressed() override;

private:
    void OnUpdate() override;
    template <class Description>
    void ConfigureFigure(const Description& description, bool male, bool prisionerOutfit);
    Engine::Task Step(float toX, bool inLineAtEnd, bool announce);
    Engine::Task Hop();
    /// The scale of the figure in use: the row's people are drawn larger than those of the jail and the desk, and
    /// their steps and hops grow with them.
    float FigureScale() const;

    Engine::Ref<Engine::GameObject> m_male;
    Engine::Ref<Engine::GameObject> m_female;
    Engine::Ref<ConfigurableCharacter> m_activeCharacterConfig;
    Engine::Ref<Engine::GameObject> m_body;
    Engine::Ref<Engine::GameObject> m_ftueArrow;
    bool m_inLine = true;
    bool m_changingPosition = false;
    bool m_isMale = true;
    float m_idlePhase = 0;
    float m_idleSpeed = 1;
    Engine::TaskHandle m_stepTask;
};

/// The row of suspects behind the glass: built from the current level so that the same level shows the same people
/// in the same order everywhere, 7 units apart along its z axis; it steps them, arrests one and, 2 s later, gives
/// the verdict.
class SuspectManager final : public Engine::Component {
public:
    static constexpr float SEPARATION = 7.0f;
    static constexpr int VIP_SPECIAL_MULT = 5;

    static void Describe(Engine::Schema<SuspectManager>& schema);

    /// Starts the row of the current level: the previous row goes at once; the new people are made by
    /// `MakeNextSuspect`, a person a call, and dressed and placed together by the call after the last person is
    /// made, which makes the same row as making it at once. Until then the row is empty.
    void GenerateSuspects();
    /// Makes one more person of the row being started, or, once all are made, dresses and places the whole row. True
    /// while the row is not yet dressed.
    bool MakeNextSuspect();
    /// Makes whatever is left of the row being started, now.
    void FinishSuspects();
    void StepBack(Suspect* suspect);
    void StepFoward(Suspect* suspect);
    void StepAllBackInLine(bool force);
    bool IsCorrect(const Suspect* suspect) const;
    /// Starts the verdict; once per attempt. False when nobody is given or an arrest already runs.
    bool Arrest(Suspect* suspect);
    /// A new attempt at the same row (a replay or a second pick): the last arrest is forgotten.
    void ResetArrest();

    const std::vector<Engine::Ref<Suspect>>& GetSuspects() const { return m_suspects; }
    Suspect* Solution() const { return m_solution.Get(); }
    int SuspectCount() const { return static_cast<int>(m_suspects.size()); }
    float TotalDist() const { return static_cast<float>(SuspectCount()) * SEPARATION; }
    bool Success() const { return m_success; }
    bool HasArrested() const { return static_cast<bool>(m_arrested); }
    Suspect* Arrested() const { return m_arrested.Get(); }

private:
    void OnCreate() override;
    void HandleEnableFTUECamera();
    void HandlePersonArrested();
    /// A person for the row; with a gender, one who carries only the figure of that gender.
    Suspect* MakeSuspect(std::optional<bool> male = std::nullopt);
    /// The person model without the other gender's figure: a row's people are made for the gender they are dressed
    /// as, and a figure is half the cost of making a person.
    const Engine::Template& OneGenderModel(bool male);
    void DressRow();
    Engine::Task Verdict();

    std::shared_ptr<const Engine::Template> m_suspectModel;
    std::shared_ptr<const Engine::Template> m_oneGenderModels[2]; // men's, women's; made when first needed
    std::shared_ptr<const Engine::Template> m_ftueArrow;
    std::vector<Engine::Ref<Suspect>> m_suspects;
    /// The level whose row is being made, and the people made for it so far, not yet dressed.
    LevelManager::Level m_pendingLevel;
    struct Made {
        Engine::Ref<Suspect> suspect;
        bool male;
    };
    std::vector<Made> m_made;
    Engine::Ref<Suspect> m_solution;
    Engine::Ref<Suspect> m_arrested;
    bool m_success = false;
};

} // namespace Game
