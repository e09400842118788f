/*
 * Runs scale, move and value tweens on a simulated clock and checks that they finish, stop by
 * handle and obey the time scale. A tween starts when its function is called and moves on as
 * frames run, each frame here being a quarter of a second. The tweens live on a shared helper
 * object, so the test removes that object itself at the end.
 */
#include "gameplay/tweens/auto_extensions_core.h"

#include "core/singletons/coroutine_helper.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

class AutoTweens : public testing::Test {
protected:
    AutoTweens() { Engine::Time::SetClock(clock); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock->Advance(0.25);
            Engine::World::RunFrame(false);
        }
    }
    // Initialised before the constructor's body, which passes it on as the engine's clock.
    std::shared_ptr<Engine::SimulatedClock> clock = std::make_shared<Engine::SimulatedClock>(0);
    int finished = 0;
};

TEST_F(AutoTweens, RunOnTheSharedHostOutlivingTheCallerAndStopByHandle)
{
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    Engine::TaskHandle scale = AutoExtensionsCore::AutoScaleTo(
        target->GetTransform(), {1, 1, 1}, {3, 3, 3}, 1, AutoExtensionsCore::Type::LINEAR, {}, [this] { ++finished; });
    Engine::TaskHandle move = AutoExtensionsCore::AutoMoveTo(target->GetTransform(), {0, 0, 0}, {4, 0, 0}, 1);
    Frames(1);
    AutoExtensionsCore::Stop(move);
    const float stoppedAt = target->GetTransform().GetPosition().x;
    // Seven frames in all make 1.75 s, well past the 1 s duration, so the scale tween has ended
    // while the stopped move has stayed put.
    Frames(6);
    EXPECT_EQ(target->GetTransform().GetLocalScale().x, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(target->GetTransform().GetPosition().x, stoppedAt);

    float value = -1;
    Engine::Time::SetTimeScale(0);
    Engine::TaskHandle lerp = AutoExtensionsCore::AutoLerpTo(0, 1, 1, [&](float v) { value = v; });
    Frames(1);
    // The value is taken after one frame, so a first call made at the start does not count as
    // movement.
    const float held = value;
    Frames(4);
    EXPECT_EQ(value, held); // scaled time only: a time scale of 0 holds it
    EXPECT_LT(value, 1);
    // The time scale is global and would otherwise stay at 0 for later code.
    Engine::Time::SetTimeScale(1);
    AutoExtensionsCore::Stop(lerp);
    Engine::GameObject::DestroyImmediate(target);
    Engine::GameObject::DestroyImmediate(&ZRCore::Utils::CoroutineHelper::Instance()->GetGameObject());
}

} // namespace
} // namespace ZRGameplay
