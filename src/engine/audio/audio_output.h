#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>

namespace Engine {

/// A sound device as the audio system drives it: voices that play clips, started, changed and stopped by number.
/// The system decides when a voice ends; the device only makes it heard.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// A voice playing `clip` from `offset` seconds; -1 when the device has no voice free.
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, double offset, float gain, float pitch,
                      bool loop) = 0;
    virtual void Change(int voice, float gain, float pitch, bool loop) = 0;
    virtual void Seek(int voice, double offset) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
};

/// The default sound device, or none when the machine has no sound card.
std::unique_ptr<AudioOutput> OpenDefaultAudioOutput();

} // namespace Engine
