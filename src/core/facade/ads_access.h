#pragma once

#include "engine/scene/object.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ZRAds::Ads {
class AdsManager;
class NativeAdView;
enum class VideoResult;
} // namespace ZRAds::Ads

namespace ZRCore {

/// The facade's ads section: every ad operation of the game and the services. Each first checks that the ads
/// manager still exists, and gives its default when it does not.
class AdsAccess final {
public:
    using VideoCallback = std::function<void(ZRAds::Ads::VideoResult)>;

    explicit AdsAccess(ZRAds::Ads::AdsManager* adsManager);

    bool CanShowInterstitialAd(const std::string& location);
    /// Without a manager the callback is not called.
    void ShowInterstitialAd(const std::string& location, std::function<void()> finished);
    /// Without a manager the callback is not called.
    void ShowRewardAd(const std::string& location, VideoCallback callback);
    void SetBannerAdsEnabled(bool enabled);
    bool GetBannerAdsEnabled();
    float GetBannersHeight();
    void SetBannerSizeToRegular();
    void SetBannerSizeToRectangular();
    void SetBannerBackgroundColor(float red, float green, float blue, float alpha);
    void ShowNativeAd(const std::string& location, ZRAds::Ads::NativeAdView* view, std::function<void()> callback);
    /// A full-screen ad shows; needs no manager.
    bool IsAdShowing();
    /// Each reporting provider's waterfall status under its name: an empty table without the ads manager, none when
    /// no provider in use reports one.
    std::optional<std::map<std::string, std::map<std::string, std::string>>> GetProvidersWaterfallStatus();

private:
    Engine::Ref<ZRAds::Ads::AdsManager> m_adsManager;
};

} // namespace ZRCore
