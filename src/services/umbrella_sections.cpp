#include "core/facade/umbrella.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "services/notifications/local_push_notifications.h"

namespace ZRCore {

namespace {

struct Sections {
    ZRAudio::AudioManager* audio = nullptr;
    ZRHaptics::Haptics::HapticsManager* haptics = nullptr;
    ZRLocalisation::Localisation::TextManager* text = nullptr;
    ZRGameCore::GameCoreAccess* gameCore = nullptr;
    ZRRating::Rating::RatingsManager* rating = nullptr;
    Engine::Ref<ZRPushNotifications::LocalPushNotificationsManager> pushNotifications;
};

Sections& Stored()
{
    static Sections s_sections;
    return s_sections;
}

const Engine::WorldReset s_reset([] { Stored() = {}; });

} // namespace

ZRAudio::AudioManager* Umbrella::AudioAccess()
{
    return Stored().audio;
}

ZRHaptics::Haptics::HapticsManager* Umbrella::HapticsAccess()
{
    return Stored().haptics;
}

ZRLocalisation::Localisation::TextManager* Umbrella::LocalisationAccess()
{
    return Stored().text;
}

ZRGameCore::GameCoreAccess* Umbrella::GameCoreAccess()
{
    return Stored().gameCore;
}

void Umbrella::InitialiseAudioUmbrella(ZRAudio::AudioManager* audio)
{
    SetSectionOnce(Stored().audio, audio);
}

void Umbrella::InitialiseHapticsUmbrella(ZRHaptics::Haptics::HapticsManager* haptics)
{
    SetSectionOnce(Stored().haptics, haptics);
}

void Umbrella::InitialiseLocalisationUmbrella(ZRLocalisation::Localisation::TextManager* text)
{
    SetSectionOnce(Stored().text, text);
}

void Umbrella::InitialiseGameCoreUmbrella(ZRGameCore::GameCoreAccess* gameCore)
{
    SetSectionOnce(Stored().gameCore, gameCore);
}

ZRRating::Rating::RatingsManager* Umbrella::RatingAccess()
{
    return Stored().rating;
}

void Umbrella::InitialiseRatingUmbrella(ZRRating::Rating::RatingsManager* rating)
{
    SetSectionOnce(Stored().rating, rating);
}

ZRPushNotifications::LocalPushNotificationsManager* Umbrella::PushNotificationsAccess()
{
    return Stored().pushNotifications.Get();
}

void Umbrella::InitialisePushNotificationsUmbrella(ZRPushNotifications::LocalPushNotificationsManager* manager)
{
    if (!Stored().pushNotifications) {
        Stored().pushNotifications = manager;
    }
}

void Umbrella::ResetServiceSections()
{
    Stored() = {};
}

} // namespace ZRCore
