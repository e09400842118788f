#pragma once

#include "core/facade/audio_access.h"
#include "core/facade/umbrella.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "services/audio/audio_manager.h"
#include "services/ui/pop_up_base.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// The first live object of that name in any loaded scene, searched depth first; none when there is none.
inline Engine::GameObject* FindLiveObject(const std::string& name)
{
    std::function<Engine::GameObject*(Engine::GameObject&)> search = [&](Engine::GameObject& object) {
        if (object.GetName() == name && !object.IsDestroying()) {
            return &object;
        }
        for (const auto& child : object.GetChildren()) {
            if (Engine::GameObject* found = search(*child)) {
                return found;
            }
        }
        return static_cast<Engine::GameObject*>(nullptr);
    };
    std::vector<Engine::Scene*> scenes = Engine::Scenes::GetLoaded();
    scenes.push_back(&Engine::Scenes::GetPersistent());
    for (Engine::Scene* scene : scenes) {
        for (Engine::GameObject* root : scene->GetRoots()) {
            if (Engine::GameObject* found = search(*root)) {
                return found;
            }
        }
    }
    return nullptr;
}

/// One frame of a pop-up as the player sees and hears it.
struct PopUpFrame {
    bool shown = false;
    float alpha = 0;
    float panelScale = 0;
    /// Its own opening sound is playing, through a mixer group that is heard.
    bool openSound = false;
    /// The sound-effects channel plays the sound list's clip of that name, through a group that is heard.
    std::string channelClip;
    int popUpsOpen = 0;
};

/// Whether a source plays through a mixer group that the current snapshot lets be heard.
inline bool HeardThroughMixer(const Engine::AudioSource* source)
{
    return source != nullptr && source->IsPlaying() && source->Output() != nullptr &&
           source->Output()->Mixer().EffectiveVolume(*source->Output()) > 0;
}

/// The name, in the sound list, of what the sound-effects channel is heard playing; "" for nothing.
inline std::string ChannelClip()
{
    ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio();
    ZRAudio::AudioChannel* channel = audio != nullptr ? audio->GetChannel(ZRAudio::AudioManager::CHANNEL_SFX) : nullptr;
    const Engine::AudioSource* source = channel != nullptr ? channel->GetAudioSource() : nullptr;
    if (!HeardThroughMixer(source)) {
        return "";
    }
    for (const char* name : {"ButtonPositive", "ButtonNegative"}) {
        if (source->Clip() == audio->AudioSoundList().Get(name).audioClip) {
            return name;
        }
    }
    return "another clip";
}

inline PopUpFrame LookAtPopUp(const std::string& name)
{
    PopUpFrame frame;
    frame.popUpsOpen = ZRCore::UI::PopUpBase::NumPopupsActive();
    frame.channelClip = ChannelClip();
    Engine::GameObject* popUp = FindLiveObject(name);
    if (popUp == nullptr) {
        return frame;
    }
    frame.shown = true;
    if (auto* group = popUp->GetComponent<Engine::CanvasGroup>()) {
        frame.alpha = group->GetAlpha();
    }
    if (Engine::GameObject* panel = popUp->Find("Panel")) {
        frame.panelScale = panel->GetTransform().GetLocalScale().x;
    }
    if (auto* player = popUp->GetComponent<Engine::AudioPlayer>()) {
        frame.openSound = HeardThroughMixer(player->GetSource());
    }
    return frame;
}

/// The distinct values a run of frames went through, in order.
inline std::vector<float> Distinct(const std::vector<PopUpFrame>& frames, float PopUpFrame::*value)
{
    std::vector<float> seen;
    for (const PopUpFrame& frame : frames) {
        if (frame.shown && (seen.empty() || seen.back() != frame.*value)) {
            seen.push_back(frame.*value);
        }
    }
    return seen;
}

} // namespace Testing
