/*
 * Drives the delay and tween coroutines frame by frame on a simulated clock, so that every
 * expected time and position can be worked out beforehand. A frame advances the clock and then
 * runs the world, which resumes the waiting tasks; their callbacks add to one shared counter. The
 * tween tests also record the object's position after each frame and the values the tween reports.
 * Most tweens take their first step inside Start, using the length of the last frame, so the tests
 * that need a non-zero first step run two frames beforehand.
 */
#include "core/threading/wait_for_threaded_task.h"
#include "core/tween/coroutine_utils.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using ZRGameplay::CoroutineUtils;

class CoroutineUtilsTest : public testing::Test {
protected:
    // Member initialisers run before this body, so the clock declared below already exists when it
    // is installed.
    CoroutineUtilsTest() { Engine::Time::SetClock(clock); }

    /// Runs frames of `seconds` each until the count is reached.
    void Frames(int count, double seconds = 0.25)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame runs, so tasks resumed in that frame see the new
            // time. A step of 0.25 is exact in binary, which lets sums of steps be compared
            // without a tolerance.
            clock->Advance(seconds);
            Engine::World::RunFrame(false);
        }
    }

    std::shared_ptr<Engine::SimulatedClock> clock = std::make_shared<Engine::SimulatedClock>(0);
    int called = 0;
    CoroutineUtils::Callback count = [this] { ++called; };
};

TEST_F(CoroutineUtilsTest, DelaysInScaledOrRealTime)
{
    Engine::Tasks::Start(CoroutineUtils::Delay(1, count));
    Engine::Tasks::Start(CoroutineUtils::DelayRealTime(1, count));
    Engine::Tasks::Start(ZRGameCore::CoroutineUtils::Delay(0, nullptr)); // no callback: nothing to call
    Engine::Time::SetTimeScale(0.5f);
    Frames(5);
    EXPECT_EQ(called, 1); // the real-time one; game time is at about 0.6
    Frames(5);
    EXPECT_EQ(called, 2);
    // The time scale is static state that outlives the fixture, so it has to be put back for the
    // tests that follow.
    Engine::Time::SetTimeScale(1);
}

TEST_F(CoroutineUtilsTest, CountsFramesAndStopsWithoutCallingBack)
{
    // Zero frames calls back inside Start, before any frame has run.
    Engine::Tasks::Start(CoroutineUtils::WaitFrames(0, count));
    EXPECT_EQ(called, 1);
    Engine::Tasks::Start(CoroutineUtils::WaitFrames(3, count));
    Frames(2);
    EXPECT_EQ(called, 1);
    Frames(1);
    EXPECT_EQ(called, 2);
    Engine::TaskHandle stopped = Engine::Tasks::Start(CoroutineUtils::Delay(0.5f, count));
    stopped.Stop();
    // Four frames make a full second, well past the 0.5 s delay, so a task that was still alive
    // would have called back by now.
    Frames(4);
    EXPECT_EQ(called, 2);
}

TEST_F(CoroutineUtilsTest, EndOfFrameCallsBackInTheSameFrame)
{
    Engine::Tasks::Start(CoroutineUtils::WaitForEndOfFrame(count));
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
}

/// Records what a transform tween applied to its object, frame by frame.
class TweenTest : public CoroutineUtilsTest {
protected:
    void Frame()
    {
        Frames(1);
        // Sampled after the frame, so each entry is what that frame's step left behind; the step
        // made inside Start is missing unless a test adds it itself.
        positions.push_back(object->GetTransform().GetPosition().x);
    }

    Engine::GameObject* object = Engine::GameObject::Create("Dog");
    std::vector<float> positions;
    std::vector<float> reported;
    ZRGameCore::CoroutineUtils::VectorCallback report = [this](Engine::Vec3 value) { reported.push_back(value.x); };
};

TEST_F(TweenTest, MovesByTheTimedStepRule)
{
    Frames(2); // frames of 0.25 s before the tween starts (the first has none), which its first step uses
    // IN_QUAD squares the elapsed share: 0.25 gives 0.0625 * 8 = 0.5, and 0.75 gives 0.5625 * 8 =
    // 4.5.
    Engine::Tasks::Start(ZRGameCore::CoroutineUtils::MoveTo(object->GetTransform(), {0, 0, 0}, {8, 0, 0}, 1,
                                                            ZRGameCore::ZREase::Type::IN_QUAD, report, count));
    positions.push_back(object->GetTransform().GetPosition().x);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // e(0.25), e(0.5), e(0.75), e(1), e(1) again at 1.25 s, then the target exactly and the callback.
    EXPECT_EQ(positions, (std::vector<float>{0.5f, 2, 4.5f, 8, 8, 8}));
    // One entry fewer than positions: the closing write of the exact target is not reported.
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 2, 4.5f, 8, 8}));
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, ClampsTheOvershootAndFollowsCurves)
{
    struct Steep final : ZRCore::Easing::EaseCurve {
        // Leaves the range 0 to 1 at both ends: 0.25 gives -0.25, 0.5 gives 0.5, 0.75 gives 1.25
        // and 1 gives 2.
        float Evaluate(float time) const override { return time * 3 - 1; }
    };
    Frames(2);
    Engine::Tasks::Start(
        CoroutineUtils::MoveToLocal(object->GetTransform(), {0, 0, 0}, {10, 0, 0}, 1, std::make_shared<Steep>()));
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(positions, (std::vector<float>{5, 10, 10})); // -0.25 cut to 0 at the start, 2 cut to 1 later
    Frames(3);                                             // lets it end
    Engine::Tasks::Start(
        CoroutineUtils::ScaleTo(object->GetTransform(), {1, 1, 1}, {3, 3, 3}, 0, CoroutineUtils::Type::LINEAR, count));
    EXPECT_EQ(object->GetTransform().GetLocalScale().x, 3); // a zero duration applies the end at once
    Frames(1);
    // The move above was given no callback, so this one can only come from ScaleTo.
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, TurnsToTheTargetRotation)
{
    std::vector<float> angles;
    Frames(2);
    // With 0.5 s, the step inside Start is half way (45) and the next frame arrives (90). The
    // frame after that only calls back, so there are two reports and no repeated end value as with
    // MoveTo.
    Engine::Tasks::Start(ZRGameCore::CoroutineUtils::RotateTo(
        object->GetTransform(), {0, 0, 90}, 0.5f, ZRGameCore::ZREase::Type::LINEAR,
        [&](Engine::Vec3 euler) { angles.push_back(euler.z); }, count));
    Frames(2);
    EXPECT_EQ(called, 1);
    // An assertion that stops the test, because the next lines index into the vector.
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_NEAR(angles[0], 45, 1e-3f);
    EXPECT_NEAR(angles[1], 90, 1e-3f);
    EXPECT_NEAR(Engine::ToEuler(object->GetTransform().GetRotation()).z, 90, 1e-3f);

    Engine::Tasks::Start(CoroutineUtils::Rotate(object->GetTransform(), {0, 0, 0}, 2, CoroutineUtils::Type::LINEAR,
                                                count)); // half the way a frame
    // Unlike RotateTo, Rotate has not turned the object by the time Start returns. Its third
    // argument acts as a rate: 2 * 0.25 s is half the way in each frame.
    EXPECT_NEAR(Engine::ToEuler(object->GetTransform().GetRotation()).z, 90, 1e-3f);
    Frames(1);
    EXPECT_NEAR(Engine::ToEuler(object->GetTransform().GetRotation()).z, 45, 1e-3f);
    Frames(1);
    EXPECT_EQ(called, 2);
    EXPECT_NEAR(Engine::ToEuler(object->GetTransform().GetRotation()).z, 0, 1e-3f);
}

TEST_F(TweenTest, EndsQuietlyWhenItsObjectIsGone)
{
    Engine::Tasks::Start(
        CoroutineUtils::MoveTo(object->GetTransform(), {0, 0, 0}, {1, 0, 0}, 1, CoroutineUtils::Type::LINEAR, count));
    Engine::GameObject::Destroy(object);
    // Two seconds, twice the tween's duration: a tween that ignored the loss of its object would
    // have reached its callback.
    Frames(8);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Engine::Tasks::RunningCount(), 0);
}

struct Decoding {
    // The pointers are copied into the coroutine's frame but their targets are not, so the
    // caller's variables must live until the task has ended.
    static Engine::Task Decode(int* result, bool* resumed)
    {
        // A local of the coroutine, so it stays alive across the suspension below. The resumed
        // flag is set only after the wait, so seeing it set means the result has been written.
        ZRCore::Utils::WaitForThreadedTask wait([result] { *result = 42; });
        co_await wait.AsWait();
        *resumed = true;
    }
};

TEST_F(CoroutineUtilsTest, ATaskWaitsForAThreadedTask)
{
    int result = 0;
    bool resumed = false;
    Engine::Tasks::Start(Decoding::Decode(&result, &resumed));
    // The worker thread runs on real time, which the simulated clock does not give it, hence the
    // sleep. The frame then lets the task resume, and the bound of 200 rounds turns a wait that
    // never ends into a failure.
    for (int i = 0; i < 200 && !resumed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_TRUE(resumed);
    EXPECT_EQ(result, 42);
}

} // namespace
