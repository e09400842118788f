#pragma once

#include "game/characters/character_description.h"
#include "game/characters/configurable_character.h"

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/cosmetics/cosmetic_data.h"

#include <string>
#include <vector>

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
    /// The looks put on the rigs, random in every slot the scene leaves open. The scene fixes the height: the witness
    /// camera frames a seated person of medium height, and a tall one would lose the head above the picture.
    MaleCharacterDescription m_maleLook;
    FemaleCharacterDescription m_femaleLook;
};

/// Gives every outfit the picture that suits the officer's gender, on the shared records, so that every button and
/// pop-up that shows an outfit shows the officer the player chose. Entry i of each picture list belongs to outfit i.
class CosmeticImageAssigner final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CosmeticImageAssigner>& schema);

    void Configure();

private:
    void OnCreate() override;

    /// Picture paths, loaded for the one gender in use only.
    std::vector<std::string> m_femaleImages;
    std::vector<std::string> m_maleImages;
    std::vector<ZRGameplay::CosmeticRecord> m_cosmetic;
};

/// The office button that puts on the next owned outfit: it shows that outfit's picture for the officer's gender,
/// its name and how many of the outfits are owned, and hides while only one is.
class CosmeticButton final : public Engine::Component {
public:
    static constexpr int MIN_NUM_UNLOCKS = 1;

    static void Describe(Engine::Schema<CosmeticButton>& schema);

    void OnCosmticButtonPressed();
    /// The picture of an outfit for the saved officer gender; the record's own picture when there is no other.
    static std::shared_ptr<const Engine::Sprite> PictureFor(const ZRGameplay::CosmeticData& cosmetic);

private:
    void OnStart() override;
    void HandleCosmeticEquipped(std::string /*clientId*/) { UpdateVisuals(); }
    void UpdateVisuals();

    Engine::Ref<Engine::UiImage> m_cosmeticIcon;
    Engine::Ref<Engine::Text> m_cosmeticLabel;
    Engine::Ref<Engine::Text> m_unlockNumDisplay;
    Engine::Ref<Engine::GameObject> m_visual;
    ZRGameplay::CosmeticRecord m_activeCosmeticData;
};

/// One piece of an outfit on an officer model (a hat, a jacket): shown while an outfit it belongs to is worn.
class CosmeticItem final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CosmeticItem>& schema);

    /// Shows the piece when it belongs to the outfit; otherwise leaves it as it is.
    void CheckEnable(const std::string& clientId);

private:
    std::vector<std::string> m_clientIds;
};

/// A police officer model: the one at the desk, and the two of the first-run choice, who step forward when picked.
/// It wears the equipped outfit, and changes when another is equipped.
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
    /// Hides every outfit piece, then shows those of the outfit; an id that no piece lists leaves none shown.
    void WearCosmetic(const std::string& clientId);

private:
    void OnCreate() override;
    void OnStart() override;
    void HandleCosmeticEquipped(std::string clientId) { WearCosmetic(clientId); }
    void Play(std::string_view state, float normalisedTime = 0);
    Engine::Task Move(float toZ);

    std::vector<Engine::Ref<CosmeticItem>> m_cosmetics; // inactive ones too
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
    /// The picked button turns navy and shows its tick; the other stays as it was.
    void ShowPicked();

    Engine::Ref<Engine::GameObject> m_confirmButton;
    Engine::Ref<Engine::Graphic> m_maleButton;
    Engine::Ref<Engine::Graphic> m_femaleButton;
    Engine::Ref<Engine::GameObject> m_maleTick;
    Engine::Ref<Engine::GameObject> m_femaleTick;
    Engine::Color m_pickedColor = Engine::WHITE;
    Engine::Color m_idleColor = Engine::WHITE;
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
