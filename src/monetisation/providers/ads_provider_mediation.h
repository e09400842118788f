#pragma once

#include "monetisation/ads/ad_tasks.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/impression_data.h"

#include <memory>
#include <string>

namespace Platform {
class AdMediation;
struct AdImpression;
struct AdMediationListener;
} // namespace Platform

namespace ZRAds::Ads {

/// Our adapter to the ad-mediation service, with its ad-quality and bidding companions: it starts them with the
/// configured keys, keeps one interstitial,
/// one rewarded ad and one banner loading for the rest of the run (failed loads retry after 2, 4, ... 64 s of real
/// time), and turns the service's callbacks into the provider events and the shared ad events.
class AdsProviderMediation final : public AdsProviderBase {
public:
    static constexpr float BANNER_HEIGHT_DP = 50.0f;
    static constexpr float STANDARD_SCREEN_DPI = 160.0f;
    /// How long a closed rewarded ad waits for a late reward before it counts as skipped.
    static constexpr double AD_REWARD_MAX_WAIT_TIME = 0.5;

    AdsProviderMediation();
    ~AdsProviderMediation() override;

    void Init(Engine::GameObject* parent) override;
    int GetWaterfallIndex() override { return 0; }
    bool IsInterstitialReady() override;
    void ShowInterstitial(const std::string& location, ShowCalled adShowCalled) override;
    bool IsRewardedVideoAvailable(const std::string& location) override;
    void ShowRewardedVideo(const std::string& location, ShowCalled adShowCalled) override;
    void OnAppPause(bool isPaused) override;
    void LoadBanner() override;
    void DestroyBanner() override;
    void SetBannerPosition(BannerPosition position) override;
    void SetBannerSize(BannerSize size) override { m_bannerSize = size; }
    void SetBannersVisible(bool visible) override;
    /// Passes the player's answer to the consent question, once there is one; the tracking decision is not used.
    void SetConsent(bool canTrack) override;
    std::string GetProviderName() const override { return std::string(MEDIATION_PROVIDER_NAME); }
    float GetBannerHeight() override;
    void ClearInterstitial() override;
    std::optional<CoreMediatorImpressionData> GetCoreInterstitialImpressionData() override;
    std::optional<CoreMediatorImpressionData> GetCoreRewardImpressionData() override;
    std::optional<CoreMediatorImpressionData> GetCoreBannerImpressionData() override;
    std::optional<CoreMediatorImpressionData> GetCoreNativeImpressionData() override { return std::nullopt; }
    void SetCompetitorDataInterstitial(const CoreCompetitorImpressionData& data) override;
    void SetCompetitorDataRewarded(const CoreCompetitorImpressionData& data) override;
    void SetCompetitorDataBanner(const CoreCompetitorImpressionData& data) override;
    void SetCompetitorDataNative(const CoreCompetitorImpressionData&) override {}

    /// Paid interstitial impressions since start-up.
    int GetImpressionsPerSession() const { return m_impressionsPerSession; }
    /// The retry wait after the n-th failed load in a row, in seconds.
    static double RetryDelaySeconds(int failures);
    /// The competitors' impression JSON for analytics; an oversized text becomes an error text.
    static std::string ReturnAllCompetitorsAuctionResultJson(ImpressionDataWrapper& wrapper);
    /// `adSettings.mediatorJsonMaxCount` when the settings give one other than 0, else the waterfall's own cap.
    static std::int64_t GetMediatorJsonMaxCount();

private:
    struct Alive;

    void OnServiceReady();
    /// The service's callbacks, each reaching this provider only while it lives.
    Platform::AdMediationListener MakeListener();
    void StartAdQuality(const std::string& appKey);
    void InitialiseAdQuality(const std::string& appKey, const std::string& playerId);
    void StartBidding();
    /// Asks the bidding service for a bid on the slot first when it is started and the slot has a key.
    void BidThenLoad(int slot, const std::string& slotKey, void (Platform::AdMediation::*load)());
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadBannerAd();
    void RetryLater(int failures, void (AdsProviderMediation::*load)());
    void HandleInterstitialLoaded();
    void HandleInterstitialLoadFailed(const std::string& error);
    void HandleInterstitialOpened(const Platform::AdImpression& impression);
    void HandleInterstitialShowFailed(const std::string& error);
    void HandleInterstitialClosed();
    void HandleRewardedLoaded();
    void HandleRewardedLoadFailed(const std::string& error);
    void HandleRewardedOpened(const Platform::AdImpression& impression);
    void HandleRewardedShowFailed(int code, const std::string& error);
    void HandleRewardedEarned();
    void HandleRewardedClosed();
    void GiveReward();
    void SkipReward();
    void RewardedAttemptCompleted();
    void HandleBannerLoaded(float height);
    void HandleBannerLoadFailed(const std::string& error);
    void HandleImpressionPaid(const Platform::AdImpression& impression);
    /// The player's audience segment: days since install, boots and paid interstitials. Sent at start-up, after
    /// every interstitial and on every resume.
    void SendSegmentData();
    std::optional<CoreMediatorImpressionData> BuildRecord(ImpressionDataWrapper* wrapper, AdFormat format) const;
    /// "ad_impression_unified" of one ad: "loaded", "paid" (then delivered at once) or "error".
    void SendCustomImpressionData(const std::string& type, ImpressionDataWrapper* wrapper, bool flush);

    Platform::AdMediation* m_mediation = nullptr;
    std::shared_ptr<Alive> m_alive;
    bool m_initialised = false;
    bool m_serviceReady = false;
    bool m_adQualityEnabled = false;
    bool m_biddingStarted = false;
    bool m_hasInterstitials = false;
    bool m_hasRewarded = false;
    bool m_hasBanners = false;

    bool m_isInterstitialReady = false;
    int m_interstitialRetryAttempt = 0;
    std::string m_interstitialLocation;
    std::unique_ptr<ImpressionDataWrapper> m_pendingInterstitial;
    int m_impressionsPerSession = 0;

    bool m_isAdRewarded = false;
    bool m_isAdClosed = false;
    int m_rewardedRetryAttempt = 0;
    std::string m_rewardedLocation;
    AdWait m_skipAdWait;
    std::unique_ptr<ImpressionDataWrapper> m_pendingRewarded;

    bool m_bannerAdsEnabled = false;
    int m_bannerRetryAttempt = 0;
    float m_bannerHeightPixels = 0;
    BannerSize m_bannerSize = BannerSize::REGULAR;
    std::unique_ptr<ImpressionDataWrapper> m_pendingBanner;
};

} // namespace ZRAds::Ads
