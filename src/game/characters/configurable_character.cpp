/*
 * Turns a character description into a visible person and keeps that person's parts in step with
 * the animation. Configuring resolves the colours first, then shows one child under each slot
 * parent, fits the hair to the hat, sets the height and last picks the skin tone from the finished
 * look. Each choice spends its draws from the shared generator even when the description already
 * fixes the value, so one fixed value never shifts the choices after it. Once a frame, the late
 * updates correct the spine for the person's height and turn sleeves, trouser legs and the like
 * with their bones.
 */
#include "game/characters/configurable_character.h"

#include "game/flow/gameplay_events.h"

#include "core/utils/text_encoding.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/field_readers.h"

#include <algorithm>
#include <cstdint>

namespace Game {
namespace {

std::string UpperCase(std::string_view text)
{
    return ZRCore::Utils::TextEncoding::ToUpper(std::string(text));
}

// An empty value counts as random too; "NONE" does not, and is treated apart in SetAccesory.
bool IsRandom(std::string_view value)
{
    return value.empty() || value == CharacterDescription::RANDOM;
}

/// The skin tone of a look: the same look always has the same tone, and drawing it takes nothing from the shared
/// generator, so that every seeded look stays as it was.
std::size_t SkinToneOf(const CharacterDescription& applied, std::string_view face, std::string_view hairStyle,
                       std::size_t tones)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::string_view part : {face, hairStyle, std::string_view(applied.HairColor),
                                  std::string_view(applied.TopClothesColor), std::string_view(applied.Height)}) {
        for (unsigned char c : part) {
            hash = (hash ^ c) * 16777619u;
        }
        // Closes each part with a byte that UTF-8 text never contains, so that "AB" + "C" and "A"
        // + "BC" do not hash alike.
        hash = (hash ^ 0xFFu) * 16777619u;
    }
    // An empty list would divide by zero; the 0 given instead is turned away by ApplySkin, whose
    // index must be below the size.
    return tones == 0 ? 0 : hash % tones;
}

/// Puts `tone` on every renderer below `rig` that draws skin.
void ApplySkin(Engine::GameObject& rig, const MaterialList& tones, std::size_t tone)
{
    if (tone >= tones.size() || !tones[tone].IsSet()) {
        return;
    }
    for (Engine::MeshRenderer* renderer : rig.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // Skin is known by the material worn now, not by the object's name. A tone must therefore
        // itself be named "SKIN_..." or the next configuration would no longer find the renderer
        // it was put on. The match is case-sensitive.
        if (MaterialName(renderer->GetMaterial()).starts_with("SKIN_")) {
            renderer->SetMaterial(tones[tone]);
        }
    }
}

} // namespace

void DressLook(Engine::GameObject& look, const CharacterMaterial& material)
{
    Engine::MeshRenderer* renderer = look.GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = look.GetComponentInChildren<Engine::MeshRenderer>(true);
    }
    if (renderer == nullptr) {
        return;
    }
    // Copied before anything is repainted: the pieces are matched against the old material, which
    // the main renderer loses at the end.
    const std::string worn = renderer->GetMaterial().GetPath();
    for (Engine::MeshRenderer* piece : look.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        if (piece != renderer && piece->GetMaterial().GetPath() == worn) {
            piece->SetMaterial(material);
        }
    }
    renderer->SetMaterial(material);
}

void ConfigurableCharacter::Describe(Engine::Schema<ConfigurableCharacter>& schema)
{
    schema.Field("m_heightAnimator", &ConfigurableCharacter::m_heightAnimator)
        .Field("m_bodyParts", &ConfigurableCharacter::m_bodyParts)
        .Field("m_clothesTopParent", &ConfigurableCharacter::m_clothesTopParent)
        .Field("m_clothesBottomParent", &ConfigurableCharacter::m_clothesBottomParent)
        .Field("m_neckAccesoriesParent", &ConfigurableCharacter::m_neckAccesoriesParent)
        .Field("m_beardsParent", &ConfigurableCharacter::m_beardsParent)
        .Field("m_nosesParent", &ConfigurableCharacter::m_nosesParent)
        .Field("m_eyebowsParent", &ConfigurableCharacter::m_eyebowsParent)
        .Field("m_glassesParent", &ConfigurableCharacter::m_glassesParent)
        .Field("m_hairParent", &ConfigurableCharacter::m_hairParent)
        .Field("m_hatsParent", &ConfigurableCharacter::m_hatsParent)
        .Field("m_ponytailsParent", &ConfigurableCharacter::m_ponytailsParent)
        .Field("m_facesDefaultParent", &ConfigurableCharacter::m_facesDefaultParent)
        .Field("m_facesHappyParent", &ConfigurableCharacter::m_facesHappyParent)
        .Field("m_facesSadParent", &ConfigurableCharacter::m_facesSadParent)
        .Field("m_facesSurprisedParent", &ConfigurableCharacter::m_facesSurprisedParent)
        .Field("m_facesAngryParent", &ConfigurableCharacter::m_facesAngryParent)
        .Field("m_vfxParent", &ConfigurableCharacter::m_vfxParent)
        .Field("m_rightHandAccesoryParent", &ConfigurableCharacter::m_rightHandAccesoryParent)
        .Field("m_gender", &ConfigurableCharacter::m_gender)
        .Field("m_prisionerLook", &ConfigurableCharacter::m_prisionerLook)
        .Handler("OnLevelCompleteScreenOpen", &ConfigurableCharacter::OnLevelCompleteScreenOpen)
        .Handler("OnLevelCompleteScreenClose", &ConfigurableCharacter::OnLevelCompleteScreenClose);
}

void ConfigurableCharacter::OnCreate()
{
    // Until destroyed: the level-complete screen is seen without the effects over the person.
    Listen(GameplayEvents::LevelCompleteScreenOpen, &ConfigurableCharacter::OnLevelCompleteScreenOpen);
    Listen(GameplayEvents::LevelCompleteScreenClose, &ConfigurableCharacter::OnLevelCompleteScreenClose);
    // Every body part starts hidden, and this class does not show them again itself.
    if (m_bodyParts) {
        for (const auto& part : m_bodyParts->GetChildren()) {
            part->SetActive(false);
        }
    }
}

// The two public calls differ just in the member and the parent they hand over, beard here and
// ponytails below. Both go through the same steps and spend the same number of draws.
void ConfigurableCharacter::ConfigureMale(const MaleCharacterDescription& description,
                                          const MaterialSelector& materials, bool /*stickData*/)
{
    Configure(description, materials, &MaleCharacterDescription::Beard, m_beardsParent.Get());
}

void ConfigurableCharacter::ConfigureFemale(const FemaleCharacterDescription& description,
                                            const MaterialSelector& materials, bool /*stickData*/)
{
    Configure(description, materials, &FemaleCharacterDescription::Ponytails, m_ponytailsParent.Get());
}

// Works from the untouched `description` and writes what was really chosen to `applied`. The draws
// add up to 36: one for each of 3 colours, two for each of 16 SetAccesory calls, and one for the
// height. A new slot adds two more and moves every choice drawn after it.
template <class Description>
void ConfigurableCharacter::Configure(const Description& description, const MaterialSelector& materials,
                                      std::string Description::*own, Engine::GameObject* ownParent)
{
    // The order of the steps is the order of the draws: change it and every seeded look changes.
    auto applied = std::make_unique<Description>(description);
    const ColourChoice top = GetColourMaterial(description.TopClothesColor, materials.GetTopClothingColors());
    const ColourChoice bottom = GetColourMaterial(description.BottomClothesColor, materials.GetBottomClothingColors());
    const ColourChoice hair = GetColourMaterial(description.HairColor, materials.GetHairColors());
    // The resolved names are stored, so the applied look says "HAIR_RED" where the description
    // said "RANDOM".
    applied->TopClothesColor = top.name;
    applied->BottomClothesColor = bottom.name;
    applied->HairColor = hair.name;

    applied->ClothingTop = SetAccesory(m_clothesTopParent.Get(), description.ClothingTop, &top.material, true);
    applied->ClothingBottom =
        SetAccesory(m_clothesBottomParent.Get(), description.ClothingBottom, &bottom.material, true);
    applied->NeckAccesory = SetAccesory(m_neckAccesoriesParent.Get(), description.NeckAccesory, nullptr, false);
    applied->Nose = SetAccesory(m_nosesParent.Get(), description.Nose, nullptr, false);
    applied->Glases = SetAccesory(m_glassesParent.Get(), description.Glases, nullptr, false);
    applied->Hat = SetAccesory(m_hatsParent.Get(), description.Hat, nullptr, false);

    applied->HairStyle = SetAccesory(m_hairParent.Get(), description.HairStyle, &hair.material, false);
    (*applied).*own = SetAccesory(ownParent, description.*own, &hair.material, false);
    applied->Eyebrow = SetAccesory(m_eyebowsParent.Get(), description.Eyebrow, &hair.material, false);
    // Has to come after both the hat and the hair style have been shown, since it looks for the
    // active child under each parent.
    FitHairToHat();

    // The face is resolved once, on the default set, and the other four moods get that resolved
    // name, so that the person keeps the same face when the mood changes. Their calls still spend
    // two draws each.
    const std::string face = SetAccesory(m_facesDefaultParent.Get(), description.Face, nullptr, true);
    for (const auto& parent : {m_facesHappyParent, m_facesSadParent, m_facesSurprisedParent, m_facesAngryParent}) {
        SetAccesory(parent.Get(), face, nullptr, true);
    }
    applied->Face = face;

    applied->Height = ApplyHeight(description.Height);
    applied->VFX = SetAccesory(m_vfxParent.Get(), description.VFX, nullptr, false);
    m_isSmelly = description.VFX == VFX_SMELLY;
    applied->RightHandAccesories =
        SetAccesory(m_rightHandAccesoryParent.Get(), description.RightHandAccesories, nullptr, false);
    const auto& tones = materials.GetSkinColors();
    // Takes the applied values, not the description's: a random look has its face, hair, top
    // colour and height settled just by now. Hashing the raw description would give every fully
    // random person the same tone.
    ApplySkin(GetGameObject(), tones, SkinToneOf(*applied, applied->Face, applied->HairStyle, tones.size()));
    // Replaced as the last step, so GetAppliedLook answers the former look until the new one is
    // complete. The former object is destroyed here, and a pointer kept from an earlier
    // GetAppliedLook dangles.
    m_applied = std::move(applied);
}

void ConfigurableCharacter::ConfigureAsPrisioner()
{
    // Hides the slot parents, not the clothes below them. SetAccesory switches just the children,
    // which is why a later configuration leaves the outfit as it is.
    for (const auto& parent : {m_clothesTopParent, m_clothesBottomParent}) {
        if (parent) {
            parent->SetActive(false);
        }
    }
    if (m_prisionerLook) {
        m_prisionerLook->SetActive(true);
    }
}

bool ConfigurableCharacter::PlayAnimation(std::string_view state, float normalisedTime, float crossFadeSeconds)
{
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    // Checked before playing, so that a rig without an animator or a state it does not know is a
    // plain false to the caller.
    if (animator == nullptr || !animator->IsActiveAndEnabled() || !animator->HasState(state)) {
        return false;
    }
    // The fade is given in seconds, not as a share of the clip; zero or less starts the state at
    // once.
    if (crossFadeSeconds > 0) {
        return animator->CrossFadeInFixedTime(state, crossFadeSeconds, 0, normalisedTime);
    }
    return animator->Play(state, 0, normalisedTime);
}

void ConfigurableCharacter::OnLevelCompleteScreenOpen()
{
    // Switching the parent leaves the chosen effect's own state alone, so closing the screen
    // brings back the same effect, and a person without one still shows none.
    if (m_vfxParent) {
        m_vfxParent->SetActive(false);
    }
}

void ConfigurableCharacter::OnLevelCompleteScreenClose()
{
    if (m_vfxParent) {
        m_vfxParent->SetActive(true);
    }
}

std::string ConfigurableCharacter::ApplyHeight(std::string_view height)
{
    static constexpr std::string_view DRAWN[] = {CharacterDescription::SMALL, CharacterDescription::MEDIUM,
                                                 CharacterDescription::TALL};
    // Drawn even when the height is given, to keep the number of draws the same; the result is
    // then dropped.
    const int drawn = Engine::Random::Range(0, 3);
    std::string value(height == CharacterDescription::RANDOM ? DRAWN[drawn] : height);
    // Anything but tall and medium, an empty value included, takes the short state, and the value
    // is returned unchanged.
    if (value == CharacterDescription::TALL) {
        m_heightState = ANIM_SPINE_TALL;
    } else if (value == CharacterDescription::MEDIUM) {
        m_heightState = ANIM_SPINE_DEFAULT;
    } else {
        m_heightState = ANIM_SPINE_SHORT;
    }
    // The state is a pose held for good, so it is put on the spine at once; an animator would go back to its
    // entry state each time the person is hidden and shown again.
    if (m_heightAnimator) {
        // The scale follows from the state chosen above: 1.14 for tall, 1 for the default and 0.86
        // for short.
        const float scale = m_heightState == ANIM_SPINE_TALL      ? SPINE_SCALE_TALL
                            : m_heightState == ANIM_SPINE_DEFAULT ? 1.0f
                                                                  : SPINE_SCALE_SHORT;
        m_heightAnimator->GetTransform().SetLocalScale(Engine::Vec3{scale});
    }
    return value;
}

void ConfigurableCharacter::FitHairToHat()
{
    // Gives the first active child below a parent, or null when the parent is unset or all its
    // children are hidden.
    const auto shown = [](const Engine::Ref<Engine::GameObject>& parent) -> Engine::GameObject* {
        if (parent) {
            for (const auto& child : parent->GetChildren()) {
                if (child->IsActiveSelf()) {
                    return child.get();
                }
            }
        }
        return nullptr;
    };
    Engine::GameObject* hair = shown(m_hairParent);
    // Most of the work is optional: a bald person, or a hair style without a HairUnderHat, has
    // nothing to fit.
    HairUnderHat* fit = hair != nullptr ? hair->GetComponent<HairUnderHat>() : nullptr;
    if (fit != nullptr) {
        const Engine::GameObject* hat = shown(m_hatsParent);
        // The hat's object name is passed as it is spelt, without the upper-casing used elsewhere
        // in this file, so `m_coveredBy` has to list the same spelling. No hat is passed as
        // "NONE".
        fit->Fit(hat != nullptr ? std::string_view(hat->GetName()) : CharacterDescription::NONE);
    }
}

void ConfigurableCharacter::OnLateUpdate()
{
    // The clips drop and lift the spine by the default person's measures (a seated person's hips come down to the
    // seat, the feet stay on the floor). The body below the spine is scaled by the height, so the drop is scaled too:
    // otherwise a short person sitting pushes the feet through the floor and a tall one lifts them off it.
    if (!m_heightAnimator) {
        return;
    }
    Engine::Transform& spine = m_heightAnimator->GetTransform();
    const float scale = spine.GetLocalScale().y;
    Engine::Vec3 position = spine.GetLocalPosition();
    // Without the comparison the drop would be scaled again on each frame in which no animator
    // wrote the spine: at 0.86 a height of 1 would become 0.86, then 0.7396, and the person would
    // sink. At scale 1 there is nothing to correct.
    if (scale == 1.0f || (m_scaledSpineHeight && position.y == *m_scaledSpineHeight)) {
        return;
    }
    position.y *= scale;
    spine.SetLocalPosition(position);
    // Remembers the result, not the pose it came from, because the result is what the next frame
    // reads back if nothing has posed the spine.
    m_scaledSpineHeight = position.y;
}

float ConfigurableCharacter::GetHeightScale() const
{
    // Read from the spine itself, so it follows whatever scale ApplyHeight last set; a rig without
    // a spine counts as the default height.
    return m_heightAnimator ? m_heightAnimator->GetTransform().GetLocalScale().y : 1.0f;
}

ConfigurableCharacter::ColourChoice ConfigurableCharacter::GetColourMaterial(std::string_view name,
                                                                             const MaterialList& materials)
{
    // Drawn before any early return, so that a fixed colour or an empty list spends the same one
    // draw as a random colour.
    const int drawn = Engine::Random::Range(0, static_cast<int>(materials.size()));
    if (materials.empty()) {
        // With no materials to choose from, the material stays unset, which SetAccesory takes as
        // "do not dress", and the name goes back as given, even "RANDOM".
        return {CharacterMaterial(), std::string(name)};
    }
    if (IsRandom(name)) {
        return {materials[drawn], UpperCase(MaterialName(materials[drawn]))};
    }
    // Just the material's name is upper-cased, so the value asked for has to be in upper case
    // already: "hair_red" finds nothing and gets the first material.
    for (const auto& material : materials) {
        if (UpperCase(MaterialName(material)) == name) {
            return {material, std::string(name)};
        }
    }
    // Reports the name of the material really used, not the unknown one asked for, so that the
    // applied look matches what is seen.
    return {materials.front(), UpperCase(MaterialName(materials.front()))};
}

std::string ConfigurableCharacter::SetAccesory(Engine::GameObject* parent, std::string_view name,
                                               const CharacterMaterial* material, bool noneIsRandom)
{
    const int count = parent != nullptr ? parent->GetChildCount() : 0;
    // The upper bound is exclusive and -1 stands for nothing: three children give -1, 0, 1 or 2.
    // With no parent or no children -1 is the only outcome, so `parent` is not touched below when
    // it is null.
    const int drawn = Engine::Random::Range(-1, count);
    std::string value(name);
    if (IsRandom(name)) {
        value = drawn == -1 ? std::string(CharacterDescription::NONE) : UpperCase(parent->GetChild(drawn)->GetName());
    }
    // The second draw is spent in every case, though it counts just when "NONE" is not allowed.
    // Moving it inside the condition would make the number of draws depend on the description.
    const int replacement = Engine::Random::Range(0, count);
    if (noneIsRandom && value == CharacterDescription::NONE && count > 0) {
        value = UpperCase(parent->GetChild(replacement)->GetName());
    }
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& look = *parent->GetChild(i);
        // The child's name is upper-cased but `value` is not. A value that matches no child hides
        // them all and is still returned as the one applied.
        const bool chosen = UpperCase(look.GetName()) == value;
        look.SetActive(chosen);
        // An unset material leaves the look in the colours it already has.
        if (chosen && material != nullptr && material->IsSet()) {
            DressLook(look, *material);
        }
    }
    return value;
}

void FollowBone::Describe(Engine::Schema<FollowBone>& schema)
{
    schema.Field("m_bone", &FollowBone::m_bone)
        .Field("m_otherBone", &FollowBone::m_otherBone)
        .Field("m_share", &FollowBone::m_share);
}

// Works from the bones' current local turns each time and builds nothing up from frame to frame.
// OnEnable runs it too, so that a piece just shown does not appear in an old pose.
void FollowBone::OnLateUpdate()
{
    if (!m_bone) {
        return;
    }
    Engine::Quat turn = m_bone->GetTransform().GetLocalRotation();
    if (m_otherBone) {
        // With the legs at 0 and 40 degrees about one axis, the skirt takes 20; a share of 0.5
        // then brings it to 10.
        turn = Engine::Slerp(turn, m_otherBone->GetTransform().GetLocalRotation(), 0.5f);
    }
    if (m_share != 1) {
        turn = Engine::Slerp(Engine::NO_ROTATION, turn, m_share);
    }
    GetTransform().SetLocalRotation(turn);
}

void HairUnderHat::Describe(Engine::Schema<HairUnderHat>& schema)
{
    schema.Field("m_crown", &HairUnderHat::m_crown).Field("m_coveredBy", &HairUnderHat::m_coveredBy);
}

void HairUnderHat::Fit(std::string_view hat)
{
    if (m_crown) {
        // The crown is switched both ways, so changing to a hat that is not listed brings it back.
        m_crown->SetActive(std::find(m_coveredBy.begin(), m_coveredBy.end(), hat) == m_coveredBy.end());
    }
}

void BodyLinker::Describe(Engine::Schema<BodyLinker>& schema)
{
    schema.Field("m_bodyLink", &BodyLinker::m_bodyLink);
}

// Shows the link for the first time and lets later enables do the same.
void BodyLinker::OnStart()
{
    m_started = true;
    if (m_bodyLink) {
        m_bodyLink->SetActive(true);
    }
}

void BodyLinker::OnEnable()
{
    // An enable that comes before the first start leaves the link as it is; OnStart shows it then.
    if (m_started && m_bodyLink) {
        m_bodyLink->SetActive(true);
    }
}

// Hides the link whether or not the component has started.
void BodyLinker::OnDisable()
{
    if (m_bodyLink) {
        m_bodyLink->SetActive(false);
    }
}

} // namespace Game
