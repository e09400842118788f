#pragma once

#include "engine/scene/object.h"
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
class AdsCoolDownManager;
struct CoreAdImpressionData;

/// The interstitial road: a request at a named location releases any earlier one, picks the provider whose loaded
/// ad earns most, asks the pacing rules, and shows the ad (or the ad-break pop-up first, or the offline fallback).
/// Every refusal is reported with its cause; the callback runs when the ad closes or the request ends. It also
/// tries one splash interstitial at launch on chosen boots, and may show a second interstitial after the first.
class AdSystemInterstitials final : public AdSystemBase {
public:
    using Callback = std::function<void()>;

    static constexpr const char* AD_UNIT_TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* SPLASH_INTERSTITIAL_LOCATION = "splash_interstitial";
    static constexpr double INTERSTITIAL_CLEAR_POP_UP_WAIT_TIME = 0.5;

    AdSystemInterstitials();
    ~AdSystemInterstitials() override;

    void Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* popUps);
    bool CanShowInterstitial(const std::string& location, bool skipCoolDown);
    void TryToShowInterstitial(const std::string& location, Callback onFinish, bool skipCoolDown);
    int GetWaterfallIndex() const;
    AdsCoolDownManager* GetCoolDownManager() { return m_adsCoolDownManager.get(); }

    void InitialiseProviders(const std::vector<AdsProviderBase*>& providers) override;
    std::optional<std::vector<std::string>>
    GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section) override;
    void DealProviderAd() override;
    AdAnalyticsEvent GetNewAdSchema() override;
    void SetAdUniqueIDToSchema(AdAnalyticsEvent& event) override;
    void SetRejectionCause(const std::string& systemCause, const std::string& mediatorCause) override;

private:
    struct Alive;

    void ShowInterstitialAd(const std::string& systemCause, std::string mediatorCause);
    bool TryShowProviderAd();
    void CallInterstitialCallback();
    void ClearInterstitialClearPopUp();
    void StartClearPopUpWait();
    void ShowClearPopUp();
    void ClearInterstitialAd();
    void CheckProbabilityForConsecutiveAd();
    bool CanShowAdBreakPopup(bool permission, bool ready);
    void ShowAdBreakPopup(const std::string& systemCause, const std::string& mediatorCause);
    void HandleAdBreakRewardChosen();
    void ClearAdBreakPopup();
    void CloseAdBreakPopup();
    bool CanShowSplashAd();
    void TryShowSplashAd();

    void HandleGameStageStarted();
    void HandleReady();
    void HandleLoadFailed(const std::string& error);
    void HandleShowSucceeded();
    void HandleShowFailed(const std::string& error);
    void HandleClicked(const std::string& location);
    void HandleStarted(const CoreAdImpressionData& impression);
    void HandleFinished(const std::string& adUnit);
    void HandlePlaygapStarted();
    void HandlePlaygapClosed();
    void HandlePlaygapFailed();
    void Started();
    void Finished();

    std::shared_ptr<Alive> m_alive;
    bool m_initialised = false;
    bool m_showConsecutiveAd = false;
    bool m_isGameStarted = false;
    bool m_isSplashAdShowAttempted = false;
    AdPopUpFactory* m_delegate = nullptr;
    Callback m_adCallback;
    std::unique_ptr<AdsCoolDownManager> m_adsCoolDownManager;
    AdWait m_interstitialClearPopUpTask;
    Engine::Ref<Engine::GameObject> m_clearInterstitialPopUp;
    Engine::Ref<Engine::GameObject> m_adBreakPopupObject;
    class AdBreakPopUp* m_adBreakPopup = nullptr;
};

} // namespace ZRAds::Ads
