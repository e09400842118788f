#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"

#include <memory>
#include <vector>

namespace Engine {

/// One clip being played, by a source or as a loose one-shot.
struct AudioVoice {
    enum class State { Stopped, Waiting, Playing, Paused };

    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixer> mixer; // keeps `group` alive
    const AudioMixerGroup* group = nullptr;
    float volume = 1;
    float scale = 1; // of a one-shot, against its source's volume
    float pitch = 1;
    bool loop = false;
    State state = State::Stopped;
    State pausedFrom = State::Stopped;
    double position = 0; // seconds into the clip
    double startAt = 0;  // on the audio clock, while waiting
    int output = -1;     // the device's voice, if it has one
};

/// The audio system's state, shared with its sources.
struct AudioMixing {
    std::unique_ptr<AudioOutput> output;
    double now = 0;
    float listener = 1;
    std::vector<std::weak_ptr<AudioVoice>> voices;
    std::vector<std::shared_ptr<AudioVoice>> loose;
    std::vector<std::weak_ptr<AudioMixer>> mixers;

    void Register(const std::shared_ptr<AudioVoice>& voice);
    void Route(AudioVoice& voice, const AudioMixerGroup* group);
    void AddMixer(const std::shared_ptr<AudioMixer>& mixer);

    void Start(AudioVoice& voice, double delay);
    void Stop(AudioVoice& voice);
    void Pause(AudioVoice& voice);
    void Resume(AudioVoice& voice);
    void Seek(AudioVoice& voice, double seconds);
    /// Passes volume, pitch and looping on to the device.
    void Refresh(AudioVoice& voice);

    void Update(double time);

private:
    void Begin(AudioVoice& voice);
    void Advance(AudioVoice& voice, double elapsed);
    float Gain(const AudioVoice& voice) const;
};

} // namespace Engine
