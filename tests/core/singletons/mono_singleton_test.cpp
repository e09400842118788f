/*
 * Tests a component singleton, the host that runs coroutines and an object pool against the real
 * engine world. The fixture installs a simulated clock at zero before each test, and Frame moves
 * it one sixtieth of a second and runs one frame, so a test decides when deferred effects can
 * happen. Manager counts its initialisations in a static that SetUp clears, which lets a test tell
 * a reused instance from a newly made one.
 */
#include "core/singletons/mono_singleton.h"

#include "core/savedata/temporary_data_directory.h"
#include "core/singletons/coroutine_helper.h"
#include "core/singletons/pool.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ZRCore::Utils {
namespace {

class Manager final : public MonoSingleton<Manager> {
public:
    static inline int s_inits = 0;

private:
    void Init() override { ++s_inits; }
};

// The singleton belongs to this base class while GameScreens is the type that gets made, so asking
// by either type has to lead to the same object.
class Screens : public MonoSingleton<Screens> {
    void Init() override {}
};
class GameScreens final : public Screens {};

class Pooled final : public Engine::Component {};

class SingletonTest : public testing::Test {
protected:
    void SetUp() override
    {
        Manager::s_inits = 0; // this test's world's starts only
        clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(clock);
    }
    void Frame()
    {
        // The clock moves first, so the frame sees the new time.
        clock->Advance(1.0 / 60);
        Engine::World::RunFrame(false);
    }

    Testing::TemporaryDataDirectory data;
    std::shared_ptr<Engine::SimulatedClock> clock;
};

TEST_F(SingletonTest, TheInstanceInTheSceneIsTakenAndInitialisedOnce)
{
    Engine::GameObject* placed = Engine::GameObject::Create("Managers");
    Manager* manager = placed->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(Manager::s_inits, 1);
    EXPECT_FALSE(Manager::isTemporaryInstance());
    EXPECT_EQ(placed->GetScene(), &Engine::Scenes::GetPersistent());

    // A second one removes itself, and its object stays.
    Engine::GameObject* later = Engine::GameObject::Create("Later");
    later->AddComponent<Manager>();
    // The duplicate's removal is checked after a frame has run, not straight after AddComponent.
    Frame();
    EXPECT_EQ(later->GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(later->IsAlive());
    EXPECT_TRUE(data.Logged("Another instance of ZRCore::Utils::(anonymous namespace)::Manager is already exist! "
                            "Destroying self..."));
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(Manager::s_inits, 1);
}

TEST_F(SingletonTest, AMissingInstanceIsMadeUntilTheProgramQuitsAndAgainInTheNextWorld)
{
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Manager::isTemporaryInstance());
    EXPECT_EQ(made->GetGameObject().GetName(), "ZRCore::Utils::(anonymous namespace)::Manager");
    EXPECT_EQ(Manager::s_inits, 1);

    // The order matters here: quitting must not hide an instance that is still alive, so the null
    // answer and its log line are expected only once the object has been destroyed.
    Engine::World::Quit();
    EXPECT_EQ(Manager::Instance(), made); // a live one is still answered
    Engine::GameObject::DestroyImmediate(&made->GetGameObject());
    EXPECT_FALSE(Manager::Exist());
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(data.Logged("Application is quitting, cannot create instance of "));

    // A game started again in this process makes and initialises its own.
    Engine::World::End();
    Manager* next = Manager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Manager::Exist());
    // One initialisation before the quit and one in the new world; the refused request between
    // them adds none.
    EXPECT_EQ(Manager::s_inits, 2);
}

TEST_F(SingletonTest, ATypedInstanceIsSearchedForAndMadeAsTheDerivedType)
{
    GameScreens* made = Screens::GetTypedInstance<GameScreens>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().GetName(), "ZRCore::Utils::(anonymous namespace)::GameScreens");
    EXPECT_EQ(Screens::Instance(), made);
}

// Counts before it waits, so n resumptions after the first pass leave n + 1. The loop has no end
// of its own, so the task must be stopped before the pointed-to counter goes away.
Engine::Task CountFrames(int* frames)
{
    while (true) {
        ++*frames;
        co_await Engine::NextFrame();
    }
}

TEST_F(SingletonTest, TasksOnTheHostOutliveASceneLoad)
{
    int frames = 0;
    Engine::TaskHandle handle = CoroutineHelper::Instance()->Run(CountFrames(&frames));
    Engine::Scenes::Unload(Engine::Scenes::GetActive().GetName());
    Frame();
    Frame();
    // One first pass and two resumptions make 3, with the scene unloaded in between.
    EXPECT_EQ(frames, 3);
    CoroutineHelper::Instance()->Stop(handle);
    Frame();
    EXPECT_EQ(frames, 3);
}

TEST_F(SingletonTest, APoolHandsOutReturnsOnceAndGrowsWhenAllowed)
{
    // The template names its component by this string, so the type is registered before a pool
    // builds from it.
    Engine::Types::Register<Pooled>("Pooled");
    const auto prefab = std::make_shared<Engine::Template>(
        "Templates/Pooled",
        std::make_shared<Engine::Json>(Engine::Json::parse(R"({"name": "Dot", "components": [{"type": "Pooled"}]})")));
    Engine::GameObject* parent = Engine::GameObject::Create("Idle");
    Engine::GameObject* stage = Engine::GameObject::Create("Stage");

    ZRGameCore::Pool<Pooled> fixed(false, prefab, 1, parent);
    EXPECT_EQ(fixed.IdleCount(), 1);
    Pooled* element = fixed.GetElement(stage, false);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetGameObject().GetName(), "Dot");
    EXPECT_EQ(element->GetGameObject().GetParent(), stage);
    EXPECT_TRUE(element->GetGameObject().IsActiveSelf());
    // The single element is out and this pool may not grow, so there is nothing to hand out.
    EXPECT_EQ(fixed.GetElement(), nullptr);

    fixed.ReturnElement(element);
    // A second return of the same element must change nothing: an idle count of 2 would let one
    // object be handed to two users.
    fixed.ReturnElement(element);
    EXPECT_EQ(fixed.IdleCount(), 1);
    EXPECT_FALSE(element->GetGameObject().IsActiveSelf());
    // With a null parent the element is expected under the parent given to the pool.
    EXPECT_EQ(fixed.GetElement(nullptr, true)->GetGameObject().GetParent(), parent);

    // Starts with no elements, so the first request can only be met by growing.
    ZRGameCore::Pool<Pooled> growing(true, prefab, 0, parent);
    EXPECT_NE(growing.GetElement(), nullptr);
}

} // namespace
} // namespace ZRCore::Utils
