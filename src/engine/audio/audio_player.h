#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace Engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class AudioSystem;

/// The program's sound output and mixer, for the components that play through them. Either may be absent (in
/// logic tests): sound components are then silent.
namespace Audio {

void SetSystem(AudioSystem* system);
AudioSystem* GetSystem();
void SetMixer(std::shared_ptr<AudioMixer> mixer);
const std::shared_ptr<AudioMixer>& GetMixer();

} // namespace Audio

/// A sound source on an object, set up from data: a clip ("Sounds/Name"), volume, pitch, looping, a mixer group
/// ("Master/SFX"), and whether it starts on enable. Its handlers let buttons and keyframes play it.
class AudioPlayer : public Component {
public:
    static void Describe(Schema<AudioPlayer>& schema);
    AudioPlayer();
    ~AudioPlayer() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    /// The engine source, made on first use; null without a sound system.
    AudioSource* GetSource();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_playOnEnable = false;
    std::string m_output;
    std::unique_ptr<AudioSource> m_source;
};

} // namespace Engine

namespace Engine::Audio {

/// "AudioPlayer".
void RegisterTypes();

} // namespace Engine::Audio
