/*
 * Forwards the core layer's ad calls to the AdsManager, so that callers need not know whether one
 * exists. Without a manager, queries return false, zero or an empty map, and commands do nothing.
 */
#include "core/facade/ads_access.h"

#include "monetisation/ads/ad_system_base.h"
#include "monetisation/ads/ads_manager.h"

namespace ZRCore {

// The manager is kept as a plain pointer and not owned, so it has to outlive this object or be
// null.
AdsAccess::AdsAccess(ZRAds::Ads::AdsManager* adsManager) : m_adsManager(adsManager) {}

bool AdsAccess::CanShowInterstitialAd(const std::string& location)
{
    return m_adsManager && m_adsManager->CanShowInterstitial(location, false);
}

// With no manager the request is dropped and `finished` is not called; ShowRewardAd and
// ShowNativeAd treat their callbacks the same way.
void AdsAccess::ShowInterstitialAd(const std::string& location, std::function<void()> finished)
{
    if (m_adsManager) {
        m_adsManager->TryToShowInterstitial(location, std::move(finished), false);
    }
}

void AdsAccess::ShowRewardAd(const std::string& location, VideoCallback callback)
{
    if (m_adsManager) {
        m_adsManager->ShowRewardAdAd(location, std::move(callback));
    }
}

void AdsAccess::SetBannerAdsEnabled(bool enabled)
{
    if (m_adsManager) {
        m_adsManager->EnableBannerAds(enabled);
    }
}

bool AdsAccess::GetBannerAdsEnabled()
{
    return m_adsManager && m_adsManager->GetBannerAdsEnabled();
}

float AdsAccess::GetBannersHeight()
{
    return m_adsManager ? m_adsManager->GetBannersHeight() : 0;
}

void AdsAccess::SetBannerSizeToRegular()
{
    if (m_adsManager) {
        m_adsManager->SetBannerSizeToRegular();
    }
}

void AdsAccess::SetBannerSizeToRectangular()
{
    if (m_adsManager) {
        m_adsManager->SetBannerSizeToRectangular();
    }
}

void AdsAccess::SetBannerBackgroundColor(float red, float green, float blue, float alpha)
{
    if (m_adsManager) {
        m_adsManager->SetBannerBackgroundColor(Engine::Color{red, green, blue, alpha});
    }
}

void AdsAccess::ShowNativeAd(const std::string& location, ZRAds::Ads::NativeAdView* view,
                             std::function<void()> callback)
{
    if (m_adsManager) {
        m_adsManager->ShowNativeAd(location, view, std::move(callback));
    }
}

bool AdsAccess::IsAdShowing()
{
    // Static state of the ad systems, so the answer does not depend on a manager.
    return ZRAds::Ads::AdSystemBase::IsAdShowing();
}

std::optional<std::map<std::string, std::map<std::string, std::string>>> AdsAccess::GetProvidersWaterfallStatus()
{
    if (!m_adsManager) {
        // An engaged but empty map, so a caller testing the optional still finds a value.
        return std::map<std::string, std::map<std::string, std::string>>{};
    }
    return m_adsManager->GetProvidersWaterfallStatus();
}

} // namespace ZRCore
