#pragma once

#include "engine/events/event.h"
#include "engine/math/color.h"
#include "monetisation/providers/impression_data.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace ZRAds::Ads {

enum class BannerSize { REGULAR = 1, LARGE = 2, RECTANGULAR = 3, SMART = 4 };
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

/// What the ad-started events carry: where the ad shows and what it costs.
struct CoreAdImpressionData {
    std::string location;
    std::string adUnitIdentifier;
    std::optional<float> cost;
    std::string adUnitType;
};

/// A place on screen that a native ad fills; the caller's own view type derives from it.
class NativeAdView {
public:
    virtual ~NativeAdView() = default;
};

/// An adapter that loads and shows the ads of one mediation service for up to four ad types. The ad systems reach
/// a provider only through these operations and hear of every change in an ad's life on the static events below.
class AdsProviderBase {
public:
    using ShowCalled = std::function<void()>;

    virtual ~AdsProviderBase() = default;

    /// One new instance of every provider the program has, in registration order.
    static std::vector<std::unique_ptr<AdsProviderBase>> GetAllProjectProviders();
    /// The two names are the same text; a missing provider has a missing name, and two missing names match.
    static bool DoProvidersNamesMatch(const AdsProviderBase* first, const AdsProviderBase* second);

    virtual void Init(Engine::GameObject* /*parent*/) {}
    virtual void OnProviderEnabled() {}
    virtual void OnProviderDisabled() {}
    virtual bool IsForcedOverMediators() { return false; }
    virtual int GetWaterfallIndex() { return -1; }
    virtual bool IsInterstitialReady() { return true; }
    virtual bool IsNativeReady() { return false; }
    virtual void DealInterstial() { m_providingInt = true; }
    virtual void DealRewards() { m_providingRV = true; }
    virtual void DealBanners() { m_providingBanner = true; }
    virtual void DealNatives() { m_providingNative = true; }
    /// `adShowCalled` runs only once the show has been handed to the service.
    virtual void ShowInterstitial(const std::string& /*location*/, ShowCalled /*adShowCalled*/) {}
    virtual bool IsInterstitialPlacementCapped(const std::string& /*location*/) { return false; }
    virtual bool IsRewardedVideoAvailable(const std::string& /*location*/) { return true; }
    virtual void ShowRewardedVideo(const std::string& /*location*/, ShowCalled /*adShowCalled*/) {}
    virtual void OnAppPause(bool /*isPaused*/) {}
    /// Seconds of unscaled frame time.
    virtual void Tick(float /*time*/) {}
    virtual void LoadBanner() {}
    virtual void SetBannerPosition(BannerPosition /*position*/) {}
    virtual void SetBannerSize(BannerSize /*size*/) {}
    virtual void SetBannerBackgroundColor(Engine::Color /*colour*/) {}
    virtual void DestroyBanner() {}
    virtual void SetConsent(bool /*consented*/) {}
    virtual void LoadNativeAd() {}
    virtual void ShowNativeAd(const std::string& /*location*/, NativeAdView* /*view*/, ShowCalled /*adShowCalled*/) {}
    virtual void DestroyNative() {}
    virtual bool IsNativeAdAvailable(const std::string& /*location*/) { return false; }
    virtual std::map<std::string, std::string> GetWaterfallStatusData() { return {}; }
    virtual void SetBannersVisible(bool visible) = 0;
    virtual std::string GetProviderName() const = 0;
    /// Screen pixels.
    virtual float GetBannerHeight() = 0;
    virtual void ClearInterstitial() = 0;
    virtual std::optional<CoreMediatorImpressionData> GetCoreInterstitialImpressionData() = 0;
    virtual std::optional<CoreMediatorImpressionData> GetCoreRewardImpressionData() = 0;
    virtual std::optional<CoreMediatorImpressionData> GetCoreBannerImpressionData() = 0;
    virtual std::optional<CoreMediatorImpressionData> GetCoreNativeImpressionData() = 0;
    virtual void SetCompetitorDataInterstitial(const CoreCompetitorImpressionData& data) = 0;
    virtual void SetCompetitorDataRewarded(const CoreCompetitorImpressionData& data) = 0;
    virtual void SetCompetitorDataBanner(const CoreCompetitorImpressionData& data) = 0;
    virtual void SetCompetitorDataNative(const CoreCompetitorImpressionData& data) = 0;

    // Shared by every provider; raised on the main thread from the service's callbacks.
    static inline Engine::Event<> OnInterstitialAdReadyEvent;
    static inline Engine::Event<> OnInterstitialAdLoadEvent;
    static inline Engine::Event<const std::string&> OnInterstitialAdLoadFailedEvent;
    static inline Engine::Event<> OnInterstitialAdShowSucceededEvent;
    static inline Engine::Event<const std::string&> OnInterstitialAdShowFailedEvent;
    static inline Engine::Event<const std::string&> OnInterstitialAdClickedEvent;
    static inline Engine::Event<const CoreAdImpressionData&> OnInterstitialAdStartedEvent;
    static inline Engine::Event<const std::string&> OnInterstitialAdFinishedEvent;
    static inline Engine::Event<> OnBannerAdLoadedEvent;
    static inline Engine::Event<const std::string&> OnBannerAdLoadFailedEvent;
    static inline Engine::Event<> OnBannerAdClickedEvent;
    static inline Engine::Event<> OnBannerAdScreenPresentedEvent;
    static inline Engine::Event<> OnBannerAdScreenDismissedEvent;
    static inline Engine::Event<> OnBannerAdLeftApplicationEvent;
    static inline Engine::Event<> OnRewardedAdLoadEvent;
    static inline Engine::Event<> OnRewardedVideoAdLoadedEvent;
    static inline Engine::Event<const CoreAdImpressionData&> OnRewardedVideoAdStartedEvent;
    static inline Engine::Event<> OnRewardedVideoAdRewardedEvent;
    static inline Engine::Event<int, const std::string&> OnRewardedVideoAdShowFailedEvent;
    static inline Engine::Event<const std::string&> OnRewardedVideoAdClickedEvent;
    static inline Engine::Event<> OnRewardedVideoAdSkippedEvent;
    static inline Engine::Event<> OnNativeAdLoadedEvent;
    static inline Engine::Event<const std::string&> OnNativeAdLoadFailedEvent;
    static inline Engine::Event<> OnNativeAdShowSucceededEvent;
    static inline Engine::Event<> OnNativeAdClickedEvent;
    static inline Engine::Event<> OnNativeAdStartedEvent;
    static inline Engine::Event<const std::string&> OnNativeAdFinishedEvent;

    // The raisers, one for each event: a raise with no listener does nothing.
    void OnInterstitialAdReady() { OnInterstitialAdReadyEvent.Raise(); }
    void OnInterstitialAdLoad() { OnInterstitialAdLoadEvent.Raise(); }
    void OnInterstitialAdLoadFailed(const std::string& text) { OnInterstitialAdLoadFailedEvent.Raise(text); }
    void OnInterstitialAdShowSucceeded() { OnInterstitialAdShowSucceededEvent.Raise(); }
    void OnInterstitialAdShowFailed(const std::string& text) { OnInterstitialAdShowFailedEvent.Raise(text); }
    void OnInterstitialAdClicked(const std::string& text) { OnInterstitialAdClickedEvent.Raise(text); }
    void OnInterstitialAdStarted(const CoreAdImpressionData& impression)
    {
        OnInterstitialAdStartedEvent.Raise(impression);
    }
    void OnInterstitialAdFinished(const std::string& text) { OnInterstitialAdFinishedEvent.Raise(text); }
    void OnBannerAdLoaded() { OnBannerAdLoadedEvent.Raise(); }
    void OnBannerAdLoadFailed(const std::string& text) { OnBannerAdLoadFailedEvent.Raise(text); }
    void OnBannerAdClicked() { OnBannerAdClickedEvent.Raise(); }
    void OnBannerAdScreenPresented() { OnBannerAdScreenPresentedEvent.Raise(); }
    void OnBannerAdScreenDismissed() { OnBannerAdScreenDismissedEvent.Raise(); }
    void OnBannerAdLeftApplication() { OnBannerAdLeftApplicationEvent.Raise(); }
    void OnRewardedAdLoad() { OnRewardedAdLoadEvent.Raise(); }
    void OnRewardedVideoAdLoaded() { OnRewardedVideoAdLoadedEvent.Raise(); }
    void OnRewardedVideoAdStarted(const CoreAdImpressionData& impression)
    {
        OnRewardedVideoAdStartedEvent.Raise(impression);
    }
    void OnRewardedVideoAdRewarded() { OnRewardedVideoAdRewardedEvent.Raise(); }
    void OnRewardedVideoAdShowFailed(int code, const std::string& error)
    {
        OnRewardedVideoAdShowFailedEvent.Raise(code, error);
    }
    void OnRewardedVideoAdClicked(const std::string& text) { OnRewardedVideoAdClickedEvent.Raise(text); }
    void OnRewardedVideoAdSkipped() { OnRewardedVideoAdSkippedEvent.Raise(); }
    void OnNativeAdLoaded() { OnNativeAdLoadedEvent.Raise(); }
    void OnNativeAdLoadFailed(const std::string& text) { OnNativeAdLoadFailedEvent.Raise(text); }
    void OnNativeAdShowSucceeded() { OnNativeAdShowSucceededEvent.Raise(); }
    void OnNativeAdClicked() { OnNativeAdClickedEvent.Raise(); }
    void OnNativeAdStarted() { OnNativeAdStartedEvent.Raise(); }
    void OnNativeAdFinished(const std::string& text) { OnNativeAdFinishedEvent.Raise(text); }

protected:
    bool IsProvidingInterstitials() const { return m_providingInt; }
    bool IsProvidingBanner() const { return m_providingBanner; }
    bool IsProvidingRewardVideo() const { return m_providingRV; }
    bool IsProvidingNative() const { return m_providingNative; }

private:
    bool m_providingInt = false;
    bool m_providingBanner = false;
    bool m_providingRV = false;
    bool m_providingNative = false;
};

} // namespace ZRAds::Ads
