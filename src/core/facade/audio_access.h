#pragma once

#include <cstdint>
#include <functional>

namespace ZRAudio {
class AudioChannel;
class AudioManager;
class AudioSoundList;
struct AudioClipReference;
} // namespace ZRAudio

namespace ZRCore {

/// The facade's audio section: sound effects and music on the mixer's channels, the sound list and the player's two
/// switches. Made in the second start-up phase, always with its audio manager.
class AudioAccess final {
public:
    using Clip = ZRAudio::AudioClipReference;

    explicit AudioAccess(ZRAudio::AudioManager& audioManager) : m_audioManager(audioManager) {}

    void PlaySFX(const Clip& clip, std::uint64_t delay, bool force, bool looping, std::function<void()> finished,
                 int channel, float pitch);
    /// The same as a sound effect: the channel decides what it is.
    void PlayMusic(const Clip& clip, std::uint64_t delay, bool force, bool looping, std::function<void()> finished,
                   int channel, float pitch);
    void PlayOneShotSFX(const Clip& clip, float volume, int channel, float pitch);
    void PlaySFXFromLastPlaybackTime(const Clip& clip, int channel, std::uint64_t delay, bool force, bool looping,
                                     std::function<void()> finished, float pitch);
    void SetChannelVolume(int channel, float volume);
    /// `time` in seconds.
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void Stop(int channel);
    ZRAudio::AudioChannel* GetChannel(int channel);
    /// Seconds.
    float GetTrackLength(const Clip& clip);
    float GetPlaybackTime(int channel);
    const ZRAudio::AudioSoundList& AudioSoundList();
    bool GetSFXEnabled();
    void SetSFXEnabled(bool enabled);
    bool GetMusicEnabled();
    void SetMusicEnabled(bool enabled);
    ZRAudio::AudioManager& GetManager() const { return m_audioManager; }

private:
    ZRAudio::AudioManager& m_audioManager;
};

} // namespace ZRCore
