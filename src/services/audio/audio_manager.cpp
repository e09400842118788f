/*
 * Loads named clips from a JSON list and plays them on channels, one for each mixer group, while
 * the mixer's snapshot decides whether music and effects are heard. AudioInterface starts building
 * the list on a thread of its own; AudioManager::Initialise later takes that list, creates the
 * channels and reads the saved switches. A play call picks a channel by index and falls back to
 * the audio system when there is none. Each channel owns one source and runs its end callback and
 * fades as tasks, which hold the channel by Ref because it can go away while they wait. The
 * switches, the splash event and the ad events meet in MoveTo, which changes the snapshot.
 */
#include "services/audio/audio_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/files/resources.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_events.h"
#include "settings/game_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZRAudio {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using Bucket = ZRCore::SaveData::BucketAudio;

namespace {

// The tolerance grows with the larger value, with a tiny floor near zero. 1 and 1.0000005 count as
// equal, since they differ by less than 0.000001, but 0.001 and 0 do not. Compared with 0, a fade
// time is therefore zero in practice or it is a real fade.
bool Approximately(float a, float b)
{
    return std::abs(a - b) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
}

} // namespace

std::shared_ptr<const AudioSoundList> AudioSoundList::Load(const std::string& path)
{
    return FromDocument(path, Read(path));
}

std::shared_ptr<const Engine::Json> AudioSoundList::Read(const std::string& path)
{
    const std::optional<std::string> text = Engine::Resources::ReadText(path, {".json"});
    // Exceptions are switched off for the parse, so malformed text gives a discarded value instead
    // of throwing. That value is not an object, which is how FromDocument tells a broken file from
    // a missing one, where the pointer is null.
    return text ? std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text, nullptr, false)) : nullptr;
}

std::vector<std::string> AudioSoundList::ClipPaths(const Engine::Json& document)
{
    std::vector<std::string> paths;
    if (!document.is_object()) {
        return paths;
    }
    for (const auto& [name, entry] : document.items()) {
        // A single entry is wrapped in a one-element array so that both forms of the list run
        // through the same loop.
        for (const nlohmann::json& item : entry.is_array() ? entry : nlohmann::json::array({entry})) {
            // The order of the tests matters: on a const JSON value, operator[] may be used only
            // for a key that exists.
            if (item.is_object() && item.contains("clip") && item["clip"].is_string()) {
                paths.push_back(item["clip"].get<std::string>());
            }
        }
    }
    // std::unique drops only neighbouring duplicates, so the sort has to come first: B, A, B
    // becomes A, B, B and then A, B.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// The result is never null. A missing or malformed document logs a warning and gives an empty
// list, whose lookups return empty references that the play calls ignore.
std::shared_ptr<const AudioSoundList> AudioSoundList::FromDocument(const std::string& path,
                                                                   const std::shared_ptr<const Engine::Json>& document)
{
    auto list = std::make_shared<AudioSoundList>();
    if (!document) {
        Debugger::Warning("The sound list " + path + " is missing", Systems::AUDIO);
        return list;
    }
    const nlohmann::json& json = *document;
    if (!json.is_object()) {
        Debugger::Warning("The sound list " + path + " is not a JSON object", Systems::AUDIO);
        return list;
    }
    // Every clip is decoded up front, side by side, and held until the list holds it.
    const std::vector<std::shared_ptr<const Engine::AudioClip>> decoded = Engine::AudioClip::LoadAll(ClipPaths(json));
    const auto read = [](const nlohmann::json& entry) {
        AudioClipReference reference;
        // An entry that is not an object still yields a reference, with no clip and volume 1, so
        // the variants after it keep their positions in the list.
        if (entry.is_object()) {
            if (const std::string clip = entry.value("clip", ""); !clip.empty()) {
                reference.audioClip = Engine::AudioClip::Load(clip);
            }
            reference.volume = entry.value("volume", 1.0f);
        }
        return reference;
    };
    for (const auto& [name, entry] : json.items()) {
        // The name is entered before its clips are read, so an empty array leaves a name with no
        // clips. Get has to check for that before it takes the front element.
        std::vector<AudioClipReference>& clips = list->m_clips[name];
        if (entry.is_array()) {
            for (const nlohmann::json& item : entry) {
                clips.push_back(read(item));
            }
        } else {
            clips.push_back(read(entry));
        }
    }
    return list;
}

// For a name with variants this is the first one; GetAll gives the whole set. The returned
// reference points into the list, or into a static empty value, so it must not outlive the list.
const AudioClipReference& AudioSoundList::Get(const std::string& name) const
{
    static const AudioClipReference NONE;
    const auto found = m_clips.find(name);
    return found != m_clips.end() && !found->second.empty() ? found->second.front() : NONE;
}

const std::vector<AudioClipReference>& AudioSoundList::GetAll(const std::string& name) const
{
    static const std::vector<AudioClipReference> NONE;
    const auto found = m_clips.find(name);
    return found != m_clips.end() ? found->second : NONE;
}

// Both are defined here because the header only forward-declares AudioSource, and the unique_ptr
// needs the complete type to destroy it.
AudioChannel::AudioChannel() = default;
AudioChannel::~AudioChannel() = default;

// Without an audio system the channel stays without a source, and the other methods test for that.
// The group is kept as a raw pointer, so its mixer must outlive the channel's use of it.
void AudioChannel::Init(const Engine::AudioMixerGroup* group)
{
    m_audioMixerGroup = group;
    if (Engine::AudioSystem* system = Engine::Audio::GetSystem()) {
        m_audioSource = std::make_unique<Engine::AudioSource>(*system);
        m_audioSource->SetOutput(group);
    }
}

void AudioChannel::Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch)
{
    if (!clip.audioClip) {
        return;
    }
    if (m_audioSource && m_audioSource->IsPlaying() && !force) {
        return; // the sound in progress is not interrupted
    }
    // The new serial makes any earlier end wait stale, and the old callback is replaced without
    // being run: an interrupted sound does not report its end.
    ++m_playSerial;
    StopTask(m_endFn);
    m_callback = std::move(callback);
    if (m_audioSource) {
        m_audioSource->SetClip(clip.audioClip);
        m_audioSource->SetPitch(pitch);
        // With a clip volume of 0.5 and a base volume of 0.8 the source plays at 0.4. SetVolume
        // merely stores the base, so a change to it is heard from the next Play or Unpause.
        m_audioSource->SetVolume(clip.volume * m_baseVolume);
        m_audioSource->SetLoop(looping);
        // The delay is divided as a floating-point number, so fractions survive: 22050 becomes
        // 0.5.
        m_audioSource->Play(static_cast<double>(delay) / 44100.0);
    }
    // The wait is timed from the clip's length and not from the source, so the callback also comes
    // when there is no audio system.
    m_endFn = StartTask(EndCallback(Engine::Ref<AudioChannel>(this), clip.audioClip->Length(), m_playSerial));
}

Engine::Task AudioChannel::EndCallback(Engine::Ref<AudioChannel> channel, double seconds, int serial)
{
    co_await Engine::WaitSeconds(seconds);
    // A later play has taken the channel: this clip's callback is not the new one's.
    if (channel && channel->m_playSerial == serial && channel->m_callback) {
        // The callback is moved out and the member cleared before the call, because the callback
        // may itself call Play on this channel and store a new one. Clearing afterwards would wipe
        // that new callback.
        std::function<void()> callback = std::move(channel->m_callback);
        channel->m_callback = nullptr;
        callback();
    }
}

// The serial, the end wait and the stored callback are left alone, so a sound started by Play
// still reports its end when a one-shot is laid over it.
void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch)
{
    if (!clip.audioClip || !m_audioSource) {
        return;
    }
    m_audioSource->PlayOneShot(clip.audioClip, clip.volume * volume);
    m_audioSource->SetPitch(pitch);
}

// Raising the serial and stopping the end wait means the callback of a stopped sound does not run.
void AudioChannel::Stop()
{
    ++m_playSerial;
    StopTask(m_endFn);
    if (m_audioSource) {
        m_audioSource->Stop();
    }
}

void AudioChannel::SetLooping(bool looping)
{
    if (m_audioSource) {
        m_audioSource->SetLoop(looping);
    }
}

double AudioChannel::GetPlaybackTime() const
{
    return m_audioSource ? m_audioSource->Time() : 0.0;
}

void AudioChannel::SeekTo(double seconds)
{
    if (m_audioSource) {
        m_audioSource->SetTime(seconds);
    }
}

// With a time of 0 the source pauses at once and keeps its volume. Otherwise it fades to 0 first
// and Fade pauses it on arrival. The paused flag is set straight away in both cases, even while
// the fade is still audible.
void AudioChannel::Pause(float time)
{
    m_channelPaused = true;
    StopTask(m_pauseFn);
    if (!m_audioSource) {
        return;
    }
    if (Approximately(time, 0)) {
        m_audioSource->Pause();
    } else {
        m_pauseFn = StartTask(Fade(Engine::Ref<AudioChannel>(this), 0, time));
    }
}

void AudioChannel::Unpause(float time)
{
    m_channelPaused = false;
    // A pause fade may still be running. Left alone, it would go on pulling the volume to 0 and
    // then pause the source again.
    StopTask(m_pauseFn);
    if (!m_audioSource) {
        return;
    }
    // Whichever way the channel was paused, it comes back audible.
    if (m_audioSource->IsPaused()) {
        m_audioSource->UnPause();
    }
    if (Approximately(time, 0)) {
        m_audioSource->SetVolume(m_baseVolume);
    } else {
        m_pauseFn = StartTask(Fade(Engine::Ref<AudioChannel>(this), m_baseVolume, time));
    }
}

// Shares its task handle with Pause and Unpause, so the latest request replaces whichever fade is
// running. Unlike a pause, a fade to 0 here leaves the source playing silently and the paused flag
// unchanged.
void AudioChannel::FadeVolume(float target, float time)
{
    StopTask(m_pauseFn);
    if (!m_audioSource) {
        return;
    }
    if (time <= 0) {
        m_audioSource->SetVolume(target);
    } else {
        m_pauseFn = StartTask(FadeLinear(Engine::Ref<AudioChannel>(this), target, time));
    }
}

Engine::Task AudioChannel::Fade(Engine::Ref<AudioChannel> channel, float target, float time)
{
    if (!channel || !channel->m_audioSource) {
        co_return;
    }
    // This reference is valid only while the channel lives, which is why the loop tests the
    // channel again after each wait before touching the source.
    Engine::AudioSource& source = *channel->m_audioSource;
    const float start = source.Volume();
    if (start <= 0 && target > 0 && source.IsPaused()) {
        source.UnPause();
    }
    while (channel) {
        const float volume = source.Volume();
        if (Approximately(volume, target)) {
            source.SetVolume(target);
            if (target <= 0) {
                source.Pause();
            }
            co_return;
        }
        // The step is a share of the whole distance, so the fade takes about the given time at any
        // frame rate. From 1 to 0 in 0.5 seconds, a frame of 0.1 seconds moves 1 * 0.1 / 0.5 =
        // 0.2, which makes five steps. The min and max below stop the last step from overshooting,
        // so the target is met and the loop ends.
        const float step = std::abs(target - start) * Engine::Time::GetDeltaTime() / time;
        source.SetVolume(volume < target ? std::min(target, volume + step) : std::max(target, volume - step));
        co_await Engine::NextFrame();
    }
}

Engine::Task AudioChannel::FadeLinear(Engine::Ref<AudioChannel> channel, float target, float time)
{
    if (!channel || !channel->m_audioSource) {
        co_return;
    }
    const float start = channel->m_audioSource->Volume();
    float timer = 0;
    while (timer < time) {
        co_await Engine::NextFrame();
        if (!channel) {
            co_return;
        }
        timer += Engine::Time::GetDeltaTime();
        // The clamp covers a last frame that runs past the end: 2.1 of 2 seconds counts as 1, not
        // 1.05.
        channel->m_audioSource->SetVolume(start + std::clamp(timer / time, 0.0f, 1.0f) * (target - start));
    }
    channel->m_audioSource->SetVolume(target);
}

AudioManager::AudioManager() = default;

// The event handlers are bound to this object, so they are removed before it goes. The channel
// objects were marked DontDestroyOnLoad, so the manager destroys them itself, skipping those whose
// object has already gone.
AudioManager::~AudioManager()
{
    using ZRAds::Ads::AdEvents;
    AdEvents::AdStartedShow.Unsubscribe(this, &AudioManager::HandleAdStarted);
    AdEvents::AdShown.Unsubscribe(this, &AudioManager::HandleAdShown);
    AdEvents::AdFailedShow.Unsubscribe(this, &AudioManager::HandleAdEnded);
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &AudioManager::HandleSplashCompleted);
    for (const Engine::Ref<AudioChannel>& channel : m_channels) {
        if (channel) {
            Engine::GameObject::Destroy(&channel->GetGameObject());
        }
    }
}

// The delegate is kept as a raw pointer and asked again at each snapshot change, so it must
// outlive the manager's use of it. The events are subscribed to before the null test; without a
// delegate their handlers run but move nothing.
void AudioManager::Initialise(IDelegate* del)
{
    using ZRAds::Ads::AdEvents;
    m_delegate = del;
    AdEvents::AdStartedShow.Subscribe(this, &AudioManager::HandleAdStarted);
    AdEvents::AdShown.Subscribe(this, &AudioManager::HandleAdShown);
    AdEvents::AdFailedShow.Subscribe(this, &AudioManager::HandleAdEnded);
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Subscribe(this, &AudioManager::HandleSplashCompleted);
    if (m_delegate == nullptr) {
        return;
    }
    m_soundList = m_delegate->GetAudioSoundList();
    if (const std::shared_ptr<Engine::AudioMixer> mixer = m_delegate->GetAudioMixer()) {
        // The order of the groups becomes the channel index, so it has to agree with
        // CHANNEL_MASTER, CHANNEL_MUSIC and CHANNEL_SFX, which are 0, 1 and 2. A group named Music
        // at index 1 gets the object "Music Channel (1)".
        const std::vector<const Engine::AudioMixerGroup*> groups = mixer->FindMatchingGroups("");
        for (std::size_t i = 0; i < groups.size(); ++i) {
            Engine::GameObject* object =
                Engine::GameObject::Create(fmt::format("{} Channel ({})", groups[i]->Name(), i));
            object->DontDestroyOnLoad();
            AudioChannel* channel = object->AddComponent<AudioChannel>();
            channel->Init(groups[i]);
            m_channels.emplace_back(channel);
        }
    }
    // The saved switches must be read before the snapshot is chosen below. Without a core section
    // both stay on, as the header sets them.
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        m_musicEnabled = core->GetBool(Bucket::MUSIC_ENABLED, true);
        m_sfxEnabled = core->GetBool(Bucket::SFX_ENABLED, true);
    }
    // Start-up may run after the splash has completed (the second phase does): the switches then apply at once.
    if (m_splashCompleted) {
        UpdateSnapshot();
    }
}

void AudioManager::HandleSplashCompleted(bool)
{
    m_splashCompleted = true;
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &AudioManager::HandleSplashCompleted);
    UpdateSnapshot();
}

// Null for an index outside the list, CHANNEL_ONESHOT (-1) among them, and for a channel whose
// object has gone. The callers build their fallbacks on this.
AudioChannel* AudioManager::GetChannel(int channel) const
{
    return InRange(channel) ? m_channels[static_cast<std::size_t>(channel)].Get() : nullptr;
}

void AudioManager::Play(const AudioClipReference& clip, int channel, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch)
{
    if (!clip.audioClip) {
        return;
    }
    if (AudioChannel* target = GetChannel(channel)) {
        target->Play(clip, delay, force, looping, std::move(callback), pitch);
    } else if (Engine::AudioSystem* system = Engine::Audio::GetSystem()) {
        // On this path just the clip, its volume and the pitch are passed on; delay, force,
        // looping and callback apply to channels.
        system->PlayOneShot(clip.audioClip, clip.volume, pitch);
    }
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch)
{
    if (!clip.audioClip) {
        return;
    }
    if (AudioChannel* target = GetChannel(channel)) {
        target->PlayOneShot(clip, volume, pitch);
    } else if (Engine::AudioSystem* system = Engine::Audio::GetSystem()) {
        system->PlayOneShot(clip.audioClip, clip.volume * volume, pitch);
    }
}

void AudioManager::PlaySFXFromLastPlaybackTime(const AudioClipReference& clip, int channel, std::uint64_t delay,
                                               bool force, bool looping, std::function<void()> callback, float pitch)
{
    // The position has to be read before Play, which may put another clip on the source. The new
    // clip then carries on from the same second, for example when one loop is swapped for a
    // variant of it.
    const double time = GetPlaybackTime(channel);
    Play(clip, channel, delay, force, looping, std::move(callback), pitch);
    if (AudioChannel* target = GetChannel(channel)) {
        target->SeekTo(time);
    }
}

void AudioManager::Stop(int channel)
{
    if (AudioChannel* target = GetChannel(channel)) {
        target->Stop();
    } else {
        Debugger::Warning("Channel index out of range, no channel will stop", Systems::AUDIO);
    }
}

void AudioManager::SetLooping(int channel, bool looping)
{
    if (AudioChannel* target = GetChannel(channel)) {
        target->SetLooping(looping);
    }
}

double AudioManager::GetPlaybackTime(int channel) const
{
    const AudioChannel* target = GetChannel(channel);
    return target != nullptr ? target->GetPlaybackTime() : 0.0;
}

double AudioManager::GetTrackLength(const AudioClipReference& clip)
{
    return clip.audioClip ? clip.audioClip->Length() : 0.0;
}

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time)
{
    if (AudioChannel* target = GetChannel(channel)) {
        target->FadeVolume(volume, time);
    }
}

void AudioManager::PauseChannel(int channel, float time)
{
    if (AudioChannel* target = GetChannel(channel)) {
        target->Pause(time);
    }
}

void AudioManager::UnpauseChannel(int channel, float time)
{
    if (AudioChannel* target = GetChannel(channel)) {
        target->Unpause(time);
    }
}

// Missing settings, or settings without an audio section, count as on, so the player's own switch
// then decides alone.
bool AudioManager::RemoteSwitch(bool music)
{
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = ZRCore::GameSettingsAccess::Current();
    if (!view || !view->Audio) {
        return true;
    }
    return music ? view->Audio->EnableMusic : view->Audio->EnableSFX;
}

// A saved switch that is on with the remote one off reads as off here, yet the saved value stays
// on and counts again once the remote one allows it.
bool AudioManager::GetMusicEnabled() const
{
    return m_musicEnabled && RemoteSwitch(true);
}

bool AudioManager::GetSFXEnabled() const
{
    return m_sfxEnabled && RemoteSwitch(false);
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    // The field is set first because UpdateSnapshot reads it back through GetMusicEnabled. The
    // event below reports the player's choice, even where the remote switch keeps the music
    // silent.
    m_musicEnabled = enabled;
    UpdateSnapshot();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetBool(Bucket::MUSIC_ENABLED, m_musicEnabled);
        core->SetBool(Bucket::SFX_ENABLED, m_sfxEnabled);
    }
    SendToggledEvent("Audio Music", enabled);
}

void AudioManager::SetSFXEnabled(bool enabled)
{
    m_sfxEnabled = enabled;
    UpdateSnapshot();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetBool(Bucket::MUSIC_ENABLED, m_musicEnabled);
        core->SetBool(Bucket::SFX_ENABLED, m_sfxEnabled);
    }
    SendToggledEvent("Audio SFX", enabled);
}

void AudioManager::SendToggledEvent(const std::string& system, bool enabled)
{
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        using ZRAnalytics::Analytics::PlayerInteractionSchema;
        PlayerInteractionSchema event(system, PlayerInteractionSchema::InteractionAction::TOGGLED, enabled ? 1 : 0);
        analytics->AddEvent(&event);
    }
}

const AudioSoundList& AudioManager::GetAudioSoundList() const
{
    static const AudioSoundList EMPTY;
    return m_soundList ? *m_soundList : EMPTY;
}

// Works the snapshot out afresh from both switches, so it can be called at any time to undo a
// temporary move such as an ad's. Music on with effects off, for instance, gives the music
// snapshot.
void AudioManager::UpdateSnapshot()
{
    if (m_delegate == nullptr) {
        return;
    }
    const bool music = GetMusicEnabled();
    const bool sfx = GetSFXEnabled();
    MoveTo(music && sfx ? m_delegate->GetAllSnapshot()
           : music      ? m_delegate->GetMusicSnapshot()
           : sfx        ? m_delegate->GetSFXSnapshot()
                        : m_delegate->GetNoneSnapshot());
}

void AudioManager::MoveTo(const std::string& name)
{
    const std::shared_ptr<Engine::AudioMixer> mixer = m_delegate != nullptr ? m_delegate->GetAudioMixer() : nullptr;
    if (!mixer) {
        return;
    }
    // An unknown name leaves both the mixer and m_currentSnapshot as they were, so the recorded
    // name is that of a snapshot really applied.
    if (const Engine::AudioMixerSnapshot* snapshot = mixer->FindSnapshot(name)) {
        mixer->TransitionTo(*snapshot, 0);
        m_currentSnapshot = name;
    }
}

// Mutes through the mixer alone and leaves the switches untouched, so HandleAdEnded can restore
// the right snapshot from them.
void AudioManager::HandleAdStarted()
{
    if (m_delegate != nullptr) {
        MoveTo(m_delegate->GetNoneSnapshot());
    }
}

void AudioManager::HandleAdEnded()
{
    UpdateSnapshot();
}

void AudioInterface::Describe(Engine::Schema<AudioInterface>& schema)
{
    schema.Field("m_audioMixer", &AudioInterface::m_audioMixer)
        .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
        .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
        .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
        .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
        .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
}

namespace {

/// The copy made without the program's mixer; its groups and snapshot are one world's.
std::shared_ptr<Engine::AudioMixer>& LoadedMixer()
{
    static std::shared_ptr<Engine::AudioMixer> s_loaded;
    return s_loaded;
}

// Drops the fallback copy on a world reset, so the next GetAudioMixer call loads a new one.
const Engine::WorldReset s_reset([] { LoadedMixer().reset(); });

} // namespace

std::shared_ptr<Engine::AudioMixer> AudioInterface::GetAudioMixer()
{
    // The program's own mixer when it has loaded this one; a fresh copy otherwise (tests).
    if (const std::shared_ptr<Engine::AudioMixer>& shared = Engine::Audio::GetMixer()) {
        return shared;
    }
    std::shared_ptr<Engine::AudioMixer>& loaded = LoadedMixer();
    // A load that gives nothing is not remembered: the next call tries again.
    if (!loaded) {
        loaded = Engine::AudioMixer::Load(m_audioMixer);
    }
    return loaded;
}

// The path is copied into the task, so the thread never reads this component. A future from
// std::async waits for its thread when destroyed, so removing the component early blocks until the
// decoding ends.
void AudioInterface::OnCreate()
{
    // The clips take tens of milliseconds to decode. A thread of their own does it while the logo shows: the shared
    // workers would not do, since every simulated frame waits for those.
    m_soundListAheadPath = m_audioSoundList;
    // The list itself is built there too, so that the frame the audio manager starts in only takes it: a list in
    // good order logs nothing and touches only the clips' own store. A missing or malformed one is left for that
    // frame, which reports it.
    m_soundListAhead = std::async(std::launch::async, [path = m_audioSoundList] {
        SoundListAhead ahead;
        std::shared_ptr<const Engine::Json> document = AudioSoundList::Read(path);
        if (document && document->is_object()) {
            ahead.list = AudioSoundList::FromDocument(path, document);
        }
        return ahead;
    });
}

std::shared_ptr<const AudioSoundList> AudioInterface::GetAudioSoundList()
{
    // The list read ahead serves one call: get() waits for the thread if need be and leaves the
    // future invalid, so a later call loads the list anew. It is also passed over when the path
    // has changed since OnCreate.
    if (!m_soundListAhead.valid() || m_soundListAheadPath != m_audioSoundList) {
        return AudioSoundList::Load(m_audioSoundList);
    }
    SoundListAhead ahead = m_soundListAhead.get();
    return ahead.list ? std::move(ahead.list) : AudioSoundList::Load(m_audioSoundList);
}

} // namespace ZRAudio
