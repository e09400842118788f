#pragma once

#include "engine/scene/object.h"
#include "monetisation/ads/ad_delegates.h"
#include "monetisation/ads/ad_system_base.h"
#include "monetisation/ads/video_result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Engine {
class GameObject;
}

namespace ZRAds::Ads {

struct CoreAdImpressionData;

/// Plays rewarded ads on request and answers each request once: `Finished` when the reward was earned, `Skipped`
/// when the ad closed without it, `Failed` or `FailedNoInternet` when no ad could play. Never paced, and deaf to the
/// no-ads purchase. While a request waits, an optional blocker keeps the player from acting and retries the show.
class AdSystemRewardVideos final : public AdSystemBase, public RewardAdBlockerDelegate {
public:
    static constexpr const char* AD_UNIT_TYPE_REWARD = "reward";
    static constexpr int ERROR_CODE_NO_INTERNET = 520;

    /// A named reward placement: what the player earns at that placement.
    struct AdPlacement {
        std::string RewardName;
        std::int32_t RewardAmount = 0;
        std::string PlacementName;

        AdPlacement(std::string placementName, std::string rewardName, std::int32_t rewardAmount)
            : RewardName(std::move(rewardName)), RewardAmount(rewardAmount), PlacementName(std::move(placementName))
        {
        }
        std::string ToString() const
        {
            return PlacementName + " : " + RewardName + " : " + std::to_string(RewardAmount);
        }
    };

    AdSystemRewardVideos();
    ~AdSystemRewardVideos() override;

    void Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* popUps);
    void ShowRewardAd(const std::string& location, VideoCallback callback);
    bool HasPendingRequest() const { return static_cast<bool>(m_adCallback); }

    void InitialiseProviders(const std::vector<AdsProviderBase*>& providers) override;
    std::optional<std::vector<std::string>>
    GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section) override;
    void DealProviderAd() override;
    AdAnalyticsEvent GetNewAdSchema() override;
    void SetAdUniqueIDToSchema(AdAnalyticsEvent& event) override;
    void SetRejectionCause(const std::string& systemCause, const std::string& mediatorCause) override;

    void RetryRewardVideo() override;
    void KillRewardAdBlocker() override;

private:
    bool TryShowProviderAd();
    void CallRewardCallback(VideoResult result);
    void RemoveRewardAdBlocker();
    RewardAdBlockerPopUp* GetBlocker();

    void HandleLoaded();
    void HandleStarted(const CoreAdImpressionData& impression);
    void HandleShowFailed(int errorCode, const std::string& errorText);
    void HandleClicked(const std::string& location);
    void HandleRewarded();
    void HandleSkipped();
    void HandlePlaygapStarted();
    void HandlePlaygapClosed();
    void HandlePlaygapRewarded();
    void HandlePlaygapFailed();
    void Started();
    void RaiseShown();

    bool m_initialised = false;
    VideoCallback m_adCallback;
    AdPopUpFactory* m_delegate = nullptr;
    Engine::Ref<Engine::GameObject> m_rewardAdBlockerObject;
    RewardAdBlockerPopUp* m_rewardAdBlocker = nullptr;
};

} // namespace ZRAds::Ads
