// Dresses the people's rigs in chosen looks and colours, as the game's character dresses them.

#include "dressing.h"

#include "game/characters/configurable_character.h"

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/template.h"

namespace ContactSheet {

using Engine::GameObject;

namespace {

/// Dresses a look in a colour material as the character does.
void Paint(GameObject& look, const std::string& path)
{
    Game::DressLook(look, Engine::DeviceAsset<Engine::Material>(path));
}

/// Skin is whichever skin material the renderers that draw it hold.
void SetSkin(GameObject& object, const std::string& path)
{
    for (auto* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // Goes by the path of the current material, so renderers for hair and clothes keep theirs.
        if (renderer->GetMaterial().GetPath().starts_with("Materials/Characters/Skin/")) {
            renderer->SetMaterial(Engine::DeviceAsset<Engine::Material>(path));
        }
    }
}

} // namespace

void Show(GameObject& rig, const std::string& parent, const std::string& value)
{
    // Turns on the child called `value` and turns off its siblings. A value that matches no child,
    // as "NONE" is meant to, leaves the slot empty, and a rig without the slot is left as it is.
    GameObject* slot = rig.Find(parent);
    if (slot == nullptr) {
        return;
    }
    for (const auto& child : slot->GetChildren()) {
        child->SetActive(child->GetName() == value);
    }
}

void ShowExpression(GameObject& rig, const std::string& expression)
{
    // Below FACES there is one child for each expression, with the faces inside it. Unlike Show,
    // this needs the rig to have that node.
    for (const auto& parent : rig.Find(FACES)->GetChildren()) {
        parent->SetActive(parent->GetName() == expression);
    }
}

GameObject* Dress(bool female, const Look& look, const Colours& colours, const std::string& expression)
{
    // The new rig belongs to the caller, who has to destroy it as ChildNames does.
    GameObject* rig = Engine::Assets::Load<Engine::Template>(female ? "Templates/Characters/FemaleRig"
                                                                    : "Templates/Characters/MaleRig")
                          ->Instantiate();
    // Names a choice for each common slot, so whatever the template has switched on there does not
    // show through unasked.
    const Look base = {{TOP, female ? "SHIRT_FEMALE" : "SHIRT_MALE"},
                       {BOTTOM, female ? "TROUSERS_FEMALE" : "TROUSERS_MALE"},
                       {HAIR, female ? "LONG_BOB" : "SHORT_MIDDLEPART"},
                       {BROWS, "EYEBROWS_MED"},
                       {"Spine/Chest/Head/Noses", "NOSE_ROUND"},
                       {"Spine/Chest/Head/Glasses", "NONE"},
                       {"Spine/Chest/Head/Hats", "NONE"},
                       {"Spine/Chest/Head/Beards", "NONE"},
                       {"Spine/Chest/Head/Ponytails", "NONE"},
                       {"Spine/Chest/Neck", "NONE"},
                       {"Spine/Chest/Head/Effects", "NONE"},
                       {"Spine/Chest/RightArm/RightHand/Accessories", "NONE"}};
    Look all = base;
    for (const auto& [slot, value] : look) {
        // The caller's choice replaces the default for the same slot, and slots unknown to the
        // defaults are added.
        all[slot] = value;
    }
    // A face is chosen by the slot path of its expression. PLAIN is used only if the caller picked
    // no face for the expression to be shown.
    if (all.count(std::string(FACES) + "/" + expression) == 0) {
        all[std::string(FACES) + "/" + expression] = "PLAIN";
    }
    for (const auto& [slot, value] : all) {
        // This key is a marker rather than a slot with children to choose from; it is handled at
        // the end.
        if (slot == "Spine/PrisonerOutfit") {
            continue;
        }
        Show(*rig, slot, value);
    }
    ShowExpression(*rig, expression);
    if (auto* character = rig->GetComponent<Game::ConfigurableCharacter>()) {
        // Has to wait until the loop above has switched on the chosen hair and hat.
        character->FitHairToHat();
    }
    // The character wears its face in every expression, and the animator's idle shows the default one: a figure in
    // another expression is held still, or its picture would show the default expression with every face at once.
    const std::string face = all[std::string(FACES) + "/" + expression];
    for (const auto& parent : rig->Find(FACES)->GetChildren()) {
        Show(*parent, "", face);
    }
    if (expression != "Default") {
        rig->GetComponent<Engine::Animator>()->SetEnabled(false);
    }
    // The lookup uses the merged choices, so defaults are painted too. Where no piece has the
    // chosen name there is nothing to paint.
    if (GameObject* top = rig->Find(std::string(TOP) + "/" + all[TOP])) {
        Paint(*top, "Materials/Characters/Clothes/" + colours.top);
    }
    if (GameObject* bottom = rig->Find(std::string(BOTTOM) + "/" + all[BOTTOM])) {
        Paint(*bottom, "Materials/Characters/Clothes/" + colours.bottom);
    }
    // Hair, brows, beard and ponytail all take the one hair colour, so they match.
    for (const char* slot : {HAIR, BROWS, "Spine/Chest/Head/Beards", "Spine/Chest/Head/Ponytails"}) {
        if (GameObject* piece = rig->Find(std::string(slot) + "/" + all[slot])) {
            Paint(*piece, "Materials/Characters/Hair/" + colours.hair);
        }
    }
    SetSkin(*rig, "Materials/Characters/Skin/" + colours.skin);
    // Only the key's presence counts, not its value. This comes after the slots were filled
    // because it hides the whole top and bottom slots, whichever pieces are active in them, and
    // shows the prisoner's pair instead.
    if (look.count("Spine/PrisonerOutfit") != 0) {
        rig->Find(TOP)->SetActive(false);
        rig->Find(BOTTOM)->SetActive(false);
        rig->Find("Spine/Chest/PrisonerTop")->SetActive(true);
        rig->Find("Spine/Hips/PrisonerBottom")->SetActive(true);
    }
    return rig;
}

std::vector<std::string> ChildNames(bool female, const std::string& parent)
{
    // The names can only be read from a live rig, so one is built in the default look just for
    // this and destroyed again.
    GameObject* rig = Dress(female, {}, {});
    std::vector<std::string> names;
    // A parent that the rig lacks gives an empty list.
    if (GameObject* slot = rig->Find(parent)) {
        for (const auto& child : slot->GetChildren()) {
            names.push_back(child->GetName());
        }
    }
    // The names were copied into the list, so they outlive the rig.
    GameObject::DestroyImmediate(rig);
    return names;
}

} // namespace ContactSheet
