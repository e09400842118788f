#pragma once

#include "platform/installed.h"

#include <functional>
#include <string>

namespace Platform {

/// What the offline-ads service reports, on the main thread and never inside the call that caused it.
struct OfflineAdsListener {
    /// Empty on success.
    std::function<void(const std::string& error)> initialisationComplete;
    std::function<void(const std::string& impressionId)> showImpression;
    std::function<void(const std::string& reward)> userEarnedReward;
    std::function<void(const std::string& error)> showFailed;
    std::function<void()> showCompleted;
};

/// The offline-ads service: its own interstitial and rewarded ads, shown without a network fill.
class OfflineAds {
public:
    virtual ~OfflineAds() = default;
    virtual void Initialise(const std::string& apiKey, OfflineAdsListener listener) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
};

/// The service the game uses; none until the program installs one.
inline OfflineAds* GetOfflineAds()
{
    return Installed<OfflineAds>::current;
}

inline void SetOfflineAds(OfflineAds* offlineAds)
{
    Installed<OfflineAds>::current = offlineAds;
}

} // namespace Platform
