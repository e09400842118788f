/*
 * Checks a mixer's group tree, its blends between snapshots and the errors for wrong descriptions.
 * Mixers come from JSON text, except in the last test, which loads the game's own. The tests pass
 * time in by hand: TransitionTo starts a blend, Update moves the clock on, and then the volumes
 * are read, either a group's own or the one multiplied down through its parents.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
// value.
std::shared_ptr<Engine::AudioMixer> Make(const char* text)
{
    std::string error;
    auto mixer = Engine::AudioMixer::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

// Parents stand before their children. A group without a volume counts as 1, and a group that a
// snapshot does not name takes its declared volume there.
constexpr const char* GAME_MIXER = R"({
    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": 0.8},
               {"name": "SFX", "parent": "Master"}, {"name": "Clicks", "parent": "SFX"}],
    "snapshots": [{"name": "All"}, {"name": "None", "volumes": {"Music": 0, "SFX": 0}},
                  {"name": "Quiet", "volumes": {"Master": 0.5}}]
})";

TEST(AudioMixerTest, KeepsItsGroupsInOrderAsATree)
{
    const auto mixer = Make(GAME_MIXER);
    std::vector<std::string> paths;
    for (const auto* group : mixer->FindMatchingGroups("")) {
        paths.push_back(group->Path());
        EXPECT_EQ(&group->Mixer(), mixer.get());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/Music", "Master/SFX", "Master/SFX/Clicks"}));
    EXPECT_EQ(mixer->Groups().size(), 4u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/SFX").size(), 2u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/S").size(), 0u) << "parts match whole";
    EXPECT_EQ(mixer->FindGroup("Clicks")->Parent(), mixer->FindGroup("SFX"));
    EXPECT_EQ(mixer->FindGroup("SFX")->Index(), 2);
    EXPECT_FALSE(mixer->FindGroup("Voices"));
}

TEST(AudioMixerTest, BlendsToASnapshotOverTime)
{
    const auto mixer = Make(GAME_MIXER);
    const auto& music = *mixer->FindGroup("Music");
    const auto& clicks = *mixer->FindGroup("Clicks");
    mixer->Update(10);
    EXPECT_FLOAT_EQ(mixer->Volume(music), 0.8f) << "the first snapshot, which keeps the declared volumes";

    // The blend starts at the last clock reading, 10, so at 11 Music is halfway from 0.8 to 0. SFX
    // is halfway from 1 to 0, and Clicks under it gets 1 * 0.5 * 1 = 0.5. The blend ends at 12,
    // and the Update to 13 must not overshoot it.
    mixer->TransitionTo(*mixer->FindSnapshot("None"), 2);
    EXPECT_FLOAT_EQ(mixer->Volume(music), 0.8f);
    mixer->Update(11);
    EXPECT_FLOAT_EQ(mixer->Volume(music), 0.4f);
    EXPECT_FLOAT_EQ(mixer->EffectiveVolume(clicks), 0.5f);
    mixer->Update(13);
    EXPECT_FLOAT_EQ(mixer->Volume(music), 0.0f);

    // A new blend starts from wherever the last one has got to.
    mixer->TransitionTo(*mixer->FindSnapshot("All"), 4);
    // One second of four, so a quarter of the way from 0 to 0.8.
    mixer->Update(14);
    EXPECT_FLOAT_EQ(mixer->Volume(music), 0.2f);
    // A blend of zero seconds takes hold at once, without an Update. Quiet does not name Music, so
    // Music returns to its declared 0.8 instead of staying at 0.2.
    mixer->TransitionTo(*mixer->FindSnapshot("Quiet"), 0);
    EXPECT_FLOAT_EQ(mixer->Volume(music), 0.8f);
    EXPECT_FLOAT_EQ(mixer->EffectiveVolume(music), 0.4f) << "a parent's volume carries down";
    EXPECT_FLOAT_EQ(mixer->EffectiveVolume(clicks), 0.5f);

    mixer->SetVolume(*mixer->FindGroup("Master"), 1);
    EXPECT_FLOAT_EQ(mixer->EffectiveVolume(music), 0.8f);
}

TEST(AudioMixerTest, AWrongDescriptionNamesThePlace)
{
    // Places count from zero. A parent must be declared before its child, so naming the later B is
    // refused. Of two equal names the second is blamed. An empty list of groups is no error in
    // itself, as the last case is blamed on its snapshots.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "\"groups\""},
        {R"({"groups": [{"volume": 1}]})", "groups[0]"},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "groups[1]: a second group"},
        {R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "groups[0].parent"},
        {R"({"groups": [{"name": "A", "volume": -1}]})", "groups[0].volume"},
        {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "volumes": {"B": 1}}]})", "snapshots[0].volumes.B"},
        {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "volumes": {"A": "loud"}}]})",
         "snapshots[0].volumes.A"},
        {R"({"groups": [], "snapshots": [{"name": "S"}, {"name": "S"}]})", "snapshots[1]"},
    };
    for (const auto& [text, place] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Engine::AudioMixer::FromJson(nlohmann::json::parse(text), error));
        EXPECT_NE(error.find(place), std::string::npos) << error;
    }
}

TEST(AudioMixerTest, TheGamesMixerHasItsGroupsInChannelOrder)
{
    const auto mixer = Engine::AudioMixer::Load("Audio/Mixer");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer, Engine::AudioMixer::Load("Audio/Mixer")) << "loaded once and shared";
    const auto groups = mixer->FindMatchingGroups("");
    // Fatal on a mismatch, since the lines below index up to 11.
    ASSERT_EQ(groups.size(), 12u);
    EXPECT_EQ(groups[0]->Name(), "Master");
    EXPECT_EQ(groups[1]->Name(), "Music");
    EXPECT_EQ(groups[2]->Name(), "SFX");
    EXPECT_EQ(groups[11]->Name(), "Project 9");
    for (const char* name : {"All", "None", "Music", "SFX"}) {
        EXPECT_TRUE(mixer->FindSnapshot(name)) << name;
    }
    mixer->TransitionTo(*mixer->FindSnapshot("Music"), 0);
    EXPECT_GT(mixer->EffectiveVolume(*groups[1]), 0.0f);
    EXPECT_EQ(mixer->EffectiveVolume(*groups[5]), 0.0f) << "a project channel lies under SFX";
}

} // namespace
