#pragma once

#include "monetisation/ads/ad_system_base.h"
#include "monetisation/ads/ad_tasks.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace ZRAds::Ads {

class AdPopUpFactory;
class NativeAdView;

/// Fills a native view with an ad when a native provider has one. With no native provider a request is answered
/// at once, so that its caller never waits for an ad that cannot come.
class AdSystemNative final : public AdSystemBase {
public:
    static constexpr const char* AD_UNIT_TYPE_NATIVE = "native";
    static constexpr double LOAD_DELAY = 3.0;

    AdSystemNative();
    ~AdSystemNative() override;

    void Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* templates);
    void ShowNativeAd(const std::string& location, NativeAdView* view, std::function<void()> callback);
    void EnableNativeAds(bool enabled);
    /// The templates component's native view object; none without one.
    Engine::GameObject* GetNativeView() const;

    void InitialiseProviders(const std::vector<AdsProviderBase*>& providers) override;
    void SetAdsEnabled(bool enabled) override;
    std::optional<std::vector<std::string>>
    GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section) override;
    void DealProviderAd() override;
    AdAnalyticsEvent GetNewAdSchema() override;

private:
    struct Alive;

    void CallNativeCallBack();
    void LoadNative();
    void StartLoadDelay();
    void DestroyNativeAd();
    void HandleLoadFailed(const std::string& error);
    void HandleShowFailed(const std::string& error);
    void HandleShowSucceeded();
    void HandleClicked();
    void HandleStarted();
    void HandleFinished(const std::string& adUnit);

    std::shared_ptr<Alive> m_alive;
    AdPopUpFactory* m_delegate = nullptr;
    bool m_nativeAdsEnabled = false;
    std::function<void()> m_adCallback;
    AdWait m_loadDelay;
};

} // namespace ZRAds::Ads
