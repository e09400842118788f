#pragma once

#include "engine/scene/object.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_system_base.h"
#include "monetisation/ads/ad_tasks.h"
#include "monetisation/providers/ads_provider_base.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace ZRAds::Ads {

class AdPopUpFactory;

/// Keeps a banner on screen while the game wants one and ads are allowed: loads it through the best provider, shows
/// the strip behind it, retries failed loads after a wait that doubles each time, and takes it away while another
/// provider's full-screen ad plays.
class AdSystemBanners final : public AdSystemBase {
public:
    static constexpr float AD_RELOAD_WAIT_TIME = 10.0f;

    AdSystemBanners();
    ~AdSystemBanners() override;

    void Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* popUps);
    void EnableBannerAds(bool enabled);
    /// Ads allowed and the game's banner switch on.
    bool AdsEnabled() const { return m_adsEnabled && m_bannerAdsEnabled; }
    bool GetBannerSwitch() const { return m_bannerAdsEnabled; }
    void SetBannerSize(BannerSize size);
    void SetBannerPosition(BannerPosition position);
    void SetBannerBackgroundColor(Engine::Color colour);
    float GetBannerHeight() const { return m_maxBannersHeight; }
    float GetReloadWaitTime() const { return m_adReloadTime; }
    bool IsBannerLoaded() const { return m_bannerLoaded; }

    void InitialiseProviders(const std::vector<AdsProviderBase*>& providers) override;
    void ProductsStateUpdated() override { LoadBanner(); }
    void SetAdsEnabled(bool enabled) override;
    std::optional<std::vector<std::string>>
    GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section) override;
    void DealProviderAd() override;
    AdAnalyticsEvent GetNewAdSchema() override;

private:
    struct Alive;

    void LoadBanner();
    void SelectPossibleWinningAdProviderFromWaterfall();
    void DestroyBanner();
    void StartReloadWait();
    void ShowBannerBackground();

    void HandleLoaded();
    void HandleBackgroundStep();
    void HandleLoadFailed(const std::string& error);
    void HandleClicked();
    void HandleScreenPresented();
    void HandleScreenDismissed();
    void HandleFullscreenStarted(const std::string& providerName);
    void HandleFullscreenFinished(AdType adType);

    std::shared_ptr<Alive> m_alive;
    AdPopUpFactory* m_delegate = nullptr;
    bool m_initialised = false;
    bool m_bannerAdsEnabled = false;
    bool m_bannerLoadingOrShowing = false;
    bool m_bannerLoaded = false;
    float m_adReloadTime = AD_RELOAD_WAIT_TIME;
    float m_maxBannersHeight = 0;
    Engine::Ref<Engine::GameObject> m_bannerBackground;
    AdWait m_bannerLoadTask;
    bool m_bannerDestroyedOnAdPlayed = false;
    bool m_listeningForBackground = false;
};

} // namespace ZRAds::Ads
