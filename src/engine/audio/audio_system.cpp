/*
 * Tracks playback on a clock that advances only through Update, with the device merely following.
 * A voice goes from stopped to waiting or playing, may be paused from either, and returns to
 * stopped when its clip ends. Each update moves the clock, then the mixers, then the voices, and
 * finally sends the resulting gains to the device. Sources own their voices and are held weakly
 * here, while loose one-shots are owned by the shared state until they finish.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_mixing.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioMixing::Register(const std::shared_ptr<AudioVoice>& voice)
{
    std::erase_if(voices, [](const std::weak_ptr<AudioVoice>& held) { return held.expired(); });
    voices.push_back(voice);
}

void AudioMixing::Route(AudioVoice& voice, const AudioMixerGroup* group)
{
    voice.group = group;
    // Holding the mixer keeps the raw group pointer valid; both are set or cleared together, which
    // Gain relies on.
    voice.mixer = group ? group->Mixer().shared_from_this() : nullptr;
    if (voice.mixer) {
        AddMixer(voice.mixer);
    }
    Refresh(voice);
}

void AudioMixing::AddMixer(const std::shared_ptr<AudioMixer>& mixer)
{
    std::erase_if(mixers, [](const std::weak_ptr<AudioMixer>& held) { return held.expired(); });
    const bool known = std::any_of(mixers.begin(), mixers.end(),
                                   [&mixer](const std::weak_ptr<AudioMixer>& held) { return held.lock() == mixer; });
    if (!known) {
        mixers.push_back(mixer);
        // Brings a new mixer to the current time at once instead of at the next update.
        mixer->Update(now);
    }
}

void AudioMixing::Start(AudioVoice& voice, double delay)
{
    // Frees any device voice from an earlier start. Without a clip the voice then stays stopped.
    Stop(voice);
    if (!voice.clip) {
        return;
    }
    voice.position = 0;
    voice.startAt = now + std::max(0.0, delay);
    voice.state = AudioVoice::State::Waiting;
    // Without a delay the voice starts within this call; otherwise Advance starts it once the
    // clock reaches startAt.
    if (delay <= 0) {
        Begin(voice);
    }
}

void AudioMixing::Begin(AudioVoice& voice)
{
    voice.state = AudioVoice::State::Playing;
    if (output) {
        // May give -1 when the device has no free voice; the voice still counts as playing and its
        // position advances unheard.
        voice.output = output->Start(voice.clip, voice.position, Gain(voice), voice.pitch, voice.loop);
    }
}

void AudioMixing::Stop(AudioVoice& voice)
{
    if (voice.output >= 0 && output) {
        output->Stop(voice.output);
    }
    // The device may hand this number to another voice, so it must not be used again from here.
    voice.output = -1;
    voice.state = AudioVoice::State::Stopped;
    voice.position = 0;
}

void AudioMixing::Pause(AudioVoice& voice)
{
    if (voice.state != AudioVoice::State::Playing && voice.state != AudioVoice::State::Waiting) {
        return;
    }
    voice.pausedFrom = voice.state;
    if (voice.state == AudioVoice::State::Waiting) {
        // Paused at 8 with startAt 10, this stores 2; resumed at 20, it becomes 22, so the time
        // spent paused does not use up the delay.
        voice.startAt -= now; // the delay still to wait
    }
    voice.state = AudioVoice::State::Paused;
    if (voice.output >= 0 && output) {
        output->Pause(voice.output);
    }
}

void AudioMixing::Resume(AudioVoice& voice)
{
    if (voice.state != AudioVoice::State::Paused) {
        return;
    }
    voice.state = voice.pausedFrom;
    if (voice.state == AudioVoice::State::Waiting) {
        voice.startAt += now;
        if (voice.startAt <= now) {
            Begin(voice);
        }
    } else if (voice.output >= 0 && output) {
        output->Resume(voice.output);
    }
}

void AudioMixing::Seek(AudioVoice& voice, double seconds)
{
    const double length = voice.clip ? voice.clip->Length() : 0;
    // A voice without a clip has length 0 and so stays at 0. Seeking to the very end lets a
    // playing voice finish or wrap at the next update.
    voice.position = std::clamp(seconds, 0.0, length);
    if (voice.output >= 0 && output) {
        output->Seek(voice.output, voice.position);
    }
}

void AudioMixing::Refresh(AudioVoice& voice)
{
    if (voice.output >= 0 && output) {
        output->Change(voice.output, Gain(voice), voice.pitch, voice.loop);
    }
}

float AudioMixing::Gain(const AudioVoice& voice) const
{
    const float group = voice.group ? voice.mixer->EffectiveVolume(*voice.group) : 1.0f;
    // The factors multiply: volume 0.5, scale 1, group 0.5 and listener 0.8 give 0.2.
    return std::max(0.0f, voice.volume) * voice.scale * group * listener;
}

void AudioMixing::Advance(AudioVoice& voice, double elapsed)
{
    if (voice.state == AudioVoice::State::Waiting) {
        if (voice.startAt > now) {
            return;
        }
        // It began part of the way through this step.
        elapsed = now - voice.startAt;
        Begin(voice);
    } else if (voice.state != AudioVoice::State::Playing) {
        return;
    }
    const double length = voice.clip->Length();
    // Pitch scales speed, so 0.25 seconds at pitch 2 moves the clip by 0.5.
    voice.position += elapsed * voice.pitch;
    if (voice.position < length) {
        return;
    }
    if (voice.loop && length > 0) {
        // The remainder carries over, even across several rounds: position 2.5 in a clip of length
        // 1 becomes 0.5. An empty clip is stopped instead, since there is no length to divide by.
        voice.position = std::fmod(voice.position, length);
    } else {
        Stop(voice);
    }
}

void AudioMixing::Update(double time)
{
    // A time earlier than the clock counts as no time passing, and the clock never runs backwards.
    const double elapsed = std::max(0.0, time - now);
    now = std::max(now, time);
    // Mixers go first so that the gains sent below use this step's group volumes.
    for (const auto& held : mixers) {
        if (const auto mixer = held.lock()) {
            mixer->Update(now);
        }
    }
    std::erase_if(voices, [](const std::weak_ptr<AudioVoice>& held) { return held.expired(); });
    for (const auto& held : voices) {
        if (const auto voice = held.lock()) {
            Advance(*voice, elapsed);
            // Sent on every update because group and listener volumes can change without the voice
            // being touched.
            Refresh(*voice);
        }
    }
    for (const auto& voice : loose) {
        Advance(*voice, elapsed);
        Refresh(*voice);
    }
    // Removed after the loop, which must not have its vector changed while it runs.
    std::erase_if(loose,
                  [](const std::shared_ptr<AudioVoice>& voice) { return voice->state == AudioVoice::State::Stopped; });
}

std::unique_ptr<AudioSystem> AudioSystem::Open()
{
    auto mixing = std::make_shared<AudioMixing>();
    mixing->output = OpenDefaultAudioOutput();
    if (!mixing->output) {
        Log::Warning("no sound device: the game plays silently");
    }
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(mixing)));
}

std::unique_ptr<AudioSystem> AudioSystem::Silent()
{
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::make_shared<AudioMixing>()));
}

AudioSystem::~AudioSystem()
{
    for (const auto& held : m_mixing->voices) {
        // Sources can outlive the system and still hold these voices, so their device numbers are
        // cleared before the device goes.
        if (const auto voice = held.lock()) {
            voice->output = -1;
        }
    }
    for (const auto& voice : m_mixing->loose) {
        voice->output = -1;
    }
    m_mixing->output.reset();
}

bool AudioSystem::HasDevice() const
{
    return m_mixing->output != nullptr;
}

void AudioSystem::Update(double now)
{
    m_mixing->Update(now);
}

double AudioSystem::Now() const
{
    return m_mixing->now;
}

void AudioSystem::SetListenerVolume(float volume)
{
    m_mixing->listener = std::max(0.0f, volume);
}

float AudioSystem::ListenerVolume() const
{
    return m_mixing->listener;
}

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch)
{
    if (!clip) {
        return;
    }
    auto voice = std::make_shared<AudioVoice>();
    voice->clip = std::move(clip);
    voice->volume = volume;
    voice->pitch = std::clamp(pitch, 0.01f, 8.0f);
    // Started without Register, since the loose list below owns it and Update visits that list
    // separately. Its group stays null, so only its own volume and the listener's apply.
    m_mixing->Start(*voice, 0);
    m_mixing->loose.push_back(std::move(voice));
}

void AudioSystem::AddMixer(std::shared_ptr<AudioMixer> mixer)
{
    if (mixer) {
        m_mixing->AddMixer(mixer);
    }
}

int AudioSystem::PlayingCount() const
{
    int count = 0;
    const auto playing = [](const AudioVoice& voice) {
        return voice.state == AudioVoice::State::Playing || voice.state == AudioVoice::State::Waiting;
    };
    for (const auto& held : m_mixing->voices) {
        const auto voice = held.lock();
        // A voice that is gone or not playing adds 0, and a playing one adds 1.
        count += voice && playing(*voice);
    }
    for (const auto& voice : m_mixing->loose) {
        count += playing(*voice);
    }
    return count;
}

} // namespace Engine
