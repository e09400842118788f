/*
 * Checks tweens that hand out values, colours and alphas instead of moving an object. The fixture
 * advances a simulated clock and runs a frame for each step, while lambdas gather what the tweens
 * report. The first step runs inside Start with the last frame's length, so tests that check exact
 * values run two frames first.
 */
#include "core/tween/coroutine_utils.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Color;
using ZRGameCore::CoroutineUtils;

class ValueTweens : public testing::Test {
protected:
    ValueTweens() { Engine::Time::SetClock(clock); }
    void Frames(int count, double seconds = 0.25)
    {
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            Engine::World::RunFrame(false);
        }
    }

    std::shared_ptr<Engine::SimulatedClock> clock = std::make_shared<Engine::SimulatedClock>(0);
    int finished = 0;
};

TEST_F(ValueTweens, AFloatReportsEachStepThenCallsBackAFrameLater)
{
    std::vector<float> values;
    Frames(2); // the first step, run inside the call, takes the last frame's time
    Engine::Tasks::Start(ZRGameplay::CoroutineUtils::LerpFloat(
        0, 10, 1, [&](float value) { values.push_back(value); }, [&] { ++finished; }));
    EXPECT_EQ(values, std::vector<float>{2.5f}); // the first step runs at once, one frame time in
    // These frames stand at 0.5, 0.75, 1 and 1.25 s. The step past the end reports 10 a second
    // time, and the callback waits for yet another frame.
    Frames(4);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5, 7.5f, 10, 10}));
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(ValueTweens, ClampCutsOvershootAndUnclampedColoursOvershoot)
{
    float highest = 0;
    // The closing false turns clamping off, so the elastic curve may pass its end value; the
    // second tween leaves it at the default and stops at 1.
    Engine::Tasks::Start(CoroutineUtils::LerpColour(
        Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1, [&](Color c) { highest = std::max(highest, c.r); },
        CoroutineUtils::Type::OUT_ELASTIC, {}, false));
    float clamped = 0;
    Engine::Tasks::Start(CoroutineUtils::LerpColour(
        Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1, [&](Color c) { clamped = std::max(clamped, c.r); },
        CoroutineUtils::Type::OUT_ELASTIC));
    // About 1.2 s, enough to finish the 1 s tweens, in steps fine enough to land near the peak of
    // the curve.
    Frames(60, 0.02);
    EXPECT_GT(highest, 1.3f);
    EXPECT_LT(highest, 1.38f); // about 37 % over
    EXPECT_EQ(clamped, 1);
}

TEST_F(ValueTweens, FadesKeepTheColourReadAtTheCallAndGroupsRunOnRealTime)
{
    Frames(2);
    Engine::GameObject* object = Engine::GameObject::Create("Fade");
    auto* image = object->AddComponent<Engine::UiImage>();
    image->SetColor(Color{1, 0, 0, 0.3f});
    // Builds the task without starting it, yet the image's colour is read here. Red is kept, while
    // the alpha of 0.3 gives way to the start value 1, so the first step shows 1 - 0.25 = 0.75.
    Engine::Task fade = CoroutineUtils::LerpAlpha(*image, 1, 0, 1);
    image->SetColor(Color{0, 0, 1, 1}); // after the call: not what the fade uses
    Engine::Tasks::Start(std::move(fade));
    EXPECT_EQ(image->GetColor().r, 1);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.75f);
    image->SetColor(Color{0.5f, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(image->GetColor().r, 1); // overwritten by the next step
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    Frames(3);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0}));

    auto* group = object->AddComponent<Engine::CanvasGroup>();
    std::vector<float> heard;
    Engine::Time::SetTimeScale(0);
    // With the time scale at 0 only real time can move this tween. The step inside Start and four
    // frames give five reports, and the fifth frame calls back.
    Engine::Tasks::Start(CoroutineUtils::LerpAlpha(
        *group, 0, 1, 1, CoroutineUtils::Type::LINEAR, [&](float alpha) { heard.push_back(alpha); },
        [&] { ++finished; }, true, true));
    Frames(5);
    // Restored because the scale is shared by all tests in the process.
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(group->GetAlpha(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(heard.size(), 5u);
    Engine::GameObject::DestroyImmediate(object);
}

} // namespace
