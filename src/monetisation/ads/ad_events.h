#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <string>

namespace ZRAds {

/// The kind of a full-screen ad that has finished.
enum class AdType { UNKNOWN = 0, INTERSTITIAL = 1, REWARD = 2, BANNER = 3 };

namespace Ads {

struct CoreMediatorImpressionData;

/// What happens to ads: a full-screen ad starts, fails or has been shown, an impression was paid, a request was
/// refused, the banner changed. Audio, input, statistics, attribution, pacing and layout listen here instead of
/// talking to the ad systems.
struct AdEvents final {
    static inline Engine::Event<const std::string&> RewardAdShown;
    static inline Engine::Event<const std::string&> RewardAdSkipped;
    static inline Engine::Event<const std::string&> InterstitialAdShown;
    static inline Engine::Event<const std::string&> CrossPromotionAdShown;
    static inline Engine::Event<const std::string&> AdShown;
    static inline Engine::Event<> AdStartedShow;
    static inline Engine::Event<> AdFailedShow;
    static inline Engine::Event<const CoreMediatorImpressionData&> OnMediatorRevenuePaidEvent;
    /// The provider's name.
    static inline Engine::Event<const std::string&> OnFullscreenAdStartedEvent;
    static inline Engine::Event<AdType> OnFullscreenAdFinishedEvent;
    /// The reward paid.
    static inline Engine::Event<std::int64_t> AdBreakFinishedEvent;
    /// The ad unit type ("interstitial", "reward") and the rejection cause.
    static inline Engine::Event<const std::string&, const std::string&> AdDisplayFailedRejectionCauseEvent;
    static inline Engine::Event<> OnBannersStatusChangedEvent;

    static void SendRewardAdShownEvent(const std::string& location) { RewardAdShown.Raise(location); }
    static void SendRewardAdSkipped(const std::string& location) { RewardAdSkipped.Raise(location); }
    static void SendInterstitialAdShownEvent(const std::string& location) { InterstitialAdShown.Raise(location); }
    static void SendCrossPromotionAdShownEvent(const std::string& location) { CrossPromotionAdShown.Raise(location); }
    static void SendAdShownEvent(const std::string& location) { AdShown.Raise(location); }
    static void SendAdStartedShowEvent() { AdStartedShow.Raise(); }
    static void SendAdFailedShowEvent() { AdFailedShow.Raise(); }
    static void SendMediatorRevenuePaidEvent(const CoreMediatorImpressionData& impression)
    {
        OnMediatorRevenuePaidEvent.Raise(impression);
    }
    static void SendFullscreenAdStartedEvent(const std::string& providerName)
    {
        OnFullscreenAdStartedEvent.Raise(providerName);
    }
    static void SendFullscreenAdFinishedEvent(AdType adType) { OnFullscreenAdFinishedEvent.Raise(adType); }
    static void SendAdBreakFinished(std::int64_t rewardAmount) { AdBreakFinishedEvent.Raise(rewardAmount); }
    static void SendAdDisplayFailedRejectionCauseEvent(const std::string& adUnitType, const std::string& cause)
    {
        AdDisplayFailedRejectionCauseEvent.Raise(adUnitType, cause);
    }
    static void SendOnBannersStatusChangedEvent() { OnBannersStatusChangedEvent.Raise(); }
};

/// The state of one full-screen ad, for a provider that follows each of its ads from load to close.
class FullScreenAdLifeCycle {
public:
    enum class AdState {
        NONE = 0,
        LOADING = 1,
        LOADED = 2,
        FAILED_TO_LOAD = 3,
        SHOWN = 4,
        FAILED_TO_SHOW = 5,
        CLOSED = 6
    };

    virtual ~FullScreenAdLifeCycle() = default;

protected:
    void SetAdState(AdState state) { m_adState = state; }
    /// An ad that is loading or waiting to show is still wanted; in every other state it may go.
    bool CanClearAd() const { return m_adState != AdState::LOADING && m_adState != AdState::LOADED; }

private:
    AdState m_adState = AdState::NONE;
};

} // namespace Ads
} // namespace ZRAds
