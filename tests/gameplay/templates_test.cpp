#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "gameplay/names/random_ai_name_manager.h"
#include "gameplay/streaming/scene_list_data.h"
#include "gameplay/templates/swipe_detector.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

#include <set>

namespace ZRGameplay {
namespace {

class TemplatesTest : public testing::Test {
protected:
    Testing::KitScene scene;
};

TEST_F(TemplatesTest, SwipesNeedSpeedDistanceAndADirection)
{
    using Direction = SwipeDetector::Direction;
    const SwipeDetector::Limits limits;
    const float cos50 = std::cos(50 * Engine::PI / 180);
    const float sin50 = std::sin(50 * Engine::PI / 180);
    struct Case {
        Engine::Vec2 drag;
        float seconds;
        std::optional<Direction> swipe;
    };
    for (const Case& c :
         {Case{{-200, 0}, 0.1F, Direction::Left}, Case{{-200, 0}, 0.2F, std::nullopt},
          Case{{-50, 0}, 0.01F, std::nullopt}, Case{{0, 300}, 0.1F, Direction::Up},
          Case{{200 * cos50, 200 * sin50}, 0.1F, Direction::Up},
          Case{{200 * cos50, -200 * sin50}, 0.1F, Direction::Down}, Case{{300, 10}, 0.1F, Direction::Right}}) {
        EXPECT_EQ(SwipeDetector::Classify({100, 100}, Engine::Vec2(100, 100) + c.drag, c.seconds, limits), c.swipe)
            << c.drag.x << "," << c.drag.y;
    }
    SwipeDetector* detector = Engine::GameObject::Create("Swipes")->AddComponent<SwipeDetector>();
    int lefts = 0;
    detector->m_onSwipeLeft.Subscribe(this, 0, [&lefts] { ++lefts; });
    detector->Press({300, 300}, 1);
    detector->Release({100, 300}, 1.1F);
    EXPECT_EQ(lefts, 1);
}

TEST_F(TemplatesTest, TimeRunsAgainOnlyWhenTheLastStopperGoes)
{
    Engine::Time::SetTimeScale(0.75F);
    for (bool oldestFirst : {true, false}) {
        Engine::GameObject* first = Engine::GameObject::Create("First");
        first->AddComponent<TimeStopper>();
        Engine::GameObject* second = Engine::GameObject::Create("Second");
        second->AddComponent<TimeStopper>();
        EXPECT_EQ(Engine::Time::GetTimeScale(), 0);
        Engine::GameObject::Destroy(oldestFirst ? first : second);
        scene.Frame();
        EXPECT_EQ(Engine::Time::GetTimeScale(), 0);
        Engine::GameObject::Destroy(oldestFirst ? second : first);
        scene.Frame();
        EXPECT_EQ(Engine::Time::GetTimeScale(), 0.75F);
    }
}

TEST_F(TemplatesTest, NamesComeFromTwoTablesWithOneCursor)
{
    const std::vector<std::string> general = RandomAINameManager::NameList();
    const std::vector<std::string>& restricted = RandomAINameManager::NameListRestricted();
    ASSERT_EQ(general.size(), 255U);
    ASSERT_EQ(restricted.size(), 271U);
    EXPECT_EQ(std::set<std::string>(general.begin(), general.end()).size(), 255U);
    for (const std::string& name : restricted) {
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        })) << name;
    }

    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(RandomAINameManager::GetRandomName(), general[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(RandomAINameManager::GetRandomName(), general[0]);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), restricted[1]);

    // Restricted reads can carry the cursor past the general table's end; a general read then starts it over.
    for (int i = 0; i < 260; ++i) {
        RandomAINameManager::GetRandomNameRestricted();
    }
    EXPECT_EQ(RandomAINameManager::GetRandomName(), general[0]);

    RandomAINameManager::ShuffleList(42);
    const std::vector<std::string> once = RandomAINameManager::NameList();
    EXPECT_NE(once, general);
    EXPECT_EQ(std::set<std::string>(once.begin(), once.end()), std::set<std::string>(general.begin(), general.end()));
}

TEST_F(TemplatesTest, StreamedStagesRepeatTheLastLevels)
{
    std::vector<int> played;
    for (int stage = 3; stage <= 8; ++stage) {
        played.push_back(SceneListData::LoopedLevel(stage, 5, 2));
    }
    EXPECT_EQ(played, (std::vector<int>{3, 4, 3, 4, 3, 4}));
    EXPECT_EQ(SceneListData::LoopedLevel(9, 5, 0), 4);  // a buffer below 1 holds at the last level
    EXPECT_EQ(SceneListData::LoopedLevel(9, 5, 99), 4); // and one past the list cycles the whole list
    EXPECT_EQ(SceneListData::LoopedLevel(9, 0, 2), 0);
}

} // namespace
} // namespace ZRGameplay
