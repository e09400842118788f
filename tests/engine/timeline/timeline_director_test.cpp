#include "engine/timeline/timeline_director.h"

#include "engine/animation/animation_fixture.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/scene/template.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::AnimationTest;
using Testing::Probe;

/// A "Stage" with a probe, an inactive "Light" and a "Panel" that the timeline's clip slides, and a director elsewhere.
class TimelineDirectorTest : public AnimationTest {
protected:
    void Make(std::string_view timeline)
    {
        stage = GameObject::Create("Stage");
        probe = stage->AddComponent<Probe>();
        light = GameObject::Create("Light", stage);
        light->SetActive(false);
        panel = GameObject::Create("Panel", stage);
        director = GameObject::Create("Director")->AddComponent<TimelineDirector>();
        director->SetTimeline(Assets::Load<Timeline>(timeline));
    }
    float PanelX() const { return panel->GetTransform().GetLocalPosition().x; }

    GameObject* stage = nullptr;
    GameObject* light = nullptr;
    GameObject* panel = nullptr;
    Probe* probe = nullptr;
    TimelineDirector* director = nullptr;
};

TEST_F(TimelineDirectorTest, PlaysFromItsCurrentTimeStopsWhereItIsAndHoldsTheEnd)
{
    Make("Animations/Test/MoveTimeline");
    EXPECT_EQ(director->GetDuration(), 2);
    Frames(10);
    EXPECT_EQ(director->GetTime(), 0); // nothing plays until told

    director->Play();
    Frames(45);
    EXPECT_NEAR(director->GetTime(), 0.75, 1e-4);
    EXPECT_TRUE(light->IsActiveSelf());
    EXPECT_NEAR(PanelX(), 7.5f, 1e-3f);
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"start"}));

    director->Stop();
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_FALSE(light->IsActiveSelf()); // its post-playback state: as before play
    Frames(30);
    EXPECT_NEAR(director->GetTime(), 0.75, 1e-4);

    director->Play();
    Frames(1);
    EXPECT_NEAR(director->GetTime(), 0.75 + 1.0 / 60, 1e-4);
    EXPECT_TRUE(light->IsActiveSelf());
    Frames(120);
    EXPECT_EQ(director->GetTime(), 2);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(PanelX(), 10); // the clip holds its last pose after its end
    EXPECT_FALSE(light->IsActiveSelf());
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"start", "one", "end"}));

    // At the end, play jumps to the end pose and calls nothing again.
    panel->GetTransform().SetLocalPosition(Vec3(0));
    director->Play();
    Frames(1);
    EXPECT_EQ(PanelX(), 10);
    EXPECT_EQ(probe->notes.size(), 3u);

    // Set back, it plays the stretch again, its signals included.
    director->SetTime(0.5);
    director->Evaluate();
    EXPECT_NEAR(PanelX(), 5, 1e-5f);
    director->Play();
    Frames(40);
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"start", "one", "end", "one"}));
}

TEST_F(TimelineDirectorTest, SignalsFireOncePerPassEvenWhenFramesSkipThem)
{
    const auto node = std::make_shared<Json>(Json::parse(R"({
        "name": "Metronome",
        "components": [{"type": "TimelineDirector", "m_timeline": "Animations/Test/LoopTimeline"}, {"type": "Probe"}]
    })"));
    GameObject* metronome = Template("Test", node).Instantiate();
    auto* looping = metronome->GetComponent<TimelineDirector>();
    ASSERT_NE(looping, nullptr);
    looping->Play();
    Frames(10, 0.3); // 3 s in steps longer than the space around the signal
    EXPECT_EQ(metronome->GetComponent<Probe>()->ticks, 3);
    EXPECT_LT(looping->GetTime(), looping->GetDuration());
    EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(TimelineDirectorTest, ATrackWithoutItsObjectIsReportedOnceAndTheRestPlays)
{
    std::vector<std::string> errors;
    Log::SetSink([&errors](Log::Level, std::string_view line) { errors.emplace_back(line); });
    Make("Animations/Test/MoveTimeline");
    GameObject::DestroyImmediate(light);
    director->Play();
    Frames(70);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Animations/Test/MoveTimeline: tracks/0: no object \"Stage/Light\""), std::string::npos)
        << errors[0];
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"start", "one"}));
}

} // namespace
} // namespace Engine
