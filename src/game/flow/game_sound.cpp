/*
 * Turns a clip name into a sound by looking it up in the sound list and playing it on the audio
 * source of a numbered channel. Both play functions check the effects switch first, then get the
 * source, then find the clip, and return quietly when one of these steps yields nothing. Sources
 * are made on a channel's first use and live in one table until the world resets. The audio
 * service supplies the list and the switch while it exists; a packaged list and a local flag stand
 * in otherwise.
 */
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

constexpr const char* SOUND_LIST = "Audio/SoundList";

/// The audio service's sound list, which names every clip the game plays; before the service exists (code-built
/// scenes), the same packaged list read here.
const ZRAudio::AudioSoundList* SoundList()
{
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        return &audio->AudioSoundList();
    }
    // Loaded once, on the first call made without the service; the static owner keeps the returned
    // raw pointer valid.
    static const std::shared_ptr<const ZRAudio::AudioSoundList> s_packaged = ZRAudio::AudioSoundList::Load(SOUND_LIST);
    return s_packaged.get();
}

bool s_effectsEnabled = true;

struct Channel {
    std::unique_ptr<Engine::AudioSource> source;
    // The name last started by Play, not by PlayOneShot. It stays set after a sound ends by
    // itself, so it only counts together with IsPlaying.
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

/// The clip of that name, one of its variants drawn at random; none when the list has no such clip.
ZRAudio::AudioClipReference Find(std::string_view name)
{
    const ZRAudio::AudioSoundList* list = SoundList();
    if (list == nullptr) {
        return {};
    }
    const std::vector<ZRAudio::AudioClipReference>& variants = list->GetAll(std::string(name));
    if (variants.empty()) {
        return {};
    }
    // Three variants give Range(0, 3), and the pick must be 0, 1 or 2 to stay a valid index. A
    // single variant skips the draw.
    const int pick = variants.size() > 1 ? Engine::Random::Range(0, static_cast<int>(variants.size())) : 0;
    return variants[static_cast<std::size_t>(pick)];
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
        // Routing happens only when the source is made; a mixer that appears later does not
        // reroute existing channels.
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
    Engine::AudioSource* source = SourceOf(channel);
    if (source == nullptr) {
        return;
    }
    const ZRAudio::AudioClipReference sound = Find(clip);
    if (sound.audioClip) {
        source->PlayOneShot(sound.audioClip, sound.volume);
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
    // Lets a caller repeat the request without restarting the sound: a second Play("sketchDraw",
    // 3, true) returns here while the first still runs. The new loop flag is then ignored too.
    if (!force && slot.clip == clip && source->IsPlaying()) {
        return;
    }
    const ZRAudio::AudioClipReference sound = Find(clip);
    // An unknown name leaves whatever the channel is playing untouched.
    if (!sound.audioClip) {
        return;
    }
    source->SetClip(sound.audioClip);
    source->SetVolume(sound.volume);
    source->SetLoop(loop);
    source->Play();
    // Stores the requested name, not the variant drawn, so the repeat check works whichever
    // variant is playing.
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
    // Switching back on restarts nothing; a stopped loop needs a new Play.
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
    // Independent of the effects switch and of any sound device.
    const ZRAudio::AudioSoundList* list = SoundList();
    return list != nullptr && !list->GetAll(std::string(clip)).empty();
}

} // namespace Game::GameSound
