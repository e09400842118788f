#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>

namespace ZRAds::Ads {

/// How the offline-ads fallback tells the ad systems that its ad started, closed, rewarded or failed.
struct PlaygapEvents final {
    static inline Engine::Event<> OnInterstitialAdStarted;
    static inline Engine::Event<> OnInterstitialAdClosed;
    static inline Engine::Event<> OnInterstitialAdFailed;
    static inline Engine::Event<> OnRewardedVideoAdStarted;
    static inline Engine::Event<> OnRewardedVideoAdClosed;
    static inline Engine::Event<> OnRewardedVideoAdUserRewarded;
    static inline Engine::Event<> OnRewardedVideoAdFailed;

    static void SendOnInterstitialAdStarted() { OnInterstitialAdStarted.Raise(); }
    static void SendOnInterstitialAdClosed() { OnInterstitialAdClosed.Raise(); }
    static void SendOnInterstitialAdFailed() { OnInterstitialAdFailed.Raise(); }
    static void SendOnRewardedVideoAdStarted() { OnRewardedVideoAdStarted.Raise(); }
    static void SendOnRewardedVideoAdClosed() { OnRewardedVideoAdClosed.Raise(); }
    static void SendOnRewardedVideoAdUserRewarded() { OnRewardedVideoAdUserRewarded.Raise(); }
    static void SendOnRewardedVideoAdFailed() { OnRewardedVideoAdFailed.Raise(); }
};

/// The scene component around the offline-ads service: when the settings allow it, the ad systems hand it the
/// interstitial or rewarded ad that no network could fill.
class PlaygapManager final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PlaygapManager>&) {}

    /// The first live instance, or none.
    static PlaygapManager* Instance();
    /// Hands an interstitial to the service when the fallback is allowed; the answer says whether it did.
    bool ShowInterstitial();
    bool ShowRewardVideo();
    static bool CanShowPlaygap();
    /// The service's key, a build setting.
    static std::string GetAPIKey();

private:
    struct Alive;

    void OnCreate() override;
    void OnDestroy() override;
    void HandleShowImpression(const std::string& impressionId);
    void HandleUserEarnedReward();
    void HandleShowFailed(const std::string& error);
    void HandleShowCompleted();

    std::shared_ptr<Alive> m_alive;
    bool m_isIntplaying = false;
    bool m_isRVplaying = false;
    bool m_rvRewarded = false;
};

} // namespace ZRAds::Ads
