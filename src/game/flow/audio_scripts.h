#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"

#include <string_view>

namespace Game {

/// The sound board of the game's screens and characters: each handler, bound to a button or called by an animation
/// keyframe, plays one clip of the sound list once on the effects channel.
class AudioScript final : public Engine::Component {
public:
    static void Describe(Engine::Schema<AudioScript>& schema);

    void PlayHapticSound();
    void PlaySfxToggle();
    void AnimEvent_PlayGleamingButtonUpgrade();
    void AnimEvent_PlaySpeechBubbleSound();

private:
    template <const char* CLIP>
    void PlayClip();
};

/// On the progress pop-up: a tally sound shortly after each time it shows.
class PopUpProgressAudio final : public Engine::Component {
public:
    static constexpr double LERPWAIT = 0.5;

    static void Describe(Engine::Schema<PopUpProgressAudio>& /*schema*/) {}

private:
    void OnEnable() override;
    Engine::Task Tally();
};

/// Takes the audio toggle away while the remote settings switch the game's audio off.
class AudioAB final : public Engine::Component {
public:
    static void Describe(Engine::Schema<AudioAB>& schema);

private:
    void OnStart() override;

    Engine::Ref<Engine::GameObject> m_audioToggle;
};

/// A click for every press of an interface control, unless the control is tagged to stay quiet. Silent while the sound
/// list has no such click.
class AudioAutoButton final : public Engine::Component {
public:
    static constexpr std::string_view CLIP = "AutoButton";
    static constexpr std::string_view QUIET_TAG = "DontTriggerAutoButtonSound";

    static void Describe(Engine::Schema<AudioAutoButton>& /*schema*/) {}

private:
    void OnLateUpdate() override;
};

} // namespace Game
