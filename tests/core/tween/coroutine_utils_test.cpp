#include "core/threading/wait_for_threaded_task.h"
#include "core/tween/coroutine_utils.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using ZRGameplay::CoroutineUtils;

class CoroutineUtilsTest : public testing::Test {
protected:
    CoroutineUtilsTest() { Engine::Time::SetClock(clock); }

    /// Runs frames of `seconds` each until the count is reached.
    void Frames(int count, double seconds = 0.25)
    {
        for (int i = 0; i < count; ++i) {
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
    Engine::Time::SetTimeScale(1);
}

TEST_F(CoroutineUtilsTest, CountsFramesAndStopsWithoutCallingBack)
{
    Engine::Tasks::Start(CoroutineUtils::WaitFrames(0, count));
    EXPECT_EQ(called, 1);
    Engine::Tasks::Start(CoroutineUtils::WaitFrames(3, count));
    Frames(2);
    EXPECT_EQ(called, 1);
    Frames(1);
    EXPECT_EQ(called, 2);
    Engine::TaskHandle stopped = Engine::Tasks::Start(CoroutineUtils::Delay(0.5f, count));
    stopped.Stop();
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

struct Decoding {
    static Engine::Task Decode(int* result, bool* resumed)
    {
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
    for (int i = 0; i < 200 && !resumed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_TRUE(resumed);
    EXPECT_EQ(result, 42);
}

} // namespace
