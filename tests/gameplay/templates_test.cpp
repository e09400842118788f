/*
 * Checks small gameplay helpers: swipe sorting, time stoppers, the name tables, level looping,
 * off-screen arrows and drag steering. Most tests put a component on a new object and call its
 * methods directly with chosen positions and times. Destroyed objects need a frame before their
 * effect is checked. The time scale and the name cursor are shared state, so the order of calls
 * within those tests matters. The arrow tests extend the common fixture with a screen size, a
 * camera and one set of indicators.
 */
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
    // A drag at 50 degrees is just past the diagonal: 200 units give about 129 sideways and 153
    // upwards, so the vertical part wins.
    const float cos50 = std::cos(50 * Engine::PI / 180);
    const float sin50 = std::sin(50 * Engine::PI / 180);
    struct Case {
        Engine::Vec2 drag;
        float seconds;
        std::optional<Direction> swipe;
    };
    // 200 units in 0.1 s is 2000 a second and counts, while the same drag in 0.2 s is too slow at
    // 1000. The drag of 50 in 0.01 s is fast at 5000 a second but too short.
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
    // The same drag as the first case, now through the component: 200 to the left in 0.1 s.
    detector->Press({300, 300}, 1);
    detector->Release({100, 300}, 1.1F);
    EXPECT_EQ(lefts, 1);
}

TEST_F(TemplatesTest, TimeRunsAgainOnlyWhenTheLastStopperGoes)
{
    // A scale other than 1 tells a restored value from a plain reset to normal speed.
    Engine::Time::SetTimeScale(0.75F);
    // Both orders of removal are tried, because the first stopper saw 0.75 and the second saw 0.
    // Restoring whatever the last one to go had seen would leave time standing still when the
    // oldest goes first.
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
    // Taken as a copy, so that it keeps the original order for comparison once the table has been
    // shuffled.
    const std::vector<std::string> general = RandomAINameManager::NameList();
    const std::vector<std::string>& restricted = RandomAINameManager::NameListRestricted();
    ASSERT_EQ(general.size(), 255U);
    ASSERT_EQ(restricted.size(), 271U);
    EXPECT_EQ(std::set<std::string>(general.begin(), general.end()).size(), 255U);
    for (const std::string& name : restricted) {
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            // The cast is required: std::isalnum has undefined behaviour for a negative char.
            return std::isalnum(static_cast<unsigned char>(c));
        })) << name;
    }

    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(RandomAINameManager::GetRandomName(), general[static_cast<std::size_t>(i)]);
    }
    // The 255 reads have used up the general table, so the cursor starts over. This read leaves it
    // at 1, which is why the restricted table answers next with its entry 1.
    EXPECT_EQ(RandomAINameManager::GetRandomName(), general[0]);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), restricted[1]);

    // Restricted reads can carry the cursor past the general table's end; a general read then starts it over.
    for (int i = 0; i < 260; ++i) {
        // The cursor stands at 2 before the loop and at 262 after it, still inside the restricted
        // table's 271 names but beyond the general table's 255.
        RandomAINameManager::GetRandomNameRestricted();
    }
    EXPECT_EQ(RandomAINameManager::GetRandomName(), general[0]);

    RandomAINameManager::ShuffleList(42);
    const std::vector<std::string> once = RandomAINameManager::NameList();
    EXPECT_NE(once, general);
    // Equal sets show that shuffling changed the order alone and neither lost nor added a name.
    EXPECT_EQ(std::set<std::string>(once.begin(), once.end()), std::set<std::string>(general.begin(), general.end()));
}

TEST_F(TemplatesTest, StreamedStagesRepeatTheLastLevels)
{
    std::vector<int> played;
    for (int stage = 3; stage <= 8; ++stage) {
        // With 5 levels and a buffer of 2, levels 3 and 4 repeat: stage 8 gives 3 + (8 - 3) % 2 =
        // 4.
        played.push_back(SceneListData::LoopedLevel(stage, 5, 2));
    }
    EXPECT_EQ(played, (std::vector<int>{3, 4, 3, 4, 3, 4}));
    EXPECT_EQ(SceneListData::LoopedLevel(9, 5, 0), 4);  // a buffer below 1 holds at the last level
    EXPECT_EQ(SceneListData::LoopedLevel(9, 5, 99), 4); // and one past the list cycles the whole list
    // An empty list gives 0 instead of dividing by its size, so a caller must still check that the
    // level exists.
    EXPECT_EQ(SceneListData::LoopedLevel(9, 0, 2), 0);
}

} // namespace
} // namespace ZRGameplay

#include "engine/graphics/camera_component.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "gameplay/templates/template_behaviours.h"

#include <nlohmann/json.hpp>

namespace ZRGameplay {
namespace {

// Sets up the screen and the camera before the indicators, since an arrow's state depends on
// whether its target is in view.
class IndicatorsTest : public TemplatesTest {
protected:
    IndicatorsTest()
    {
        Engine::Screen::SetSize({400, 800});
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<Engine::CameraComponent>();
        indicators = Engine::GameObject::Create("Indicators")->AddComponent<OnScreenIndicators>();
        OnScreenIndicators::Options options;
        options.clearOnScreenExit = true;
        // The template is a bare object with a name and no components, which is enough to be
        // copied as an arrow and switched on or off.
        indicators->Configure(std::make_shared<Engine::Template>(
                                  "arrow", std::make_shared<nlohmann::json>(nlohmann::json{{"name", "Arrow"}})),
                              options);
    }
    // A plain pointer set in the constructor; the fixture does not delete it.
    OnScreenIndicators* indicators = nullptr;
};

TEST_F(IndicatorsTest, AnArrowStaysUntilItsTargetHasBeenSeenAndLost)
{
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({100, 0, 0}); // far off to the side
    int enters = 0;
    int exits = 0;
    // AddTarget is static and names no indicators object, yet the arrow appears in the fixture's
    // one, so that must exist first.
    OnScreenIndicators::AddTarget(
        target, [&enters] { ++enters; }, [&exits] { ++exits; });
    Engine::GameObject* arrow = indicators->IndicatorOf(target);
    ASSERT_NE(arrow, nullptr);
    indicators->Refresh();
    EXPECT_TRUE(arrow->IsActiveSelf()); // never seen: kept, and no exit yet
    EXPECT_EQ(exits, 0);

    target->GetTransform().SetPosition({0, 0, 0});
    indicators->Refresh();
    // A second refresh with the target still in view must not report another entry.
    indicators->Refresh();
    EXPECT_EQ(enters, 1);
    target->GetTransform().SetPosition({100, 0, 0});
    indicators->Refresh();
    EXPECT_FALSE(arrow->IsActiveSelf()); // seen and lost: cleared
    // Once its arrow has been cleared, the target is no longer followed: coming into view and
    // leaving again adds nothing to either count.
    target->GetTransform().SetPosition({0, 0, 0});
    indicators->Refresh();
    target->GetTransform().SetPosition({100, 0, 0});
    indicators->Refresh();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);

    Engine::GameObject::Destroy(target); // a destroyed target is dropped, not read
    // After this frame the test uses the pointer as a lookup key and must not read through it.
    scene.Frame();
    indicators->Refresh();
    EXPECT_EQ(indicators->IndicatorOf(target), nullptr);
}

TEST_F(IndicatorsTest, ArrowsKeepOffTheEdges)
{
    const Engine::Vec2 place = OnScreenIndicators::PlaceInRect({1000, -50}, {400, 800}, {400, 800}, 50);
    // Half of 400 by 800 less the margin of 50 leaves limits of 150 and 350. The input's y grows
    // downwards and the result's upwards, so -50, above the top edge, comes out as +350.
    EXPECT_EQ(place, Engine::Vec2(150, 350)); // clamped to the top right, about the centre
    EXPECT_EQ(OnScreenIndicators::PlaceInRect({200, 400}, {400, 800}, {200, 400}, 10), Engine::Vec2(0, 0));
}

TEST_F(TemplatesTest, DragToSteerPushesTheBodyAlongTheGround)
{
    Engine::GameObject* car = Engine::GameObject::Create("Car");
    auto* body = car->AddComponent<Engine::Rigidbody>();
    InfinityControls* controls = car->AddComponent<InfinityControls>();
    controls->Configure(10, 0.5F, InfinityControls::Direction::INVERT, true);
    controls->Track(true, true, {0.5F, 0.5F});
    // The first call, with true, marks where the drag starts and this one moves it. Only the
    // vertical share changed, which becomes +z at length 1, however long the drag was.
    controls->Track(false, true, {0.5F, 0.8F});
    EXPECT_EQ(controls->GetMoveDirecrtion(), Engine::Vec3(0, 0, 1));
    controls->Push(0.02F);
    body->Integrate(1);
    // 10 * 0.02 = 0.2, and INVERT turns the push against the drag direction. The body has to be
    // integrated first, as a push alone does not yet show in its velocity.
    EXPECT_NEAR(body->GetVelocity().z, -0.2F, 1e-6F);
    controls->Track(false, false, {0.5F, 0.8F});
    // Letting go clears the direction, so a later push has nothing to follow.
    EXPECT_EQ(controls->GetMoveDirecrtion(), Engine::Vec3(0));

    EventPropagator* relay = car->AddComponent<EventPropagator>();
    std::string heard;
    relay->m_event.Subscribe(this, 0, [&heard](std::string name) { heard = std::move(name); });
    relay->PropagateEvent("AnimEvent_Honk");
    EXPECT_EQ(heard, "AnimEvent_Honk");
}

} // namespace
} // namespace ZRGameplay
