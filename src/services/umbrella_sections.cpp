#include "core/facade/umbrella.h"

namespace ZRCore {

namespace {

struct Sections {
    ZRAudio::AudioManager* audio = nullptr;
    ZRHaptics::Haptics::HapticsManager* haptics = nullptr;
    ZRLocalisation::Localisation::TextManager* text = nullptr;
    ZRGameCore::GameCoreAccess* gameCore = nullptr;
    ZRRating::Rating::RatingsManager* rating = nullptr;
};

Sections& Stored()
{
    static Sections s_sections;
    return s_sections;
}

template <class T>
void SetOnce(T*& slot, T* value)
{
    if (slot == nullptr) {
        slot = value;
    }
}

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
    SetOnce(Stored().audio, audio);
}

void Umbrella::InitialiseHapticsUmbrella(ZRHaptics::Haptics::HapticsManager* haptics)
{
    SetOnce(Stored().haptics, haptics);
}

void Umbrella::InitialiseLocalisationUmbrella(ZRLocalisation::Localisation::TextManager* text)
{
    SetOnce(Stored().text, text);
}

void Umbrella::InitialiseGameCoreUmbrella(ZRGameCore::GameCoreAccess* gameCore)
{
    SetOnce(Stored().gameCore, gameCore);
}

ZRRating::Rating::RatingsManager* Umbrella::RatingAccess()
{
    return Stored().rating;
}

void Umbrella::InitialiseRatingUmbrella(ZRRating::Rating::RatingsManager* rating)
{
    SetOnce(Stored().rating, rating);
}

void Umbrella::ResetServiceSections()
{
    Stored() = {};
}

} // namespace ZRCore
