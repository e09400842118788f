/*
 * Plays, pauses and stops clips on numbered channels and reads back the callbacks, source state or
 * mixer snapshot that result. The fixture installs a silent sound system, then initialises the
 * manager with a delegate that supplies the mixer, the sound list and the snapshot names. Playback
 * moves on through Step, which runs a frame and then updates the sound system to the same clock.
 * The snapshot test works through static events and settings instead, so its steps build on one
 * another and their order matters.
 */
#include "core/events/core_events.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "monetisation/ads/ad_events.h"
#include "services/audio/audio_manager.h"
#include "services/services_fixture.h"
#include "support/fixed_settings.h"

namespace ZRAudio {
namespace {

// The four snapshot names differ, so a test can tell from the current snapshot which getter the
// manager used. The mixer is a public member so that its groups can be compared with the manager's
// channels.
class Delegate final : public AudioManager::IDelegate {
public:
    std::shared_ptr<Engine::AudioMixer> GetAudioMixer() override { return mixer; }
    std::string GetAllSnapshot() override { return "All"; }
    std::string GetNoneSnapshot() override { return "None"; }
    std::string GetMusicSnapshot() override { return "Music"; }
    std::string GetSFXSnapshot() override { return "SFX"; }
    std::shared_ptr<const AudioSoundList> GetAudioSoundList() override
    {
        return AudioSoundList::Load("Audio/SoundList");
    }
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Load("Audio/Mixer");
};

/// A silent sound system, so that sources play and keep time without a device.
class AudioTest : public Testing::ServicesTest {
protected:
    void SetUp() override
    {
        m_system = Engine::AudioSystem::Silent();
        // The global holds a raw pointer while m_system keeps ownership. TearDown clears it before
        // the fixture's members are destroyed, so it never dangles between tests.
        Engine::Audio::SetSystem(m_system.get());
        m_audio.Initialise(&m_delegate);
    }
    void TearDown() override { Engine::Audio::SetSystem(nullptr); }

    static AudioClipReference Clip(double seconds)
    {
        // The sample count is the duration times 44100, so Clip(0.5) has 22050 samples. A fraction
        // of a sample is cut off.
        return {std::make_shared<Engine::AudioClip>(
                    "tone", 1, 44100, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 1000)),
                1};
    }
    void Step(double seconds)
    {
        // The frame count is truncated: Step(0.5) runs 30 frames, and anything shorter than 1/60 s
        // runs none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1.0 / 60);
            m_system->Update(Engine::Time::GetRealtimeSinceStartup());
        }
    }

    std::unique_ptr<Engine::AudioSystem> m_system;
    Delegate m_delegate;
    AudioManager m_audio;
};

TEST_F(AudioTest, OneChannelPerMixerGroupAndThePackagedClipsAreFound)
{
    EXPECT_EQ(m_audio.GetChannelCount(), static_cast<int>(m_delegate.mixer->Groups().size()));
    EXPECT_EQ(m_audio.GetChannel(AudioManager::CHANNEL_SFX)->GetAudioMixerGroup()->Name(), "SFX");
    for (const char* clip : {"ButtonPositive", "ButtonNegative", "CoinWidgetTallyUp", "MusicMain"}) {
        EXPECT_TRUE(m_audio.GetAudioSoundList().Get(clip).audioClip) << clip;
    }
    EXPECT_EQ(m_audio.GetAudioSoundList().GetAll("dogBark").size(), 3u);
}

TEST_F(AudioTest, AnInterruptedClipNeverFiresTheNextClipsCallback)
{
    std::vector<std::string> ended;
    m_audio.Play(
        Clip(1.0), AudioManager::CHANNEL_SFX, 0, true, false, [&] { ended.push_back("first"); }, 1);
    Step(0.5);
    // The fourth argument is false here and true in the other two calls. With false, a clip asked
    // for while the channel is busy is dropped and its callback never runs.
    m_audio.Play(
        Clip(1.0), AudioManager::CHANNEL_SFX, 0, false, false, [&] { ended.push_back("dropped"); }, 1);
    m_audio.Play(
        Clip(1.0), AudioManager::CHANNEL_SFX, 0, true, false, [&] { ended.push_back("second"); }, 1);
    // The first clip would have ended at 1.0 s, but it was replaced at 0.5 s by one that ends at
    // 1.5 s. This step reaches 1.2 s, past the first end and before the second. The next one
    // reaches 1.7 s, when just the second callback may have run.
    Step(0.7);
    EXPECT_TRUE(ended.empty()) << "the first clip's wait must not call the second one's callback";
    Step(0.5);
    EXPECT_EQ(ended, std::vector<std::string>{"second"});
}

TEST_F(AudioTest, EveryPauseAndUnpausePairEndsAudible)
{
    AudioChannel* channel = m_audio.GetChannel(AudioManager::CHANNEL_MUSIC);
    // Zero and half a second are paired in all four orders. Step(1) outlasts either time, so the
    // checks see the settled state and not one on the way.
    struct Case {
        float pause;
        float unpause;
    } cases[] = {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        // A round takes two seconds, so a 60 second clip cannot run out before the checks.
        m_audio.Play(Clip(60), AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1);
        m_audio.PauseChannel(AudioManager::CHANNEL_MUSIC, c.pause);
        Step(1);
        EXPECT_TRUE(channel->GetChannelPaused());
        m_audio.UnpauseChannel(AudioManager::CHANNEL_MUSIC, c.unpause);
        Step(1);
        Engine::AudioSource* source = channel->GetAudioSource();
        EXPECT_TRUE(source->IsPlaying() && !source->IsPaused()) << c.pause << " then " << c.unpause;
        // A source can be playing and still be silent, so the volume is compared too: a fade left
        // unfinished would show here.
        EXPECT_FLOAT_EQ(source->Volume(), channel->GetVolume()) << c.pause << " then " << c.unpause;
    }
}

TEST_F(AudioTest, AMissingChannelIsCheckedAndTheOneShotChannelSkipsTheMixer)
{
    m_audio.Stop(42);
    EXPECT_TRUE(Logged("Channel index out of range, no channel will stop"));
    // Indices on both sides of the range are tried, 42 and -7. These calls just have to return;
    // the log line is checked for Stop alone.
    m_audio.PauseChannel(42, 1);
    m_audio.UnpauseChannel(-7, 1);
    m_audio.SetChannelVolumeInTime(42, 0, 1);
    EXPECT_EQ(m_audio.GetChannel(42), nullptr);
    const int before = m_system->PlayingCount();
    m_audio.Play(Clip(1), AudioManager::CHANNEL_ONESHOT, 0, true, false, {}, 1);
    EXPECT_EQ(m_system->PlayingCount(), before + 1);
}

TEST_F(AudioTest, TheSwitchesAndAdsPickTheSnapshot)
{
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "") << "the mixer stays put until the splash has completed";
    ZRCore::Events::CoreEvents::SendOnSplashScreenCompleted(true);
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "All");
    m_audio.SetMusicEnabled(false);
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "SFX");
    // The remote switches are the settings view's Audio section, read whenever the snapshot is picked.
    Testing::FixedSettingsSection settings;
    // The first value switches music off and the second leaves SFX on, as the expectations below
    // show.
    settings.Set([](ZRGameSettings::GameSettings& view) {
        view.Audio = std::make_shared<ZRGameSettings::Audio>(ZRGameSettings::Audio{false, true});
    });
    // The local switch is on again but the remote one is off. Both have to be on for music to
    // count as enabled, so the snapshot stays at SFX.
    m_audio.SetMusicEnabled(true);
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "SFX") << "remote off counts as off";
    EXPECT_FALSE(m_audio.GetMusicEnabled());
    m_audio.SetSFXEnabled(false);
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "None");
    settings.Set([](ZRGameSettings::GameSettings&) {}); // no Audio section: both on
    // Both local switches are on from here, as music was switched on above. The None that follows
    // therefore comes from the ad alone, and the shown event brings All back.
    m_audio.SetSFXEnabled(true);
    ZRAds::Ads::AdEvents::SendAdStartedShowEvent();
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "None");
    ZRAds::Ads::AdEvents::SendAdShownEvent("level_end");
    EXPECT_EQ(m_audio.GetCurrentSnapshot(), "All");
}

} // namespace
} // namespace ZRAudio
