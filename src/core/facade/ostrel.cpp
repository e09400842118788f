/*
 * Turns static calls into calls on whichever facade section `Umbrella` holds at that moment. Each
 * operation fetches its section anew, checks it for null and forwards its arguments, so nothing
 * here keeps a section pointer between calls. Saved values and other core questions mostly go
 * through `CoreSection()`, which logs when the section is absent; the sound, haptics, market,
 * rating and settings calls fall back silently. `ShowRewardAd` and the pattern form of
 * `GetLocalisedText` hold the real logic: one sorts ad results into callbacks and pop-ups, the
 * other fills in a text.
 */
#include "core/facade/ostrel.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/ads_access.h"
#include "core/facade/analytics_access.h"
#include "core/facade/audio_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/rating_access.h"
#include "core/logging/debugger.h"
#include "engine/net/network.h"
#include "monetisation/ads/video_result.h"
#include "services/localisation/text_manager.h"
#include "services/stats/use_stats_manager.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace ZRCore {

// Logs on each call that finds no section, then still returns the null, so every caller needs its
// own fallback. Code that may run before start-up without that being an error asks
// `Umbrella::Core()` instead.
CoreAccess* Ostrel::CoreSection()
{
    CoreAccess* core = Umbrella::Core();
    if (core == nullptr) {
        Debugging::Debugger::Error("Ostrel: the core services are not started yet");
    }
    return core;
}

// The default serves twice: it goes along with the read to the core section, and it is the answer
// when there is no such section. The other typed getters follow the same pattern.
int Ostrel::GetInt(const SaveKey& key, int defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetInt(key, defaultValue, subKey) : defaultValue;
}

// Without a core section the value is dropped, not kept for later, so a set made before start-up
// has to be repeated. This holds for every setter here.
void Ostrel::SetInt(const SaveKey& key, int value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetInt(key, value, subKey);
    }
}

// Goes through `GetInt` and `SetInt`, so a stored 7 with an increment of 3 stores and returns 10.
// Without a core section the read gives 0 and the write is dropped: the same call returns 3 and
// leaves nothing stored.
int Ostrel::IncrementAndSetInt(const SaveKey& key, const SubKey& subKey, int increment)
{
    const int sum = GetInt(key, 0, subKey) + increment;
    SetInt(key, sum, subKey);
    return sum;
}

float Ostrel::GetFloat(const SaveKey& key, float defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetFloat(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetFloat(const SaveKey& key, float value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetFloat(key, value, subKey);
    }
}

bool Ostrel::GetBool(const SaveKey& key, bool defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetBool(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetBool(const SaveKey& key, bool value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetBool(key, value, subKey);
    }
}

std::int64_t Ostrel::GetLong(const SaveKey& key, std::int64_t defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetLong(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetLong(const SaveKey& key, std::int64_t value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetLong(key, value, subKey);
    }
}

// Returns by value, so the result does not depend on how long `defaultValue` lives.
std::string Ostrel::GetString(const SaveKey& key, const std::string& defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetString(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetString(const SaveKey& key, const std::string& value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetString(key, value, subKey);
    }
}

// Call it after the setters whose values must be in the write.
void Ostrel::Save()
{
    if (CoreAccess* core = CoreSection()) {
        core->SaveBucketData();
    }
}

void Ostrel::RecordNewPlay()
{
    // Both steps may come up empty: no core section, or a core section without statistics. The
    // condition folds them into one null test and logs neither.
    CoreAccess* core = Umbrella::Core();
    if (Stats::UseStatsManager* stats = core != nullptr ? core->GetUseStats() : nullptr) {
        stats->RecordANewPlay();
    }
}

bool Ostrel::CheckCanPlay(std::function<void()> closed)
{
    CoreAccess* core = CoreSection();
    // The test for null comes first, so without a core section play is allowed and `closed` is
    // never called.
    return core == nullptr || core->CheckForConnectionToPlay(std::move(closed));
}

bool Ostrel::GetSubscribed()
{
    CoreAccess* core = CoreSection();
    return core != nullptr && core->GetSubscribed();
}

namespace {

/// The information pop-up, with its own text when `body` is empty.
void ShowInfo(const std::string& body = {})
{
    // Asks `Umbrella` directly, so a missing core section just means no pop-up and no error in the
    // log. The null first argument says that nobody waits for the pop-up to close.
    if (CoreAccess* core = Umbrella::Core()) {
        core->ShowPopUpInfo(nullptr, body);
    }
}

} // namespace

void Ostrel::ShowRewardAd(const std::string& location, std::function<void()> success, std::function<void()> fail)
{
    AdsAccess* ads = Umbrella::Ads();
    if (!Engine::Network::IsReachable() || ads == nullptr) {
        // When both conditions hold, the message names the missing section, as that is tested
        // first.
        Debugging::Debugger::Warning(ads == nullptr ? "ShowRewardAd: the ads section does not exist"
                                                    : "ShowRewardAd: no internet, no ad to show");
        // Checked again because the branch is also entered online when the section is missing; the
        // connection pop-up would then mislead the player.
        if (!Engine::Network::IsReachable()) {
            ShowInfo();
        }
        if (fail) {
            fail();
        }
        // Leaves before the request below, which also keeps `fail` from running a second time.
        return;
    }
    // `success` is moved into the callback because the result may arrive after this function has
    // returned and its parameters are gone.
    ads->ShowRewardAd(location, [success = std::move(success)](ZRAds::Ads::VideoResult result) {
        switch (result) {
        case ZRAds::Ads::VideoResult::Finished:
            if (success) {
                success();
            }
            break;
        case ZRAds::Ads::VideoResult::Failed:
            Debugging::Debugger::Log("ShowRewardAd: there is no ad to show");
            // The connection works but no ad came, so the pop-up gets its own text in place of the
            // default one.
            ShowInfo(ZRLocalisation::Localisation::TextManager::Localise("PopupNoConnection.NoAdToShow"));
            break;
        case ZRAds::Ads::VideoResult::FailedNoInternet:
            Debugging::Debugger::Log("ShowRewardAd: no connection for the ad");
            ShowInfo();
            break;
        // An ad broken off by the player earns nothing and needs no explanation, so neither
        // `success` nor a pop-up follows.
        case ZRAds::Ads::VideoResult::Skipped:
            break;
        }
    });
    // Runs whatever the ad's outcome will be, so it must not be read as a result: a caller may get
    // both `fail` and `success` for one ad.
    if (fail) {
        fail();
    }
}

void Ostrel::ShowInterstitialAd(const std::string& location, std::function<void()> finished)
{
    if (AdsAccess* ads = Umbrella::Ads()) {
        ads->ShowInterstitialAd(location, std::move(finished));
    } else {
        // Only the log hears of it: `finished` does not run on this path, so game flow that waits
        // for it will not go on.
        Debugging::Debugger::Error("ShowInterstitialAd: the ads section does not exist");
    }
}

void Ostrel::EnableBannerAds(bool enabled)
{
    if (AdsAccess* ads = Umbrella::Ads()) {
        ads->SetBannerAdsEnabled(enabled);
    }
}

std::string Ostrel::GetLocalisedText(const std::string& key)
{
    return ZRLocalisation::Localisation::TextManager::Localise(key);
}

// With the pattern "{0} of {1}", the values "3" and "10" give "3 of 10". With "3" alone, fmt finds
// no argument for "{1}" and throws, and the player sees "{0} of {1}". Surplus values are ignored.
std::string Ostrel::GetLocalisedText(const std::string& key, const std::vector<std::string>& values)
{
    std::string pattern = GetLocalisedText(key);
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& value : values) {
        // Every argument is a string, so a pattern with a number format such as "{0:d}" also ends
        // in the catch below.
        arguments.push_back(value);
    }
    try {
        return fmt::vformat(pattern, arguments);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

// Without an audio section `finished` is dropped along with the sound, so nothing essential should
// hang on it. `PlayMusic` behaves the same.
void Ostrel::PlaySFX(const ZRAudio::AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                     std::function<void()> finished, int channel, float pitch)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->PlaySFX(clip, delay, force, looping, std::move(finished), channel, pitch);
    }
}

void Ostrel::PlayMusic(const ZRAudio::AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                       std::function<void()> finished, int channel, float pitch)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->PlayMusic(clip, delay, force, looping, std::move(finished), channel, pitch);
    }
}

void Ostrel::PlayOneShotSFX(const ZRAudio::AudioClipReference& clip, float volume, int channel, float pitch)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->PlayOneShotSFX(clip, volume, channel, pitch);
    }
}

void Ostrel::StopSFX(int channel)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->Stop(channel);
    }
}

void Ostrel::SetChannelVolume(int channel, float volume)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->SetChannelVolume(channel, volume);
    }
}

void Ostrel::SetChannelVolumeInTime(int channel, float volume, float time)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->SetChannelVolumeInTime(channel, volume, time);
    }
}

void Ostrel::TriggerHaptics(ZRHaptics::Haptics::HapticType hapticType)
{
    if (HapticsAccess* haptics = Umbrella::Haptics()) {
        haptics->Trigger(hapticType);
    }
}

void Ostrel::TriggerHapticsBurst(int count, float timeBetween, ZRHaptics::Haptics::HapticType hapticType, bool realTime)
{
    if (HapticsAccess* haptics = Umbrella::Haptics()) {
        // The bool in fourth place selects the overload without a direction; the null becomes an
        // empty callback.
        haptics->TriggerBurst(count, timeBetween, hapticType, realTime, nullptr);
    }
}

void Ostrel::IncreaseRewardAdOfferedCount()
{
    if (ZRCore::AnalyticsAccess* analytics = Umbrella::Analytics()) {
        // Must stay a reference: the new count has to land in the event held by the analytics
        // section, not in a copy. An event at 2 goes to 3.
        auto& offered = analytics->GetOrJoinEvent<ZRAnalytics::Analytics::RewardAdOfferedSchema>();
        offered.SetOfferedCount(offered.GetOfferedCount() + 1);
    }
}

bool Ostrel::IsInAirplaneMode()
{
    CoreAccess* core = CoreSection();
    return core != nullptr && core->IsAirplaneMode();
}

bool Ostrel::TryToShowSpecialOfferAtLocation(const std::string& location)
{
    MorvaMarketAccess* market = Umbrella::MorvaMarket();
    return market != nullptr && market->TryToShowSpecialOfferAtLocation(location, true);
}

void Ostrel::ShowRateUs()
{
    if (RatingAccess* rating = Umbrella::Rating()) {
        rating->TryShowRatingPopUp();
    }
}

void Ostrel::ShowPopUpInfo(std::function<void()> closed, const std::string& overrideBodyText)
{
    if (CoreAccess* core = CoreSection()) {
        core->ShowPopUpInfo(std::move(closed), overrideBodyText);
    }
}

// Null has two sources, a missing section or a section without a document, and the caller cannot
// tell them apart.
std::shared_ptr<const ZRMorva::MorvaGameSettings> Ostrel::GetGameSettings()
{
    MorvaGameSettingsAccess* settings = Umbrella::MorvaGameSettings();
    return settings != nullptr ? settings->GetMorvaGameSettings() : nullptr;
}

// Asks `Umbrella` directly, as do the two calls below, so polling input before start-up does not
// fill the log with errors.
bool ZRInput::GetMouseButtonDown(int fingerIndex)
{
    CoreAccess* core = Umbrella::Core();
    return core != nullptr && core->GetMouseButtonDown(fingerIndex);
}

bool ZRInput::GetMouseButton(int fingerIndex)
{
    CoreAccess* core = Umbrella::Core();
    return core != nullptr && core->GetMouseButton(fingerIndex);
}

bool ZRInput::GetMouseButtonUp(int fingerIndex)
{
    CoreAccess* core = Umbrella::Core();
    return core != nullptr && core->GetMouseButtonUp(fingerIndex);
}

bool Ostrel::HasPurchasedNoAds()
{
    CoreAccess* core = CoreSection();
    return core != nullptr && core->HasPurchasedNoAds();
}

} // namespace ZRCore
