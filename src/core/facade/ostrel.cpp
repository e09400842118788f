#include "core/facade/ostrel.h"

#include "core/facade/ads_access.h"
#include "core/logging/debugger.h"
#include "engine/net/network.h"
#include "monetisation/ads/video_result.h"
#include "services/core_services.h"
#include "services/localisation/text_manager.h"
#include "services/stats/use_stats_manager.h"

namespace ZRCore {

CoreAccess* Ostrel::CoreSection()
{
    CoreAccess* core = Umbrella::Core();
    if (core == nullptr) {
        Debugging::Debugger::Error("Ostrel: the core services are not started yet");
    }
    return core;
}

int Ostrel::GetInt(const SaveKey& key, int defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetInt(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetInt(const SaveKey& key, int value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetInt(key, value, subKey);
    }
}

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

void Ostrel::Save()
{
    if (CoreAccess* core = CoreSection()) {
        core->SaveBucketData();
    }
}

void Ostrel::RecordNewPlay()
{
    if (Stats::UseStatsManager* stats = CoreServices::GetUseStats()) {
        stats->RecordANewPlay();
    }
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
    if (CoreAccess* core = Umbrella::Core()) {
        core->ShowPopUpInfo(nullptr, body);
    }
}

} // namespace

void Ostrel::ShowRewardAd(const std::string& location, std::function<void()> success, std::function<void()> fail)
{
    AdsAccess* ads = Umbrella::Ads();
    if (!Engine::Network::IsReachable() || ads == nullptr) {
        Debugging::Debugger::Warning(ads == nullptr ? "ShowRewardAd: the ads section does not exist"
                                                    : "ShowRewardAd: no internet, no ad to show");
        if (ads != nullptr) {
            ShowInfo();
        }
        if (fail) {
            fail();
        }
        return;
    }
    ads->ShowRewardAd(location, [success = std::move(success)](ZRAds::Ads::VideoResult result) {
        switch (result) {
        case ZRAds::Ads::VideoResult::Finished:
            if (success) {
                success();
            }
            break;
        case ZRAds::Ads::VideoResult::Failed:
            Debugging::Debugger::Log("ShowRewardAd: there is no ad to show");
            ShowInfo(ZRLocalisation::Localisation::TextManager::Localise("PopupNoConnection.NoAdToShow"));
            break;
        case ZRAds::Ads::VideoResult::FailedNoInternet:
            Debugging::Debugger::Log("ShowRewardAd: no connection for the ad");
            ShowInfo();
            break;
        case ZRAds::Ads::VideoResult::Skipped:
            break;
        }
    });
    if (fail) {
        fail();
    }
}

void Ostrel::ShowInterstitialAd(const std::string& location, std::function<void()> finished)
{
    if (AdsAccess* ads = Umbrella::Ads()) {
        ads->ShowInterstitialAd(location, std::move(finished));
    } else {
        Debugging::Debugger::Error("ShowInterstitialAd: the ads section does not exist");
    }
}

void Ostrel::EnableBannerAds(bool enabled)
{
    if (AdsAccess* ads = Umbrella::Ads()) {
        ads->SetBannerAdsEnabled(enabled);
    }
}

bool Ostrel::HasPurchasedNoAds()
{
    CoreAccess* core = CoreSection();
    return core != nullptr && core->HasPurchasedNoAds();
}

} // namespace ZRCore
