/*
 * Checks when coroutine tasks start, at which point of a frame each kind of wait lets them go on,
 * and what ends them. Frame advances a simulated clock and then runs one frame, so no test waits
 * for real time. The tasks leave their traces in s_steps or through pointers to a test's own
 * variables, which have to outlive the running task.
 */
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

std::vector<std::string> s_steps;

Task Inner()
{
    s_steps.push_back("inner begins");
    co_await NextFrame();
    s_steps.push_back("inner ends");
}

Task Outer()
{
    s_steps.push_back("outer begins");
    co_await Inner();
    s_steps.push_back("outer goes on");
    co_await EndOfFrame();
    s_steps.push_back("end of frame");
    co_await WaitSeconds(0);
    s_steps.push_back("zero seconds");
}

// Counts once when started and once in each later frame. Given a handle, it stops itself from
// within its own body at 3.
Task Counting(int* count, TaskHandle* self)
{
    for (;;) {
        ++*count;
        if (*count == 3 && self != nullptr) {
            self->Stop();
        }
        co_await NextFrame();
    }
}

class Host : public Component {};

class TaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<SimulatedClock>(0);
        Time::SetClock(clock);
        s_steps.clear();
    }
    void Frame(double seconds = 1.0 / 60)
    {
        clock->Advance(seconds);
        World::RunFrame(false);
    }
    std::shared_ptr<SimulatedClock> clock;
};

TEST_F(TaskTest, NestedTasksRunAtOnceAndParentsGoOnWhenTheyEnd)
{
    Tasks::Start(Outer());
    EXPECT_EQ(s_steps, (std::vector<std::string>{"outer begins", "inner begins"}));
    Frame();
    EXPECT_EQ(s_steps, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer goes on",
                                                 "end of frame"}));
    // Even a wait of zero seconds lasts until the next frame.
    Frame();
    EXPECT_EQ(s_steps.back(), "zero seconds");
    EXPECT_EQ(Tasks::RunningCount(), 0);
}

TEST_F(TaskTest, ScaledWaitsFollowTheTimeScaleAndRealOnesDoNot)
{
    double scaledDone = -1;
    double realDone = -1;
    struct Local {
        static Task Scaled(double* done)
        {
            co_await WaitSeconds(1);
            *done = Time::GetUnscaledTime();
        }
        static Task Real(double* done)
        {
            co_await WaitRealSeconds(1);
            *done = Time::GetUnscaledTime();
        }
    };
    Time::SetTimeScale(0.5f);
    Frame(0);
    Tasks::Start(Local::Scaled(&scaledDone));
    Tasks::Start(Local::Real(&realDone));
    // 150 frames of 0.02 make 3 seconds. At half speed one scaled second takes 2 real ones, and
    // the tolerance of 0.03 leaves room for one frame of delay.
    for (int i = 0; i < 150; ++i) {
        Frame(0.02);
    }
    Time::SetTimeScale(1);
    EXPECT_NEAR(realDone, 1.0, 0.03);
    EXPECT_NEAR(scaledDone, 2.0, 0.03);
}

TEST_F(TaskTest, StoppingFromInsideAndEndingWithTheOwner)
{
    int selfStopped = 0;
    TaskHandle handle;
    // The first count happens inside Start, before handle is assigned. The task uses the handle
    // only at 3, two frames later.
    handle = Tasks::Start(Counting(&selfStopped, &handle));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(selfStopped, 3);
    EXPECT_FALSE(handle.IsRunning());

    int owned = 0;
    GameObject* object = GameObject::Create("Host");
    TaskHandle ownedHandle = object->AddComponent<Host>()->StartTask(Counting(&owned, nullptr));
    Frame();
    // One count from the start and one from the frame.
    EXPECT_EQ(owned, 2);
    object->SetActive(false);
    EXPECT_FALSE(ownedHandle.IsRunning());
    Frame();
    EXPECT_EQ(owned, 2);
}

} // namespace
} // namespace Engine
