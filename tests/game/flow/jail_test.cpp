#include "game/flow/play_fixture.h"

#include "game/characters/configurable_character.h"
#include "game/levels/level_data.h"
#include "game/levels/level_manager.h"
#include "game/parade/suspect_manager.h"

#include "engine/assets/assets.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::PlayCase;

/// What can be seen of a person: every shown piece with the material it is drawn in, and their height. Which
/// expression shows is the animation's: every expression's face counts.
std::vector<std::string> Seen(const Game::Suspect& person)
{
    std::vector<std::string> seen;
    const auto walk = [&seen](const auto& self, const Engine::GameObject& object, const std::string& path) -> void {
        const bool expression = object.GetParent() != nullptr && object.GetParent()->GetName() == "Faces";
        if (!object.IsActiveSelf() && !expression) {
            return;
        }
        if (const auto* renderer = object.GetComponent<Engine::MeshRenderer>()) {
            seen.push_back(path + " " + renderer->GetMaterial().GetPath());
        }
        for (const auto& child : object.GetChildren()) {
            self(self, *child, path + "/" + child->GetName());
        }
    };
    walk(walk, person.GetGameObject(), "");
    seen.push_back("height " + std::to_string(person.GetHeightScale()));
    return seen;
}

/// A person made new and dressed as the jail dresses the culprit of `id`, once its first frame has run.
std::vector<std::string> SeenNew(Desktop::Host& host, const std::string& id)
{
    const Game::LevelManager::Level level = Game::LevelManager::Instance()->SearchByName(id);
    Engine::GameObject* made = Engine::Assets::Load<Engine::Template>("Templates/Game/Suspect")->Instantiate();
    auto* person = made->GetComponent<Game::Suspect>();
    if (level->m_solutionGender == Game::ConfigEnums::Gender::FEMALE) {
        person->Configure(level->solutionF, true);
    } else {
        person->Configure(level->solutionM, true);
    }
    host.Step(0.02);
    std::vector<std::string> seen = Seen(*person);
    Engine::GameObject::DestroyImmediate(made);
    return seen;
}

/// The people in the cells, the current cell first.
std::vector<const Game::Suspect*> Prisoners()
{
    std::vector<const Game::Suspect*> prisoners;
    for (const char* cell : {"Current", "Cell1", "Cell2", "Cell3", "Cell4", "Cell5"}) {
        Engine::GameObject* object = Engine::Scenes::FindInLoaded(std::string("JailSet/Cells/") + cell);
        if (object != nullptr) {
            for (const auto& child : object->GetChildren()) {
                if (const auto* prisoner = child->GetComponent<Game::Suspect>()) {
                    prisoners.push_back(prisoner);
                }
            }
        }
    }
    return prisoners;
}

// The jail keeps the people it made between visits and dresses them again: a later visit must show each culprit as
// a person made for them would, whoever wore that body before. The earlier culprits and the first case's are men and
// the second case's a woman, so she comes in when every spare was a man.
TEST_F(PlayCase, EveryJailVisitShowsEachCulpritAsANewPersonWould)
{
    Game::LevelManager* levels = Game::LevelManager::Instance();
    for (const char* earlier : {"J05", "M02", "J03"}) {
        levels->ReturnPrisonerToJail(levels->SearchByName(earlier));
    }
    OpenFirstCase();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        HearEveryStatement();
        ASSERT_NO_FATAL_FAILURE(ArrestTheCulpritAndCollect());
        m_host->Step(0.5);
        const std::vector<std::string> completed = levels->CompletedLevels();
        const std::vector<const Game::Suspect*> prisoners = Prisoners();
        ASSERT_EQ(prisoners.size(), completed.size());
        EXPECT_EQ(levels->SearchByName(completed.front())->m_solutionGender,
                  visit == 0 ? Game::ConfigEnums::Gender::MALE : Game::ConfigEnums::Gender::FEMALE);
        for (std::size_t i = 0; i < prisoners.size(); ++i) {
            EXPECT_EQ(Seen(*prisoners[i]), SeenNew(*m_host, completed[i])) << completed[i];
        }
        ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
        EXPECT_TRUE(Prisoners().empty()) << "the cells are emptied after the visit";
        NextCase();
    }
}

} // namespace
