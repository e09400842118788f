/*
 * Loads clips, controllers and timelines and checks the data that comes out of them, with no game
 * object, animator or frame involved. Two tests read good assets by name through Assets::Load,
 * which depends on the fixture having pointed the asset paths at the test folder first. The third
 * test leaves the files out and hands JSON text straight to the loaders, to check what their
 * errors say.
 */
#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/storage/paths.h"
#include "engine/timeline/timeline.h"
#include "support/folders.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Engine {
namespace {

class AnimationDataTest : public testing::Test {
protected:
    void SetUp() override { Paths::SetAssetsDirectory(::Testing::FixturesDirectory() / "assets"); }
};

TEST_F(AnimationDataTest, ReadsClipsWithTheirTracksAndEvents)
{
    const auto clip = Assets::Load<AnimationClip>("Animations/Test/Show");
    EXPECT_EQ(clip->GetLength(), 1);
    EXPECT_FALSE(clip->IsLooping());
    // A vector track gives a channel an axis; a single axis, one.
    ASSERT_EQ(clip->GetChannels().size(), 3u + 1 + 1 + 4 + 1 + 1 + 1);
    // Channels 0 to 2 are the x, y and z of the position track, so index 1 is its y and index 3
    // already belongs to the next track.
    EXPECT_EQ(clip->GetChannels()[1].property, AnimatedProperty::LocalPosition);
    EXPECT_EQ(clip->GetChannels()[1].component, 1);
    EXPECT_EQ(clip->GetChannels()[3].component, 1); // localScale.y
    ASSERT_EQ(clip->GetEvents().size(), 1u);
    // The argument is a variant, and std::get throws when it holds another type, so this checks
    // that the reader kept it as text as well as its value.
    EXPECT_EQ(std::get<std::string>(clip->GetEvents()[0].argument), "half");
    // Without a length, the last key or event sets it.
    EXPECT_EQ(Assets::Load<AnimationClip>("Animations/Test/Hide")->GetLength(), 0.5f);
}

TEST_F(AnimationDataTest, ReadsControllersAndTimelines)
{
    const auto controller = Assets::Load<AnimatorController>("Animations/Test/PopUp");
    const AnimatorLayer& layer = controller->GetLayers()[0];
    // The data gives the entry state by name; the layer keeps it as a signed index into its
    // states.
    EXPECT_EQ(layer.states[static_cast<std::size_t>(layer.entry)].name, "Intro");
    ASSERT_EQ(layer.transitions.size(), 2u);
    EXPECT_TRUE(layer.transitions[0].hasExitTime);
    // -1 is no index of a state: it marks a transition that can start from any state.
    EXPECT_EQ(layer.transitions[1].from, -1);
    EXPECT_EQ(controller->GetParameters()[0].type, ParameterType::Trigger);

    const auto timeline = Assets::Load<Timeline>("Animations/Test/MoveTimeline");
    EXPECT_EQ(timeline->GetDuration(), 2);
    ASSERT_EQ(timeline->GetTracks().size(), 3u);
    EXPECT_EQ(timeline->GetTracks()[1].clips[0].duration, 1); // the clip's own length
    EXPECT_EQ(timeline->GetTracks()[0].postPlayback, PostPlayback::Revert);
}

TEST_F(AnimationDataTest, BrokenDataNamesTheFileAndThePlace)
{
    using Reader = std::function<void(const Json&)>;
    // The path is only a label for the error messages here, since the JSON comes from the table
    // below.
    const Reader clip = [](const Json& json) { AssetLoader<AnimationClip>::Read(json, "Animations/Bad"); };
    const Reader controller = [](const Json& json) { AssetLoader<AnimatorController>::Read(json, "Animations/Bad"); };
    const Reader timeline = [](const Json& json) { AssetLoader<Timeline>::Read(json, "Animations/Bad"); };
    struct Case {
        // Refers to one of the three readers above, which outlive the table.
        const Reader& read;
        const char* data;
        // A fragment that may stand anywhere in the error, so a row holds just the place and the
        // start of the complaint.
        const char* message;
    };
    // Each row breaks one rule, and places count from zero: "states/1" is the second state called
    // "A". The event at 2 s lies past its clip's length of 1. The activation clips clash because
    // the first runs from 0 to 2 and the second starts at 1.
    const Case cases[] = {
        {clip, R"({"tracks": [{"property": "size", "keys": [[0, 1]]}]})", "tracks/0/property: \"size\" is no"},
        {clip, R"({"tracks": [{"property": "localScale", "keys": [[0, "big"]]}]})", "tracks/0/keys/0/value: "},
        {clip, R"({"tracks": [{"property": "float", "keys": [[0, 1]]}]})", "tracks/0: a \"float\" track"},
        {clip, R"({"length": 1, "events": [{"time": 2, "handler": "A"}]})", "events/0: the event at 2 s"},
        {clip, R"({"loops": true})", "Animations/Bad: unknown key \"loops\""},
        {controller, R"({"layers": []})", "layers: a controller needs a layer"},
        {controller, R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "states/1: a second state"},
        {controller, R"({"layers": [{"entry": "B", "states": [{"name": "A"}]}]})", "layers/0/entry: the layer has no"},
        {controller, R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Missing"}]}]})",
         "layers/0/states/0/clip: "},
        {controller, R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "transitions/0: a transition needs an exit time or a condition"},
        {controller,
         R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
             "conditions": [{"parameter": "Go"}]}]}]})",
         "conditions/0/parameter: no parameter is called \"Go\""},
        {controller,
         R"({"parameters": [{"name": "N", "type": "float"}], "layers": [{"states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "N", "mode": "if"}]}]}]})",
         "conditions/0/mode: this mode cannot test"},
        {timeline, R"({"tracks": [{"type": "camera"}]})", "tracks/0/type: \"camera\" is no track type"},
        {timeline,
         R"({"tracks": [{"type": "activation", "clips": [{"start": 0, "duration": 2}, {"start": 1, "duration": 1}]}]})",
         "tracks/0/clips/1: the clips of a track go in time order"},
        {timeline, R"({"tracks": [{"type": "signal", "clips": []}]})", "tracks/0: signal tracks have signals"},
        {timeline, R"({"tracks": [{"type": "signal", "signals": [{"time": 1}]}]})",
         "tracks/0/signals/0: \"handler\" is missing"},
        {timeline, R"({"wrap": "bounce", "tracks": []})", "wrap: \"bounce\" is no wrap"},
    };
    for (const Case& c : cases) {
        try {
            c.read(Json::parse(c.data));
            // ADD_FAILURE does not leave the test, so the remaining rows are still tried.
            ADD_FAILURE() << "read without complaint: " << c.data;
        } catch (const AssetError& error) {
            // Another kind of exception is not caught here and ends the test with the rows after
            // it untried.
            const std::string message = error.what();
            // Searching backwards from position 0 can only match at the very start, so the asset's
            // name has to come first.
            EXPECT_EQ(message.rfind("Animations/Bad: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace Engine
