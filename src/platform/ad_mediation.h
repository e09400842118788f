#pragma once

#include "platform/installed.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform {

/// One paid impression as the mediation service reports it; numbers it did not give stay empty.
struct AdImpression {
    std::string auctionId;
    /// "interstitial", "rewarded_video" or "banner".
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string country;
    std::string placement;
    std::optional<double> revenue;
    std::optional<double> lifetimeRevenue;
    std::string precision;
};

/// What the mediation service tells the game, always on the main thread and never inside the call that caused it.
struct AdMediationListener {
    std::function<void(const AdImpression& loaded)> interstitialLoaded;
    std::function<void(const std::string& error)> interstitialLoadFailed;
    std::function<void(const AdImpression&)> interstitialOpened;
    std::function<void(const std::string& error)> interstitialShowFailed;
    std::function<void()> interstitialClicked;
    std::function<void()> interstitialClosed;

    std::function<void(const AdImpression& loaded)> rewardedLoaded;
    std::function<void(const std::string& error)> rewardedLoadFailed;
    std::function<void(const AdImpression&)> rewardedOpened;
    /// An error code (520 means no connection) and its text.
    std::function<void(int code, const std::string& error)> rewardedShowFailed;
    std::function<void()> rewardedClicked;
    std::function<void()> rewardedEarned;
    std::function<void()> rewardedClosed;

    std::function<void(const AdImpression& loaded, float heightPixels)> bannerLoaded;
    std::function<void(const std::string& error)> bannerLoadFailed;

    /// Sent for every paid impression, before the ad closes.
    std::function<void(const AdImpression&)> impressionPaid;

    /// The audience segment the service put the player in.
    std::function<void(const std::string& segmentName)> segmentReceived;
};

/// The ad-mediation service: one interstitial, one rewarded ad and one banner slot, each loaded before it shows.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Initialise(const std::string& appKey, AdMediationListener listener) = 0;
    /// The id the service reports the player's ads under.
    virtual void SetUserId(const std::string& /*userId*/) {}
    virtual void SetConsent(bool canTrack) = 0;
    virtual void OnPause(bool paused) = 0;
    /// The player's audience segment: custom values by name, in decimal text.
    virtual void SetSegment(const std::map<std::string, std::string>& customValues) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded(const std::string& placement) = 0;

    /// Network data from a won bid, used by the next load of that ad type.
    virtual void SetNetworkData(const std::string& /*networkKey*/, const std::string& /*data*/) {}

    /// Banner sizes: 1 regular, 3 rectangular. The banner sits at the bottom of the screen.
    virtual void LoadBanner(int size) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

/// The service the game uses; none until the program installs one.
inline AdMediation* GetAdMediation()
{
    return Installed<AdMediation>::current;
}

inline void SetAdMediation(AdMediation* mediation)
{
    Installed<AdMediation>::current = mediation;
}

} // namespace Platform
