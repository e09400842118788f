#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "monetisation/ads/video_result.h"
#include "monetisation/providers/ads_provider_base.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {

class AdPopUpFactory;
class AdSystemBanners;
class AdSystemBase;
class AdSystemInterstitials;
class AdSystemNative;
class AdSystemRewardVideos;

/// Holds one instance of every provider of the program and finds them by name.
class AdsProviderChecker final {
public:
    AdsProviderChecker();

    /// For each name, in order, the first provider of that name; names no provider carries add nothing.
    std::vector<AdsProviderBase*> GetAvailableProviders(const std::vector<std::string>& names) const;

private:
    std::vector<std::unique_ptr<AdsProviderBase>> m_projectProviders;
};

/// The single owner of the advertising layer: it makes the four ad systems, takes the providers the settings name
/// into use once, fans lifecycle, consent and the no-ads purchase out to them, and answers the facade's ad section.
class AdsManager final : public Engine::Component {
public:
    using VideoResult = Ads::VideoResult;

    static void Describe(Engine::Schema<AdsManager>&) {}

    AdsManager();
    ~AdsManager() override;

    /// Start-up; the ad systems themselves are initialised when the start-up queue reaches them.
    void Initialise(AdPopUpFactory* adsInterface);
    void CoreInitialisationCompleted();
    void DoOnApplicationPause(bool isPaused);

    bool CanShowInterstitial(const std::string& location, bool skipCoolDown);
    void TryToShowInterstitial(const std::string& location, std::function<void()> onFinish, bool skipCoolDown);
    void ShowRewardAdAd(const std::string& location, VideoCallback onFinish);
    void ShowNativeAd(const std::string& location, NativeAdView* view, std::function<void()> onAdShowCompleted);
    void EnableBannerAds(bool enabled);
    bool GetBannerAdsEnabled() const;
    float GetBannersHeight() const;
    void SetBannerSizeToRegular();
    void SetBannerSizeToRectangular();
    void SetBannerSize(BannerSize size);
    void SetBannerPosition(BannerPosition position);
    void SetBannerBackgroundColor(Engine::Color colour);
    const std::vector<AdsProviderBase*>& GetProvidersInProject() const { return m_providersToUse; }
    /// Provider name to its waterfall status; none when no provider reports any.
    std::optional<std::map<std::string, std::map<std::string, std::string>>> GetProvidersWaterfallStatus();

    AdSystemInterstitials* GetInterstitialSystem() { return m_intsSystem.get(); }
    AdSystemRewardVideos* GetRewardSystem() { return m_rvsSystem.get(); }
    AdSystemBanners* GetBannerSystem() { return m_bannersSystem.get(); }
    AdSystemNative* GetNativeSystem() { return m_nativeSystem.get(); }

    /// Run by the start-up queue.
    void InitialiseAdSystems();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void CreateAdSystems();
    std::vector<AdsProviderBase*> GetAdSystemProviders(AdSystemBase& system);
    void SetAvailableProviders(AdSystemBase& system, const std::vector<AdsProviderBase*>& providers);
    void AddProvidersToUse(AdsProviderBase* provider);
    void SendActiveMediatorsAnalyticsEvent();
    void SetAdsEnabled(bool enabled);
    void ConfigureAdsEnabled();
    void SetConsent(bool canTrack);
    void HandleProductsStateUpdated();

    std::vector<AdsProviderBase*> m_providersToUse;
    AdPopUpFactory* m_adsInterface = nullptr;
    std::unique_ptr<AdSystemInterstitials> m_intsSystem;
    std::unique_ptr<AdSystemRewardVideos> m_rvsSystem;
    std::unique_ptr<AdSystemBanners> m_bannersSystem;
    std::vector<AdSystemBase*> m_adSystems;
    std::unique_ptr<AdSystemNative> m_nativeSystem;
    std::unique_ptr<AdsProviderChecker> m_providerChecker;
    bool m_listening = false;
    bool m_systemsInitialised = false;
};

} // namespace ZRAds::Ads
