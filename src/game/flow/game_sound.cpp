#include "game/flow/game_sound.h"

#include "core/facade/audio_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/world.h"
#include "services/audio/audio_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/math/random.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game::GameSound {
namespace {

// The sound list: each name the game plays, and its packaged sound, or "|" between the sounds it draws from.
const std::map<std::string, std::string, std::less<>>& SoundList()
{
    static const std::map<std::string, std::string, std::less<>> s_list = {
        {"positiveButton", "Sounds/PositiveButton"},
        {"negativeButton", "Sounds/NegativeButton"},
        {"neutralButton", "Sounds/NeutralButton"},
        {"colourButtonPress", "Sounds/ColourButton"},
        {"sketchDraw", "Sounds/PencilScribble"},
        {"sketchErase", "Sounds/Erase"},
        {"eraserSelect", "Sounds/EraserSelect"},
        {"fileTap", "Sounds/FileTap"},
        {"arrestSound", "Sounds/Arrest"},
        {"guiltySiren", "Sounds/Siren"},
        {"guiltyReact", "Sounds/GuiltyReact"},
        {"playerInnocent", "Sounds/Innocent"},
        {"playerReleased", "Sounds/Released"},
        {"folderOpen", "Sounds/FolderOpen"},
        {"folderClose", "Sounds/FolderClose"},
        {"speechBubble", "Sounds/SpeechBubble1|Sounds/SpeechBubble2|Sounds/SpeechBubble3|Sounds/SpeechBubble4"},
        {"thinkingSounds", "Sounds/Thinking1|Sounds/Thinking2|Sounds/Thinking3"},
        {"smellyFly", "Sounds/FlyBuzz"},
        {"coins", "Sounds/CoinTallyUp"},
        {"goodDecision", "Sounds/GoodDecision"},
        {"stamp", "Sounds/Stamp"},
        {"angryReactionMale", "Sounds/AngryMale"},
        {"angryReactionFemale", "Sounds/AngryFemale"},
        {"popupUpgrade", "Sounds/PopupUpgrade"},
        {"upgradeOfficeButton", "Sounds/UpgradeButton"},
        {"progressTallySound", "Sounds/ProgressTally"},
        {"dogBark", "Sounds/DogBark1|Sounds/DogBark2|Sounds/DogBark3"},
        {"talk", "Sounds/Talk"},
        {"swapCharSound", "Sounds/NeutralButton"},
        {"vipButton", "Sounds/PositiveButton"},
        {"fsCharSelect", "Sounds/PositiveButton"},
        {"hapticOnSound", "Sounds/NeutralButton"},
        {"hapticOffSound", "Sounds/NegativeButton"},
        {"gleamingSound", "Sounds/Gleam"},
    };
    return s_list;
}

bool s_effectsEnabled = true;

struct Channel {
    std::unique_ptr<Engine::AudioSource> source;
    std::string clip;
};

std::map<int, Channel>& Channels()
{
    // Kept to the end of the process: the sources must not outlive the sound system in static destruction.
    static auto* s_channels = new std::map<int, Channel>();
    return *s_channels;
}

// The sources go while the sound system is still there, and the next world plays with effects on.
const Engine::WorldReset s_reset([] {
    Channels().clear();
    s_effectsEnabled = true;
});

std::shared_ptr<const Engine::AudioClip> Find(std::string_view name)
{
    const auto found = SoundList().find(name);
    if (found == SoundList().end()) {
        return nullptr;
    }
    std::vector<std::string_view> variants;
    std::string_view rest = found->second;
    for (std::size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
        variants.push_back(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    variants.push_back(rest);
    const int pick = variants.size() > 1 ? Engine::Random::Range(0, static_cast<int>(variants.size())) : 0;
    return Engine::AudioClip::Load(variants[static_cast<std::size_t>(pick)]);
}

Engine::AudioSource* SourceOf(int channel)
{
    Engine::AudioSystem* system = Engine::Audio::GetSystem();
    if (system == nullptr) {
        return nullptr;
    }
    Channel& slot = Channels()[channel];
    if (!slot.source) {
        slot.source = std::make_unique<Engine::AudioSource>(*system);
        if (const auto& mixer = Engine::Audio::GetMixer()) {
            slot.source->SetOutput(mixer->FindGroup("SFX"));
        }
    }
    return slot.source.get();
}

} // namespace

void PlayOneShot(std::string_view clip, int channel)
{
    if (!GetEffectsEnabled()) {
        return;
    }
    if (auto sound = Find(clip)) {
        if (Engine::AudioSource* source = SourceOf(channel)) {
            source->PlayOneShot(std::move(sound));
        }
    }
}

void Play(std::string_view clip, int channel, bool loop, bool force)
{
    if (!GetEffectsEnabled()) {
        return;
    }
    Engine::AudioSource* source = SourceOf(channel);
    if (source == nullptr) {
        return;
    }
    Channel& slot = Channels()[channel];
    if (!force && slot.clip == clip && source->IsPlaying()) {
        return;
    }
    auto sound = Find(clip);
    if (!sound) {
        return;
    }
    source->SetClip(std::move(sound));
    source->SetLoop(loop);
    source->Play();
    slot.clip = std::string(clip);
}

void Stop(int channel)
{
    const auto found = Channels().find(channel);
    if (found != Channels().end() && found->second.source) {
        found->second.source->Stop();
        found->second.clip.clear();
    }
}

std::string Playing(int channel)
{
    const auto found = Channels().find(channel);
    if (found == Channels().end() || !found->second.source || !found->second.source->IsPlaying()) {
        return {};
    }
    return found->second.clip;
}

void SetEffectsEnabled(bool enabled)
{
    s_effectsEnabled = enabled;
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->SetSFXEnabled(enabled);
    }
    if (!enabled) {
        for (auto& [channel, slot] : Channels()) {
            if (slot.source) {
                slot.source->Stop();
            }
        }
    }
}

bool GetEffectsEnabled()
{
    ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio();
    return audio != nullptr ? audio->GetSFXEnabled() : s_effectsEnabled;
}

bool Has(std::string_view clip)
{
    return SoundList().contains(clip);
}

} // namespace Game::GameSound
