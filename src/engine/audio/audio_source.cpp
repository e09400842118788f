/*
 * Holds one lasting voice for the source's own clip and a list of extra voices for its one-shots.
 * Setters write the clamped value into the voice, then have the shared mixing state pass it on to
 * the device. Volume, pitch, group, pause and stop reach the one-shots as well, while looping and
 * seeking concern the main clip alone.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixing.h"
#include "engine/audio/audio_system.h"

#include <algorithm>

namespace Engine {
namespace {

// The lower limit stays above zero so that a playing clip still moves towards its end: at 0.01 a
// one-second clip lasts 100 seconds.
constexpr float MIN_PITCH = 0.01f;
constexpr float MAX_PITCH = 8.0f;

} // namespace

AudioSource::AudioSource(AudioSystem& system) : m_mixing(system.Mixing()), m_voice(std::make_shared<AudioVoice>())
{
    // The mixing state holds the voice weakly, so this source decides how long it lives.
    m_mixing->Register(m_voice);
}

AudioSource::~AudioSource()
{
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip != m_voice->clip) {
        // Stops before the old clip is released, so the device is no longer playing it when its
        // last holder may go.
        m_mixing->Stop(*m_voice);
        m_voice->clip = std::move(clip);
    }
}

const std::shared_ptr<const AudioClip>& AudioSource::Clip() const
{
    return m_voice->clip;
}

void AudioSource::SetVolume(float volume)
{
    m_voice->volume = std::max(0.0f, volume);
    m_mixing->Refresh(*m_voice);
    for (const auto& shot : m_oneShots) {
        shot->volume = m_voice->volume;
        m_mixing->Refresh(*shot);
    }
}

float AudioSource::Volume() const
{
    return m_voice->volume;
}

void AudioSource::SetPitch(float pitch)
{
    m_voice->pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    m_mixing->Refresh(*m_voice);
    for (const auto& shot : m_oneShots) {
        shot->pitch = m_voice->pitch;
        m_mixing->Refresh(*shot);
    }
}

float AudioSource::Pitch() const
{
    return m_voice->pitch;
}

void AudioSource::SetLoop(bool loop)
{
    m_voice->loop = loop;
    m_mixing->Refresh(*m_voice);
}

bool AudioSource::Loop() const
{
    return m_voice->loop;
}

void AudioSource::SetOutput(const AudioMixerGroup* group)
{
    m_mixing->Route(*m_voice, group);
    for (const auto& shot : m_oneShots) {
        m_mixing->Route(*shot, group);
    }
}

const AudioMixerGroup* AudioSource::Output() const
{
    return m_voice->group;
}

void AudioSource::Play(double delay)
{
    // Restarts only the main voice; one-shots already sounding carry on.
    m_mixing->Start(*m_voice, delay);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    // Finished one-shots are dropped here, at the next call, so the list does not grow with every
    // shot played.
    std::erase_if(m_oneShots, [](const auto& shot) { return shot->state == AudioVoice::State::Stopped; });
    if (!clip) {
        return;
    }
    auto shot = std::make_shared<AudioVoice>();
    shot->clip = std::move(clip);
    shot->volume = m_voice->volume;
    shot->scale = std::max(0.0f, volumeScale);
    shot->pitch = m_voice->pitch;
    // Group and mixer are copied together, because the gain calculation uses the mixer whenever a
    // group is set.
    shot->group = m_voice->group;
    shot->mixer = m_voice->mixer;
    m_mixing->Register(shot);
    m_mixing->Start(*shot, 0);
    m_oneShots.push_back(std::move(shot));
}

void AudioSource::Stop()
{
    m_mixing->Stop(*m_voice);
    for (const auto& shot : m_oneShots) {
        m_mixing->Stop(*shot);
    }
    m_oneShots.clear();
}

void AudioSource::Pause()
{
    m_mixing->Pause(*m_voice);
    for (const auto& shot : m_oneShots) {
        m_mixing->Pause(*shot);
    }
}

void AudioSource::UnPause()
{
    m_mixing->Resume(*m_voice);
    for (const auto& shot : m_oneShots) {
        m_mixing->Resume(*shot);
    }
}

bool AudioSource::IsPlaying() const
{
    const auto playing = [](const AudioVoice& voice) {
        return voice.state == AudioVoice::State::Playing || voice.state == AudioVoice::State::Waiting;
    };
    // One-shots count too, so this can stay true after the main clip has ended.
    return playing(*m_voice) ||
           std::any_of(m_oneShots.begin(), m_oneShots.end(), [&](const auto& shot) { return playing(*shot); });
}

bool AudioSource::IsPaused() const
{
    return m_voice->state == AudioVoice::State::Paused;
}

double AudioSource::Time() const
{
    return m_voice->position;
}

void AudioSource::SetTime(double seconds)
{
    m_mixing->Seek(*m_voice, seconds);
}

} // namespace Engine
