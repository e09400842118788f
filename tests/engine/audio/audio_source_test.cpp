/*
 * Checks when sounds start, stop and where they stand, against a clock that the test moves by
 * hand. Each test runs twice, on the silent system and on an OpenAL device with null output, and
 * must see the same positions and playing states. Advance feeds the fixture's clock to the system
 * in frame-sized steps; nothing sleeps, so positions must follow that clock and not real time.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::AudioSystem;

/// A clip of `seconds` of quiet sound at 1000 frames a second.
std::shared_ptr<const AudioClip> Clip(double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * 1000);
    return std::make_shared<AudioClip>("test", 1, 1000, std::vector<std::int16_t>(frames, 100));
}

/// Runs each test on the silent system and on a real OpenAL device that renders to nothing, so that both keep the
/// same time.
class AudioSourceTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The variable has to be set before Open, because OpenAL Soft picks its backend when it
        // starts up.
        if (GetParam()) {
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            m_system = AudioSystem::Open();
            ASSERT_TRUE(m_system->HasDevice());
        } else {
            m_system = AudioSystem::Silent();
            EXPECT_FALSE(m_system->HasDevice());
        }
        m_system->Update(m_now);
    }

    void Advance(double seconds)
    {
        // In frames, as the game would.
        for (double left = seconds; left > 1e-9; left -= 1.0 / 60) {
            // The last step takes only what is left: 0.02 s becomes one step of 1/60 and one of
            // about 0.0033. The 1e-9 bound keeps a rounding residue from adding another step.
            m_now += std::min(left, 1.0 / 60);
            m_system->Update(m_now);
        }
    }

    std::unique_ptr<AudioSystem> m_system;
    // Starts away from zero, so that a time counted from 0 instead of from the current clock shows
    // up: Play(0.5) has to begin its sound at 50.5.
    double m_now = 50;
};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthAfterItsDelay)
{
    AudioSource source(*m_system);
    source.SetClip(Clip(1));
    EXPECT_FALSE(source.IsPlaying());
    source.Play(0.5);
    EXPECT_TRUE(source.IsPlaying()) << "a delayed clip counts as playing";
    Advance(0.4);
    EXPECT_DOUBLE_EQ(source.Time(), 0);
    Advance(0.6);
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    Advance(0.49);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.02);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0);

    source.SetPitch(2);
    source.Play();
    Advance(0.49);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.02);
    EXPECT_FALSE(source.IsPlaying()) << "twice the pitch, half the time";
}

TEST_P(AudioSourceTest, LoopsPausesAndSeeks)
{
    AudioSource source(*m_system);
    source.SetClip(Clip(1));
    source.SetLoop(true);
    source.Play();
    // Two full rounds of the one-second clip and 0.25 s of the third.
    Advance(2.25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Advance(3);
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);
    source.UnPause();
    Advance(0.25);
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);

    source.SetTime(0.9);
    source.SetLoop(false);
    Advance(0.05);
    EXPECT_NEAR(source.Time(), 0.95, 1e-6);
    source.SetTime(7);
    EXPECT_DOUBLE_EQ(source.Time(), 1.0) << "kept inside the clip";
    Advance(0.02);
    EXPECT_FALSE(source.IsPlaying());

    // A pause during the delay keeps the rest of the delay.
    source.Play(1);
    // Half of the one-second delay passes before the pause, and the 5 s spent paused do not count.
    // Of the 1.0 s after UnPause, 0.5 is the rest of the delay and 0.5 is sound.
    Advance(0.5);
    source.Pause();
    Advance(5);
    source.UnPause();
    Advance(0.49);
    EXPECT_DOUBLE_EQ(source.Time(), 0);
    Advance(0.51);
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
}

TEST_P(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn)
{
    AudioSource source(*m_system);
    source.SetClip(Clip(2));
    source.Play();
    source.PlayOneShot(Clip(0.5), 0.5f);
    source.PlayOneShot(Clip(0.5));
    m_system->PlayOneShot(Clip(1));
    // The source's own clip, its two one-shots and the system's one. At 0.51 s the two half-second
    // sounds have ended, and at 1.01 s the system's has too.
    EXPECT_EQ(m_system->PlayingCount(), 4);
    Advance(0.51);
    EXPECT_EQ(m_system->PlayingCount(), 2);
    Advance(0.5);
    EXPECT_EQ(m_system->PlayingCount(), 1);
    source.PlayOneShot(Clip(0.5));
    source.Stop();
    EXPECT_EQ(m_system->PlayingCount(), 0) << "Stop reaches the one-shots";
    m_system->PlayOneShot(nullptr);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(m_system->PlayingCount(), 0);
}

TEST_P(AudioSourceTest, AMixerRoutedSourceKeepsItsBlendOnTheAudioClock)
{
    std::string error;
    const auto mixer = Engine::AudioMixer::FromJson(
        nlohmann::json::parse(R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
                                  "snapshots": [{"name": "All"}, {"name": "None", "volumes": {"Music": 0}}]})"),
        error);
    ASSERT_TRUE(mixer) << error;
    AudioSource source(*m_system);
    source.SetOutput(mixer->FindGroup("Music"));
    source.SetClip(Clip(5));
    source.Play();
    // The test never updates the mixer itself, so its clock has to be moved by the audio system.
    // The blend must also start from that clock's 50; counted from 0, it would be over at the
    // first step.
    mixer->TransitionTo(*mixer->FindSnapshot("None"), 1);
    Advance(0.5);
    EXPECT_NEAR(mixer->Volume(*source.Output()), 0.5f, 1e-3);
    m_system->SetListenerVolume(0.25f);
    Advance(1);
    EXPECT_FLOAT_EQ(mixer->EffectiveVolume(*source.Output()), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "a silent group still plays";
}

TEST_P(AudioSourceTest, SourcesOutliveTheirSystemSilently)
{
    auto source = std::make_unique<AudioSource>(*m_system);
    source->SetClip(Clip(1));
    source->Play();
    // The source outlives the system here, so the calls below and the source's destructor must
    // manage without it.
    m_system.reset();
    source->Pause();
    source->UnPause();
    source->Stop();
    source.reset();
}

// The lambda puts the kind of system into each test's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Devices, AudioSourceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OpenAl" : "Silent"; });

} // namespace
