/*
 * Builds a small authoring scene from JSON, lets the visualizer generate the row of J05 and checks
 * where the people stand and how the culprit looks. The component type is registered first, then
 * the scene is built, and each generation is followed by one frame before the row is inspected.
 */
#include "game/parade/level_visualizer.h"

#include "engine/scene/world.h"
#include "game/game_fixture.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using Testing::GameTest;

TEST_F(GameTest, TheVisualizerLaysTheRowOutSixUnitsApart)
{
    // The JSON below names the component by a string, so its type has to be known before the scene
    // is built.
    RegisterLevelVisualizer();
    const nlohmann::json node = {{"name", "Authoring"},
                                 {"children",
                                  {{{"name", "Materials"}, {"template", "Templates/Characters/MaterialSelector"}},
                                   {{"name", "Row"},
                                    {"components",
                                     {{{"type", "LevelVisualizer"},
                                       {"m_materialSelector", "Materials"},
                                       {"m_maleTemplate", "Templates/Characters/MaleRig"},
                                       {"m_femaleTemplate", "Templates/Characters/FemaleRig"},
                                       {"m_level", "LevelData/J05"}}}}}}}};
    Engine::GameObject* root =
        Keep(Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(node, "authoring.json"), nullptr, nullptr));
    Engine::GameObject& row = *root->Find("Row");
    auto& visualizer = *row.GetComponent<LevelVisualizer>();

    // The second pass shows that generating again replaces the row: there must still be four
    // children, not eight.
    for (int pass = 0; pass < 2; ++pass) {
        visualizer.Generate();
        m_clock->Advance(1.0 / 60);
        Engine::World::RunFrame(false);
        ASSERT_EQ(row.GetChildCount(), 4);
        for (int i = 0; i < 4; ++i) {
            // Places run towards negative x, so the four stand at 0, -6, -12 and -18.
            EXPECT_FLOAT_EQ(row.GetChild(i)->GetTransform().GetLocalPosition().x, -6.0f * static_cast<float>(i));
        }
    }
    // J05's culprit stands fourth, a man in a cowboy hat with a big beard.
    const auto culprit = LookOf(*row.GetChild(3)->GetComponent<ConfigurableCharacter>());
    EXPECT_EQ(culprit.at("Hat"), "COWBOYHAT");
    EXPECT_EQ(culprit.at("Beard"), "BEARD_BIG");
}

} // namespace
} // namespace Game
