// Fills the station's sets with people, for pictures of them as the game shows them.

#include "station.h"

#include "game/characters/character_description.h"
#include "game/characters/configurable_character.h"
#include "game/characters/material_selector.h"

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/math/random.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>

#include <map>

namespace ContactSheet {

using Engine::GameObject;

namespace {

/// A person drawn at random, as the parade draws them, standing at `spot`.
GameObject* AddPerson(GameObject& spot, int seed, bool prisoner)
{
    static const Game::MaterialSelector* materials =
        Engine::Assets::Load<Engine::Template>("Templates/Characters/MaterialSelector")
            ->Instantiate()
            ->GetComponent<Game::MaterialSelector>();
    Engine::Random::InitState(seed);
    const bool female = Engine::Random::Range(0, 2) == 1;
    GameObject* rig = Engine::Assets::Load<Engine::Template>(female ? "Templates/Characters/FemaleRig"
                                                                    : "Templates/Characters/MaleRig")
                          ->Instantiate(&spot);
    auto* character = rig->GetComponent<Game::ConfigurableCharacter>();
    if (female) {
        Game::FemaleCharacterDescription look;
        look.VFX = "NONE";
        character->ConfigureFemale(look, *materials);
    } else {
        Game::MaleCharacterDescription look;
        look.VFX = "NONE";
        character->ConfigureMale(look, *materials);
    }
    if (prisoner) {
        character->ConfigureAsPrisioner();
    }
    return rig;
}

/// The object at `path` in the set, or in one of the sets it holds.
GameObject* FindPlace(GameObject& room, const std::string& path)
{
    if (GameObject* found = room.Find(path)) {
        return found;
    }
    for (const auto& set : room.GetChildren()) {
        if (GameObject* found = set->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

/// The parade room and its people are built at this many times our people's size (`Templates/Game/ParadeSuspect`).
constexpr float ROW_FIGURE_SCALE = 5.0f;

/// Poses a person in a state of the people's animator, as the game plays it on them.
void Pose(GameObject& person, const std::string& state)
{
    auto* animator = person.GetComponent<Engine::Animator>();
    animator->Play(state, 0, 0.5f);
    animator->Update(0);
}

} // namespace

void Populate(GameObject& room)
{
    int seed = 11;
    if (GameObject* row = FindPlace(room, "Row")) {
        for (int i = 0; i < 7; ++i) { // the fullest row
            GameObject* spot = GameObject::Create(fmt::format("Suspect{}", i), row);
            spot->GetTransform().SetLocalPosition({0, 0, 7.0f * static_cast<float>(i)});
            // The row runs in depth; its people turn to the glass, at the size of the row's people.
            spot->GetTransform().SetLocalRotation(Engine::FromEuler({0, 90, 0}));
            spot->GetTransform().SetLocalScale(Engine::Vec3(ROW_FIGURE_SCALE));
            AddPerson(*spot, seed++, false);
        }
    }
    if (GameObject* cells = FindPlace(room, "Cells")) {
        for (const auto& cell : cells->GetChildren()) {
            AddPerson(*cell, seed++, true);
        }
    }
    if (GameObject* seat = FindPlace(room, "PrisonerSeat")) {
        // The seat faces away from the officer; the parole case turns its prisoner round to face the desk.
        GameObject* spot = GameObject::Create("Prisoner", seat);
        spot->GetTransform().SetLocalRotation(Engine::FromEuler({0, 180, 0}));
        Pose(*AddPerson(*spot, seed++, true), "Character_Idle_Chair_Interviewee");
    }
    if (GameObject* seat = FindPlace(room, "OfficerSeat")) {
        Pose(*Engine::Assets::Load<Engine::Template>("Templates/Characters/OfficerFemale")->Instantiate(seat),
             "Character_Idle_Chair_Cop");
    }
    // The witness sits where the chair stands, facing the way it faces, as they end their walk in.
    if (GameObject* chair = FindPlace(room, "WitnessChair")) {
        Pose(*AddPerson(*GameObject::Create("Witness", chair), seed++, false), "Character_Idle_Chair_Interviewee");
    }
}

void ShowOfficeLevel(GameObject& office, int level)
{
    for (const auto& item : office.Find("Upgrades")->GetChildren()) {
        item->SetActive(std::stoi(item->GetName().substr(1, 2)) <= level);
    }
    const std::map<std::string, int> replacedAt = {
        {"OldDesk", 6}, {"OldChair", 6}, {"CrookedPicture", 3}, {"Bulb", 12}};
    for (const auto& [name, at] : replacedAt) {
        office.Find("Shabby/" + name)->SetActive(level < at);
    }
}

} // namespace ContactSheet
