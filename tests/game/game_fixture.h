#pragma once

#include "game/characters/character_types.h"
#include "game/characters/configurable_character.h"
#include "game/characters/material_selector.h"
#include "game/flow/game_types.h"

#include "services/register_types.h"

#include "engine/assets/assets.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/scene/template.h"
#include "engine/storage/paths.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// The game's own packaged files, its character types and a simulated clock; rigs made from the real templates.
class GameTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Graphics::RegisterTypes();
        // The sets animate with the service layer's animator as well as the engine's.
        ZRCore::RegisterServiceTypes();
        Game::RegisterGameTypes();
        Engine::Paths::SetAssetsDirectory(BuildDirectory() / "assets");
        m_clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(m_clock);
        Engine::GameObject* selector =
            Keep(Engine::Assets::Load<Engine::Template>("Templates/Characters/MaterialSelector")->Instantiate());
        m_materials = selector->GetComponent<Game::MaterialSelector>();
    }

    /// Everything made here goes before the test ends, while the engine's own registries still exist.
    void TearDown() override
    {
        for (const auto& made : m_made) {
            if (made) {
                Engine::GameObject::DestroyImmediate(made.Get());
            }
        }
    }
    Engine::GameObject* Keep(Engine::GameObject* made)
    {
        m_made.emplace_back(made);
        return made;
    }

    Game::ConfigurableCharacter& MakeRig(Game::ConfigEnums::Gender gender)
    {
        const char* path = gender == Game::ConfigEnums::Gender::MALE ? "Templates/Characters/MaleRig"
                                                                     : "Templates/Characters/FemaleRig";
        Engine::GameObject* rig = Keep(Engine::Assets::Load<Engine::Template>(path)->Instantiate());
        return *rig->GetComponent<Game::ConfigurableCharacter>();
    }
    Game::ConfigurableCharacter& Dress(const Game::MaleCharacterDescription& description)
    {
        Game::ConfigurableCharacter& rig = MakeRig(Game::ConfigEnums::Gender::MALE);
        rig.ConfigureMale(description, *m_materials);
        return rig;
    }
    Game::ConfigurableCharacter& Dress(const Game::FemaleCharacterDescription& description)
    {
        Game::ConfigurableCharacter& rig = MakeRig(Game::ConfigEnums::Gender::FEMALE);
        rig.ConfigureFemale(description, *m_materials);
        return rig;
    }

    /// What the rig wears, slot by slot, and its "Gender".
    static std::map<std::string, std::string> LookOf(const Game::ConfigurableCharacter& rig)
    {
        std::map<std::string, std::string> look;
        const Game::GenderedDescription& applied = *rig.GetAppliedLook();
        for (std::string_view slot : applied.GetSlotNames()) {
            look[std::string(slot)] = *applied.Find(slot);
        }
        look["Gender"] = rig.Gender() == Game::ConfigEnums::Gender::MALE ? "MALE" : "FEMALE";
        return look;
    }

    /// The names of the shown children of the object at `path` below the rig.
    static std::vector<std::string> Shown(const Game::ConfigurableCharacter& rig, std::string_view path)
    {
        std::vector<std::string> shown;
        for (const auto& child : rig.GetGameObject().Find(path)->GetChildren()) {
            if (child->IsActiveSelf()) {
                shown.push_back(child->GetName());
            }
        }
        return shown;
    }

    std::vector<Engine::Ref<Engine::GameObject>> m_made;
    std::shared_ptr<Engine::SimulatedClock> m_clock;
    Game::MaterialSelector* m_materials = nullptr;
};

} // namespace Testing
