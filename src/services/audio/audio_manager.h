#pragma once

#include "engine/scene/component.h"
#include "engine/tasks/task.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
} // namespace Engine

namespace ZRAudio {

/// A clip and the volume it plays at.
struct AudioClipReference {
    std::shared_ptr<const Engine::AudioClip> audioClip;
    float volume = 1;
};

/// The game's clips by name ("ButtonPositive", "CoinWidgetTallyUp", ...), from a packaged list: an object of
/// name -> {"clip": "Sounds/X", "volume": v}, or a list of such objects for the clips that come in variants.
class AudioSoundList final {
public:
    static std::shared_ptr<const AudioSoundList> Load(const std::string& path);
    /// The list's file, read and parsed; none when it is missing. It touches nothing but the packaged file, so any
    /// thread may read a list ahead.
    static std::shared_ptr<const Engine::Json> Read(const std::string& path);
    /// The clips a list names, each once.
    static std::vector<std::string> ClipPaths(const Engine::Json& document);
    /// The list from what Read gave for the path.
    static std::shared_ptr<const AudioSoundList> FromDocument(const std::string& path,
                                                              const std::shared_ptr<const Engine::Json>& document);
    /// The clip of that name; an empty reference when the list has none.
    const AudioClipReference& Get(const std::string& name) const;
    const std::vector<AudioClipReference>& GetAll(const std::string& name) const;

private:
    std::map<std::string, std::vector<AudioClipReference>> m_clips;
};

/// One mixer group's player.
class AudioChannel final : public Engine::Component {
public:
    AudioChannel();
    ~AudioChannel() override;
    void Init(const Engine::AudioMixerGroup* group);
    void Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    void Stop();
    void SetLooping(bool looping);
    void Pause(float time);
    void Unpause(float time);
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    /// None without a sound system.
    Engine::AudioSource* GetAudioSource() const { return m_audioSource.get(); }
    const Engine::AudioMixerGroup* GetAudioMixerGroup() const { return m_audioMixerGroup; }
    /// Seconds into the clip.
    double GetPlaybackTime() const;
    void SeekTo(double seconds);
    void FadeVolume(float target, float time);

private:
    static Engine::Task EndCallback(Engine::Ref<AudioChannel> channel, double seconds, int serial);
    static Engine::Task Fade(Engine::Ref<AudioChannel> channel, float target, float time);
    static Engine::Task FadeLinear(Engine::Ref<AudioChannel> channel, float target, float time);

    float m_baseVolume = 1;
    std::unique_ptr<Engine::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    const Engine::AudioMixerGroup* m_audioMixerGroup = nullptr;
    bool m_channelPaused = false;
    Engine::TaskHandle m_pauseFn;
    Engine::TaskHandle m_endFn;
    /// Counts plays, so that the end wait of an interrupted clip knows it is stale.
    int m_playSerial = 0;
};

/// Plays the game's sound effects and music on one channel per mixer group and moves the mixer between its four
/// snapshots by the player's and the remote switches; a full-screen ad mutes everything.
class AudioManager final {
public:
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<Engine::AudioMixer> GetAudioMixer() = 0;
        virtual std::string GetAllSnapshot() = 0;
        virtual std::string GetNoneSnapshot() = 0;
        virtual std::string GetMusicSnapshot() = 0;
        virtual std::string GetSFXSnapshot() = 0;
        virtual std::shared_ptr<const AudioSoundList> GetAudioSoundList() = 0;
    };

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    void Initialise(IDelegate* del);
    void Play(const AudioClipReference& clip, int channel, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch);
    void PlaySFXFromLastPlaybackTime(const AudioClipReference& clip, int channel, std::uint64_t delay, bool force,
                                     bool looping, std::function<void()> callback, float pitch);
    void Stop(int channel);
    void SetLooping(int channel, bool looping);
    AudioChannel* GetChannel(int channel) const;
    double GetPlaybackTime(int channel) const;
    static double GetTrackLength(const AudioClipReference& clip);
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void PauseChannel(int channel, float time);
    void UnpauseChannel(int channel, float time);
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }

    /// The player's switch and the remote one (the settings view's Audio section, on without one).
    bool GetMusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    bool GetSFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    const AudioSoundList& GetAudioSoundList() const;
    /// The snapshot the mixer was last moved to; "" before the first move.
    const std::string& GetCurrentSnapshot() const { return m_currentSnapshot; }

private:
    void UpdateSnapshot();
    static bool RemoteSwitch(bool music);
    /// "player_interaction": a switch of the player toggled, with its new value 1 (on) or 0 (off).
    static void SendToggledEvent(const std::string& system, bool enabled);
    void MoveTo(const std::string& snapshot);
    void HandleAdStarted();
    void HandleAdEnded();
    void HandleAdShown(const std::string&) { HandleAdEnded(); }
    void HandleSplashCompleted(bool);
    bool InRange(int channel) const { return channel >= 0 && channel < GetChannelCount(); }

    IDelegate* m_delegate = nullptr;
    std::vector<Engine::Ref<AudioChannel>> m_channels;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    bool m_splashCompleted = false;
    std::string m_currentSnapshot;
    std::shared_ptr<const AudioSoundList> m_soundList;
};

/// The boot object's audio configuration: the mixer, its four snapshots by name and the sound list.
class AudioInterface final : public Engine::Component, public AudioManager::IDelegate {
public:
    static void Describe(Engine::Schema<AudioInterface>& schema);
    std::shared_ptr<Engine::AudioMixer> GetAudioMixer() override;
    std::string GetAllSnapshot() override { return m_allSnapshot; }
    std::string GetNoneSnapshot() override { return m_noneSnapshot; }
    std::string GetMusicSnapshot() override { return m_musicSnapshot; }
    std::string GetSFXSnapshot() override { return m_sfxSnapshot; }
    std::shared_ptr<const AudioSoundList> GetAudioSoundList() override;

private:
    /// Starts reading the sound list and decoding its clips, long before the audio manager asks for them.
    void OnCreate() override;

    struct SoundListAhead {
        std::shared_ptr<const AudioSoundList> list; // none when the list is missing or malformed
    };
    /// The list read ahead, and the path it was read from.
    std::future<SoundListAhead> m_soundListAhead;
    std::string m_soundListAheadPath;
    std::string m_audioMixer = "Audio/Mixer";
    std::string m_allSnapshot = "All";
    std::string m_noneSnapshot = "None";
    std::string m_musicSnapshot = "Music";
    std::string m_sfxSnapshot = "SFX";
    std::string m_audioSoundList = "Audio/SoundList";
};

} // namespace ZRAudio
