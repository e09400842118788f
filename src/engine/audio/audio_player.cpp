/*
 * Connects scene components to the audio engine through one program-wide system and mixer. A
 * component builds its source lazily, on the first request that needs one, and copies its clip,
 * volume, pitch, looping and group into it at that moment. From then on each call is forwarded to
 * that source, and without a system Play simply does nothing.
 */
#include "engine/audio/audio_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/field_readers.h"

#include <fmt/format.h>

namespace Engine {
namespace Audio {
namespace {

// Borrowed, not owned; GetSource reads it only while it has no source yet.
AudioSystem* s_system = nullptr;
std::shared_ptr<AudioMixer> s_mixer;

} // namespace

void SetSystem(AudioSystem* system)
{
    s_system = system;
}

AudioSystem* GetSystem()
{
    return s_system;
}

void SetMixer(std::shared_ptr<AudioMixer> mixer)
{
    s_mixer = std::move(mixer);
}

const std::shared_ptr<AudioMixer>& GetMixer()
{
    return s_mixer;
}

} // namespace Audio

void AudioPlayer::Describe(Schema<AudioPlayer>& schema)
{
    schema.Field("m_clip", &AudioPlayer::m_clip)
        .Field("m_volume", &AudioPlayer::m_volume)
        .Field("m_pitch", &AudioPlayer::m_pitch)
        .Field("m_loop", &AudioPlayer::m_loop)
        .Field("m_playOnEnable", &AudioPlayer::m_playOnEnable)
        .Field("m_output", &AudioPlayer::m_output)
        .Handler("Play", &AudioPlayer::Play)
        .Handler("Stop", &AudioPlayer::Stop);
}

// Defined here, where AudioSource is a complete type, because unique_ptr needs that to delete it
// and the header only declares it.
AudioPlayer::AudioPlayer() = default;
AudioPlayer::~AudioPlayer() = default;

AudioSource* AudioPlayer::GetSource()
{
    // With no system this returns null and keeps nothing, so a later call tries again once a
    // system is set.
    if (!m_source && Audio::GetSystem() != nullptr) {
        m_source = std::make_unique<AudioSource>(*Audio::GetSystem());
        if (!m_clip.empty()) {
            const auto clip = AudioClip::Load(m_clip);
            // The source is kept even without its clip: Play then starts nothing, and the warning
            // is not repeated for this component.
            if (!clip) {
                Log::Warning(fmt::format("{} has no sound {}", GetGameObject().GetPath(), m_clip));
            }
            m_source->SetClip(clip);
        }
        m_source->SetVolume(m_volume);
        m_source->SetPitch(m_pitch);
        m_source->SetLoop(m_loop);
        if (!m_output.empty() && Audio::GetMixer()) {
            m_source->SetOutput(Audio::GetMixer()->FindGroup(m_output));
        }
    }
    return m_source.get();
}

void AudioPlayer::Play()
{
    if (AudioSource* source = GetSource()) {
        source->Play();
    }
}

void AudioPlayer::Stop()
{
    // Tests the member instead of calling GetSource, so that stopping never creates a source.
    if (m_source) {
        m_source->Stop();
    }
}

void AudioPlayer::Pause()
{
    if (m_source) {
        m_source->Pause();
    }
}

void AudioPlayer::UnPause()
{
    if (m_source) {
        m_source->UnPause();
    }
}

bool AudioPlayer::IsPlaying() const
{
    return m_source && m_source->IsPlaying();
}

void AudioPlayer::OnEnable()
{
    if (m_playOnEnable) {
        Play();
    }
}

void AudioPlayer::OnDisable()
{
    Stop();
}

} // namespace Engine

namespace Engine::Audio {

void RegisterTypes()
{
    Types::Register<AudioPlayer>("AudioPlayer");
}

} // namespace Engine::Audio
