#pragma once

#include "game/characters/appearance_enums.h"
#include "game/characters/character_description.h"
#include "game/characters/material_selector.h"

#include "engine/scene/component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

/// Dresses one look in a material: its own renderer, or the first one below it, and the pieces below it drawn in the
/// same material as that renderer (the sleeves of a top), while those with colours of their own keep them.
void DressLook(Engine::GameObject& look, const CharacterMaterial& material);

/// Dresses one rig from a description: under each slot parent the child named for the chosen look is shown and the
/// others hidden, hair and clothes take their colour, the body takes its height. Random looks come from the shared
/// generator, 36 draws a look whatever the description holds, so whoever seeds it first gets the same person again.
class ConfigurableCharacter final : public Engine::Component {
public:
    static constexpr std::string_view ANIM_SPINE_SHORT = "Spine_Short";
    static constexpr std::string_view ANIM_SPINE_DEFAULT = "Spine_Default";
    static constexpr std::string_view ANIM_SPINE_TALL = "Spine_Tall";
    /// How much of the default height a short and a tall person stand, against the chart on the wall.
    static constexpr float SPINE_SCALE_SHORT = 0.86f;
    static constexpr float SPINE_SCALE_TALL = 1.14f;
    static constexpr std::string_view VFX_SMELLY = "VFX-SMELLY";

    static void Describe(Engine::Schema<ConfigurableCharacter>& schema);

    /// `stickData` is kept for the callers' sake and changes nothing.
    void ConfigureMale(const MaleCharacterDescription& description, const MaterialSelector& materials,
                       bool stickData = false);
    void ConfigureFemale(const FemaleCharacterDescription& description, const MaterialSelector& materials,
                         bool stickData = false);
    /// Swaps the clothes for the prisoner outfit; a later configuration does not undo it.
    void ConfigureAsPrisioner();

    Engine::GameObject* GetHatParent() const { return m_hatsParent.Get(); }
    ConfigEnums::Gender Gender() const { return m_gender; }
    bool IsSmelly() const { return m_isSmelly; }
    /// What the last configuration put on, with every random value resolved; null before the first.
    const GenderedDescription* GetAppliedLook() const { return m_applied.get(); }
    /// The height state played last ("Spine_Short", "Spine_Default" or "Spine_Tall"), empty before the first.
    const std::string& GetHeightState() const { return m_heightState; }
    /// How much of the default height the person stands: 1 before the first configuration.
    float GetHeightScale() const;

    /// Plays a state of the person's animator (the states are those of `Animations/Characters/Person`) from a
    /// normalised time, cross-fading over `crossFadeSeconds`. False when the rig has no animator, it is not awake,
    /// or it has no such state.
    bool PlayAnimation(std::string_view state, float normalisedTime = 0, float crossFadeSeconds = 0);

    /// Lets the hair style shown fit under the hat shown (see `HairUnderHat`). Configuring does it; call it after
    /// showing looks by hand.
    void FitHairToHat();

    /// Effects hide while the level-complete screen is open, so that they never draw over it.
    void OnLevelCompleteScreenOpen();
    void OnLevelCompleteScreenClose();

    struct ColourChoice {
        CharacterMaterial material;
        std::string name;
    };
    /// The material for a colour value: drawn for "RANDOM" or "", found by name, or the list's first one.
    static ColourChoice GetColourMaterial(std::string_view name, const MaterialList& materials);
    /// Shows the child of `parent` named `name` (drawn for "RANDOM" or ""; with `noneIsRandom`, also for "NONE"),
    /// dressed in `material` when one is given (on its mesh renderer, or the first one below it), and hides the
    /// others. Gives the value applied.
    static std::string SetAccesory(Engine::GameObject* parent, std::string_view name, const CharacterMaterial* material,
                                   bool noneIsRandom);

private:
    void OnCreate() override;
    void OnLateUpdate() override; // after the animators have posed the spine

    template <class Description>
    void Configure(const Description& description, const MaterialSelector& materials, std::string Description::*own,
                   Engine::GameObject* ownParent);
    std::string ApplyHeight(std::string_view height);

    /// The spine, which the height state scales.
    Engine::Ref<Engine::GameObject> m_heightAnimator;
    Engine::Ref<Engine::GameObject> m_bodyParts;
    Engine::Ref<Engine::GameObject> m_clothesTopParent;
    Engine::Ref<Engine::GameObject> m_clothesBottomParent;
    Engine::Ref<Engine::GameObject> m_neckAccesoriesParent;
    Engine::Ref<Engine::GameObject> m_beardsParent;
    Engine::Ref<Engine::GameObject> m_nosesParent;
    Engine::Ref<Engine::GameObject> m_eyebowsParent;
    Engine::Ref<Engine::GameObject> m_glassesParent;
    Engine::Ref<Engine::GameObject> m_hairParent;
    Engine::Ref<Engine::GameObject> m_hatsParent;
    Engine::Ref<Engine::GameObject> m_ponytailsParent;
    Engine::Ref<Engine::GameObject> m_facesDefaultParent;
    Engine::Ref<Engine::GameObject> m_facesHappyParent;
    Engine::Ref<Engine::GameObject> m_facesSadParent;
    Engine::Ref<Engine::GameObject> m_facesSurprisedParent;
    Engine::Ref<Engine::GameObject> m_facesAngryParent;
    Engine::Ref<Engine::GameObject> m_vfxParent;
    Engine::Ref<Engine::GameObject> m_rightHandAccesoryParent;
    ConfigEnums::Gender m_gender = ConfigEnums::Gender::MALE;
    Engine::Ref<Engine::GameObject> m_prisionerLook;
    bool m_isSmelly = false;

    std::unique_ptr<GenderedDescription> m_applied;
    std::string m_heightState;
    /// The spine's height as last scaled here; the same height next frame means no animator has posed it since.
    std::optional<float> m_scaledSpineHeight;
};

/// On a hair style whose crown would show through some hats (a fringe over the brim, a fin through the top, a dome
/// that swallows the hat): the crown pieces hide while one of those hats is worn, so that the hat sits on what is
/// left.
class HairUnderHat final : public Engine::Component {
public:
    static void Describe(Engine::Schema<HairUnderHat>& schema);

    /// Shows the crown unless `hat` is one that covers it.
    void Fit(std::string_view hat);

private:
    Engine::Ref<Engine::GameObject> m_crown;
    std::vector<std::string> m_coveredBy;
};

/// Keeps a linked object shown while this component is enabled, from its first start on.
class BodyLinker final : public Engine::Component {
public:
    static void Describe(Engine::Schema<BodyLinker>& schema);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<Engine::GameObject> m_bodyLink;
    bool m_started = false;
};

/// Turns with a bone of the rig: a sleeve belongs to the shirt, so that it takes the shirt's colour, but it moves
/// with the arm inside it; a trouser leg likewise belongs to the trousers and moves with the leg. The two share a
/// parent, so the bone's own turn is the piece's. A piece over two bones (a skirt over both legs) takes the turn
/// halfway between them, and `m_share` of the turn (1: all of it) lets it follow only part of the way.
class FollowBone final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FollowBone>& schema);

private:
    void OnLateUpdate() override; // after the animators have posed the bone
    void OnEnable() override { OnLateUpdate(); }

    Engine::Ref<Engine::GameObject> m_bone;
    Engine::Ref<Engine::GameObject> m_otherBone;
    float m_share = 1;
};

} // namespace Game
