#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;
struct AudioMixing;
struct AudioVoice;

/// A player of one clip at a time, with its own volume, pitch and looping, routed to a mixer group; it can also
/// lay one-shots over its clip. Times are seconds of the clip at pitch 1.
class AudioSource final {
public:
    explicit AudioSource(AudioSystem& system);
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    /// Stops whatever it plays.
    ~AudioSource();

    /// Takes effect at the next Play; the clip playing now stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const;

    void SetVolume(float volume);
    float Volume() const;
    /// Speed and pitch together; kept between 0.01 and 8.
    void SetPitch(float pitch);
    float Pitch() const;
    void SetLoop(bool loop);
    bool Loop() const;
    /// None plays straight to the listener.
    void SetOutput(const AudioMixerGroup* group);
    const AudioMixerGroup* Output() const;

    /// Plays the clip from the start after `delay` seconds of the audio clock; playing counts from the call.
    void Play(double delay = 0);
    /// Plays a clip once over whatever this source plays, at this source's volume times `volumeScale`, through its
    /// group and at its pitch; Stop and Pause reach it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    /// Playing, or waiting out the delay of Play; not while paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Where the clip is, in seconds; 0 before it starts.
    double Time() const;
    /// Moves within the clip, kept inside its length.
    void SetTime(double seconds);

private:
    std::shared_ptr<AudioMixing> m_mixing;
    std::shared_ptr<AudioVoice> m_voice;
    std::vector<std::shared_ptr<AudioVoice>> m_oneShots;
};

} // namespace Engine
