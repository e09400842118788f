/*
 * Loads stages made of small scene files and checks which scenes are chosen, where the pieces are
 * placed and how they are unloaded. The fixture writes the files to a folder of its own and points
 * the asset path there before a handler is configured. A stage's scene names can be read as soon
 * as LoadStage returns, but its roots are there after some frames have run. Further checks cover
 * level lists that repeat and end points that turn with their object.
 */
#include "engine/files/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/storage/paths.h"
#include "gameplay/streaming/chunk.h"
#include "gameplay/streaming/scene_handler.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <filesystem>

namespace ZRGameplay {
namespace {

using Engine::Vec3;
using Load = SceneHandler::LoadType;

/// Scene pieces 10 units long, each its own small scene file.
class StreamingTest : public testing::Test {
protected:
    StreamingTest()
    {
        // The scene files name this type as text, so it has to be registered before one is loaded.
        Engine::Types::Register<SceneRoot>("SceneRoot");
        const std::filesystem::path assets = scene.Data().PreferencesFile().parent_path() / "assets";
        std::filesystem::create_directories(assets / "Scenes");
        for (const char* name : {"Start", "P", "Q", "R", "X", "End", "Easy1", "Easy2", "Easy3", "Hard1", "Hard2"}) {
            // The doubled-up raw strings put the name between two fixed halves. The single root
            // ends 10 units along z, which is the length used in the placement sums.
            const std::string text = std::string(R"({"objects": [{"name": ")") + name +
                                     R"(", "components": [{"type": "SceneRoot", "m_endPosition": [0, 0, 10]}]}]})";
            EXPECT_TRUE(Engine::Files::WriteAtomically(assets / "Scenes" / (std::string(name) + ".json"), text));
        }
        Engine::Paths::SetAssetsDirectory(assets);
    }
    // Loading and unloading are spread over frames, so a test calls this before it looks at roots
    // or at completion flags.
    void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            scene.Frame();
        }
    }

    // Members are constructed before the constructor's body runs, so the body can already ask this
    // one for the data folder.
    Testing::KitScene scene;
};

TEST_F(StreamingTest, AMultiSceneStageJoinsItsPiecesEndToEnd)
{
    SceneHandler::Settings settings;
    settings.loader = Load::MULTI_SCENE;
    settings.sceneStartOffset = {0, 0, 1};
    settings.startScene = "Start";
    settings.inbetweenScene = "X";
    settings.finalScene = "End";
    settings.multiOverrideList.levels = {{"first", {"P", "Q", "R"}}};
    SceneHandler* handler = SceneHandler::Instance();
    handler->Configure(settings);
    bool loaded = false;
    handler->LoadStage(
        0, [&loaded] { loaded = true; }, true);
    EXPECT_EQ(handler->GetSceneNames(0), (std::vector<std::string>{"Start", "P", "X", "Q", "X", "R", "End"}));
    // The size counts P, Q and R, without the start, in-between and final scenes that bring the
    // list to seven.
    EXPECT_EQ(handler->GetScenarioSize(0), 3);
    // With a single level in the list, stage 3 comes back round to it.
    EXPECT_EQ(handler->GetStageClientId(3), "first");
    Settle();
    EXPECT_TRUE(loaded);
    const std::vector<SceneRoot*> roots = handler->GetAllRootsForStage(0);
    ASSERT_EQ(roots.size(), 7U);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Each piece starts 10 units past the last, plus the offset: 1, 12, 23 …
        EXPECT_NEAR(roots[i]->GetTransform().GetPosition().z, 1 + 11.0F * static_cast<float>(i), 1e-4F) << i;
    }
    // Seven pieces of 10 units with an offset of 1 each, after the first offset: 1 + 7 * 11 = 78.
    EXPECT_NEAR(handler->PositionForNextRoot().z, 78, 1e-4F);

    bool unloaded = false;
    handler->UnloadAll([&unloaded] { unloaded = true; });
    Settle();
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(handler->GetAllRootsForStage(0).empty());
    EXPECT_EQ(Engine::Scenes::Find("P"), nullptr);
}

TEST_F(StreamingTest, DifficultyStagesDrawTheSameScenesForTheSameSeed)
{
    SceneHandler::Settings settings;
    settings.loader = Load::MULTI_SCENE_DIFFICULTY_SCALE;
    settings.finalScene = "Missing"; // skipped
    settings.multiOverrideList.levels = {{"intro", {"P"}}};
    settings.multiDifficultyList.levels = {{"easy", {"Easy1", "Easy2", "Easy3"}}, {"hard", {"Hard1", "Hard2"}}};
    // The numbers pick a difficulty list, 0 for easy and 1 for hard. Stage 5 is past the last row
    // and uses it again, so {1, 0, 0, 1} gives hard, easy, easy, hard.
    settings.difficultyData.levels = {{{0}}, {{0, 1, 1}}, {{1, 0, 0, 1}}};
    SceneHandler* handler = SceneHandler::Instance();
    handler->Configure(settings);
    handler->LoadStage(0, {}, true);
    EXPECT_EQ(handler->GetSceneNames(0), std::vector<std::string>{"P"});
    handler->LoadStage(5, {}, true);
    const std::vector<std::string> first = handler->GetSceneNames(5);
    ASSERT_EQ(first.size(), 4U);
    EXPECT_TRUE(first[0].starts_with("Hard") && first[1].starts_with("Easy") && first[3].starts_with("Hard"));
    // Another stage is drawn and everything unloaded before stage 5 is asked for again, so equal
    // names show that the choice depends on the stage and not on the draws made before it.
    handler->LoadStage(6, {}, true);
    Settle();
    handler->UnloadAll({});
    Settle();
    handler->LoadStage(5, {}, true);
    EXPECT_EQ(handler->GetSceneNames(5), first);
    Settle();
}

TEST_F(StreamingTest, TheListsAnswerForTheLoopedLevelAndOldChunksStillTurnWithTheirPiece)
{
    SimpleSceneListData simple;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        simple.levels.push_back({std::string("level_") + name, name});
    }
    EXPECT_EQ(simple.GetScene(7, 2), "D"); // stages 5, 6, 7 play levels 3, 4, 3
    EXPECT_EQ(simple.GetClientId(6, 2), "level_E");
    MultiSceneListData none;
    EXPECT_TRUE(none.GetScenes(3, 1).empty());
    EXPECT_EQ(none.GetClientId(3, 1), "");

    Engine::GameObject* piece = Engine::GameObject::Create("Piece");
    piece->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0F), Vec3(0, 1, 0)));
    SceneRoot* root = piece->AddComponent<SceneRoot>();
    root->SetEndPoint({0, 0, 10});
    root->SetEndPointForward({0, 0, 1});
    // A quarter turn about y carries +z onto +x, so a local end 10 along z lies 10 along x in the
    // world. The forward direction turns the same way.
    EXPECT_NEAR(root->EndPoint().x, 10, 1e-4F);
    EXPECT_NEAR(root->EndPointForward().x, 1, 1e-4F);

    auto* chunk = Engine::GameObject::Create("Chunk")->AddComponent<ZRGameplayDeprecated::Chunk>();
    chunk->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0F), Vec3(0, 1, 0)));
    chunk->SetEndPoint({0, 0, 4});
    EXPECT_NEAR(chunk->EndPoint().x, 4, 1e-4F);
    EXPECT_NEAR(chunk->EndPointForward().x, 1, 1e-4F);
    // The frame that follows is needed before the lookup, as the chunk is removed in the course of
    // it.
    chunk->HandleCleanChunks();
    scene.Frame();
    EXPECT_EQ(Engine::Scenes::GetActive().Find("Chunk"), nullptr);
}

} // namespace
} // namespace ZRGameplay
