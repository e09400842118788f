/*
 * Keeps one shared set of service sections and forwards their calls to the managers behind them.
 * The Initialise functions fill the slots, the Umbrella accessors hand out what is there or null,
 * and a reset empties the whole set so that it can be filled again. The audio and localisation
 * sections are made from references and call their manager unchecked; the haptics, rating and
 * notification sections accept a null manager and check for it at each use.
 */
#include "core/facade/umbrella.h"

#include "core/facade/audio_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/localisation_access.h"
#include "core/facade/push_notifications_access.h"
#include "core/facade/rating_access.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "services/audio/audio_manager.h"
#include "services/haptics/haptics_manager.h"
#include "services/localisation/text_manager.h"
#include "services/notifications/local_push_notifications.h"
#include "services/rating/ratings_manager.h"

#include <memory>
#include <utility>

namespace ZRCore {

namespace {

// The set owns every section except gameCore, a plain pointer whose object belongs to someone
// else: emptying the set destroys the others but merely forgets that one.
struct Sections {
    std::unique_ptr<AudioAccess> audio;
    std::unique_ptr<HapticsAccess> haptics;
    std::unique_ptr<LocalisationAccess> text;
    ZRGameCore::GameCoreAccess* gameCore = nullptr;
    std::unique_ptr<RatingAccess> rating;
    std::unique_ptr<PushNotificationsAccess> pushNotifications;
};

Sections& Stored()
{
    // Built on the first call, so it is ready whichever file's static initialisers run first.
    static Sections s_sections;
    return s_sections;
}

/// Makes a section around its services unless it exists.
template <class Section, class... Services>
void MakeOnce(std::unique_ptr<Section>& slot, Services&&... services)
{
    // The first section stays: services passed by a later call are ignored, so changing a service
    // this way needs a reset first.
    if (!slot) {
        slot = std::make_unique<Section>(std::forward<Services>(services)...);
    }
}

// Ties the sections to one world: assigning an empty set destroys the owned ones and clears the
// game core pointer.
const Engine::WorldReset s_reset([] { Stored() = {}; });

} // namespace

// Null before InitialiseAudioUmbrella and again after a reset, as with the other accessors below.
// Callers check the result at each use; a pointer kept across a reset would dangle.
AudioAccess* Umbrella::Audio()
{
    return Stored().audio.get();
}

HapticsAccess* Umbrella::Haptics()
{
    return Stored().haptics.get();
}

LocalisationAccess* Umbrella::Localisation()
{
    return Stored().text.get();
}

ZRGameCore::GameCoreAccess* Umbrella::GameCore()
{
    return Stored().gameCore;
}

RatingAccess* Umbrella::Rating()
{
    return Stored().rating.get();
}

PushNotificationsAccess* Umbrella::PushNotifications()
{
    return Stored().pushNotifications.get();
}

void Umbrella::InitialiseAudioUmbrella(ZRAudio::AudioManager& audio)
{
    MakeOnce(Stored().audio, audio);
}

// A null manager still makes a section, and the slot then counts as filled. Its triggers do
// nothing, and GetSupported and GetEnabled answer false.
void Umbrella::InitialiseHapticsUmbrella(ZRHaptics::Haptics::HapticsManager* haptics)
{
    MakeOnce(Stored().haptics, haptics);
}

void Umbrella::InitialiseLocalisationUmbrella(ZRLocalisation::Localisation::TextManager& text)
{
    MakeOnce(Stored().text, text);
}

void Umbrella::InitialiseGameCoreUmbrella(ZRGameCore::GameCoreAccess* gameCore)
{
    SetSectionOnce(Stored().gameCore, gameCore);
}

void Umbrella::InitialiseRatingUmbrella(ZRRating::Rating::RatingsManager* rating)
{
    MakeOnce(Stored().rating, rating);
}

void Umbrella::InitialisePushNotificationsUmbrella(ZRPushNotifications::LocalPushNotificationsManager* manager)
{
    // Unlike the other sections, an existing one is offered the new manager, so a section first
    // made without a manager can receive it later.
    if (Stored().pushNotifications) {
        Stored().pushNotifications->Adopt(manager);
    } else {
        Stored().pushNotifications = std::make_unique<PushNotificationsAccess>(manager);
    }
}

// Has the same effect as the world reset above, on request.
void Umbrella::ResetServiceSections()
{
    Stored() = {};
}

// The manager takes the channel second, while it stands near the end here. Whole numbers and bools
// convert into one another without an error, so a swapped pair of arguments would still compile.
void AudioAccess::PlaySFX(const Clip& clip, std::uint64_t delay, bool force, bool looping,
                          std::function<void()> finished, int channel, float pitch)
{
    m_audioManager.Play(clip, channel, delay, force, looping, std::move(finished), pitch);
}

// Makes the same manager call as PlaySFX; what tells music from effects here is the channel the
// caller passes.
void AudioAccess::PlayMusic(const Clip& clip, std::uint64_t delay, bool force, bool looping,
                            std::function<void()> finished, int channel, float pitch)
{
    m_audioManager.Play(clip, channel, delay, force, looping, std::move(finished), pitch);
}

// Volume and channel change places on the way to the manager; both are numbers, so the compiler
// would accept the wrong order.
void AudioAccess::PlayOneShotSFX(const Clip& clip, float volume, int channel, float pitch)
{
    m_audioManager.PlayOneShot(clip, channel, volume, pitch);
}

void AudioAccess::PlaySFXFromLastPlaybackTime(const Clip& clip, int channel, std::uint64_t delay, bool force,
                                              bool looping, std::function<void()> finished, float pitch)
{
    m_audioManager.PlaySFXFromLastPlaybackTime(clip, channel, delay, force, looping, std::move(finished), pitch);
}

// A change at once is the timed change with a time of 0.
void AudioAccess::SetChannelVolume(int channel, float volume)
{
    m_audioManager.SetChannelVolumeInTime(channel, volume, 0);
}

void AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time)
{
    m_audioManager.SetChannelVolumeInTime(channel, volume, time);
}

void AudioAccess::Stop(int channel)
{
    m_audioManager.Stop(channel);
}

ZRAudio::AudioChannel* AudioAccess::GetChannel(int channel)
{
    return m_audioManager.GetChannel(channel);
}

// Asked of the manager's class rather than its instance, as the length depends on the clip and not
// on what is playing.
float AudioAccess::GetTrackLength(const Clip& clip)
{
    return static_cast<float>(ZRAudio::AudioManager::GetTrackLength(clip));
}

float AudioAccess::GetPlaybackTime(int channel)
{
    return static_cast<float>(m_audioManager.GetPlaybackTime(channel));
}

const ZRAudio::AudioSoundList& AudioAccess::AudioSoundList()
{
    return m_audioManager.GetAudioSoundList();
}

bool AudioAccess::GetSFXEnabled()
{
    return m_audioManager.GetSFXEnabled();
}

void AudioAccess::SetSFXEnabled(bool enabled)
{
    m_audioManager.SetSFXEnabled(enabled);
}

bool AudioAccess::GetMusicEnabled()
{
    return m_audioManager.GetMusicEnabled();
}

void AudioAccess::SetMusicEnabled(bool enabled)
{
    m_audioManager.SetMusicEnabled(enabled);
}

HapticsAccess::HapticsAccess(ZRHaptics::Haptics::HapticsManager* hapticsManager) : m_hapticsManager(hapticsManager) {}

void HapticsAccess::Trigger(HapticType type)
{
    if (m_hapticsManager) {
        m_hapticsManager->Trigger(type);
    }
}

// Without a manager the request ends here and `finished` is not run, so nothing essential should
// wait for it.
void HapticsAccess::TriggerForDuration(HapticType type, float totalDuration, float burstDuration, float delay,
                                       bool realTime, Callback finished)
{
    if (m_hapticsManager) {
        m_hapticsManager->TriggerForDuration(type, totalDuration, burstDuration, delay, realTime, std::move(finished));
    }
}

// Fills in a pulse length of 0 and a flat direction: a count of 3 with 0.1 between becomes (3, 0,
// 0.1, type, Flat). The second number means the time between here, but the pulse length in the
// longest overload.
void HapticsAccess::TriggerBurst(int count, float timeBetween, HapticType type, bool realTime, Callback finished)
{
    TriggerBurst(count, 0, timeBetween, type, Direction::Flat, realTime, std::move(finished));
}

void HapticsAccess::TriggerBurst(int count, float timeBetween, HapticType type, Direction direction, bool realTime,
                                 Callback finished)
{
    TriggerBurst(count, 0, timeBetween, type, direction, realTime, std::move(finished));
}

// The shorter overloads end here, so the check for a manager stands in one place.
void HapticsAccess::TriggerBurst(int count, float pulseLength, float timeBetween, HapticType type, Direction direction,
                                 bool realTime, Callback finished)
{
    if (m_hapticsManager) {
        m_hapticsManager->TriggerBurst(count, pulseLength, timeBetween, type, direction, realTime, std::move(finished));
    }
}

void HapticsAccess::StopContinousHaptics()
{
    if (m_hapticsManager) {
        m_hapticsManager->StopContinuousHaptics();
    }
}

void HapticsAccess::StopBurstHaptics()
{
    if (m_hapticsManager) {
        m_hapticsManager->StopBurstHaptics();
    }
}

void HapticsAccess::StopAllHaptics()
{
    if (m_hapticsManager) {
        m_hapticsManager->StopAllContinousHaptics();
    }
}

// No manager counts as unsupported, which is how the settings pop-up comes to hide its haptics
// switch.
bool HapticsAccess::GetSupported()
{
    return m_hapticsManager && m_hapticsManager->GetSupported();
}

bool HapticsAccess::GetEnabled()
{
    return m_hapticsManager && m_hapticsManager->GetEnabled();
}

// Without a manager the value is not remembered: GetEnabled still answers false after a call with
// true.
void HapticsAccess::SetEnabled(bool enabled)
{
    if (m_hapticsManager) {
        m_hapticsManager->SetHapticsEnable(enabled);
    }
}

void HapticsAccess::SetAutoTriggerOnUIClick(bool on)
{
    if (m_hapticsManager) {
        m_hapticsManager->SetAutoTriggerOnUIClicks(on);
    }
}

std::string LocalisationAccess::GetLocalisedString(const std::string& key)
{
    return m_textManager.Get(key);
}

void LocalisationAccess::SetCurrentLanguage(const std::string& language)
{
    m_textManager.SetCurrentLanguage(language);
}

std::string LocalisationAccess::GetCurrentLanguage()
{
    return m_textManager.GetCurrentLanguage();
}

void RatingAccess::TryShowRatingPopUp()
{
    if (m_ratingsManager != nullptr) {
        m_ratingsManager->TryShowRatingsPopUp();
    }
}

PushNotificationsAccess::PushNotificationsAccess(Manager* manager) : m_pushNotificationManager(manager) {}

// The manager is looked up at the moment of the call; when there is none the notification is
// dropped, not kept for later.
void PushNotificationsAccess::CreateLocalPushNotification(std::int64_t delayMilliseconds, const std::string& title,
                                                          const std::string& messageBody, const std::string& messageId,
                                                          const std::string& customData)
{
    if (Manager* manager = m_pushNotificationManager.Get()) {
        manager->CreateLocalPushNotification(delayMilliseconds, title, messageBody, messageId, customData);
    }
}

// Fills an empty reference only; while a manager is held, another one is ignored.
void PushNotificationsAccess::Adopt(Manager* manager)
{
    if (!m_pushNotificationManager) {
        m_pushNotificationManager = manager;
    }
}

} // namespace ZRCore
