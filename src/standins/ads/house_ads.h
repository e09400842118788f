#pragma once

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "platform/ad_bidding.h"
#include "platform/ad_mediation.h"
#include "platform/ad_quality.h"
#include "platform/offline_ads.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Standins {

/// The full-screen house ad itself: drawn above the game, it takes the input and focus while it shows, counts its
/// time down, and gives focus back before it reports the close.
class HouseAdScreen final {
public:
    struct Show {
        bool rewarded = false;
        /// Seconds before the close button works; 0 for at once.
        double closableAfter = 0;
        /// Seconds of watching that earn the reward.
        double rewardAfter = 0;
        std::function<void()> opened;
        std::function<void()> earned;
        /// Called on a later frame than the close, after focus is back; says whether the reward was earned.
        std::function<void(bool earned)> closed;
    };

    HouseAdScreen();
    ~HouseAdScreen();

    void Open(Show show);
    bool IsShowing() const { return m_showing; }
    /// The close button, as the player would press it; false when it cannot close yet.
    bool PressClose();

private:
    struct Alive;

    void Tick();

    std::shared_ptr<Alive> m_alive;
    Engine::World::StepId m_step = 0;
    bool m_showing = false;
    Show m_show;
    double m_openedAt = 0;
    bool m_earned = false;
    Engine::Ref<Engine::GameObject> m_screen;
};

/// The stand-in for the ad-mediation service: house ads that really load, show and report. A full-screen ad covers
/// the game, takes the input and focus, and can be closed after 2 s (an interstitial) or left at any time (a
/// rewarded one, which earns its reward after 5 s). The banner is a strip at the bottom of the screen. Every answer
/// comes on a later frame, on the main thread; a paid impression is reported before the close.
class HouseAdMediation final : public Platform::AdMediation {
public:
    static constexpr double INTERSTITIAL_CLOSE_AFTER = 2.0;
    static constexpr double REWARDED_LENGTH = 5.0;
    static constexpr float BANNER_HEIGHT = 50.0f;
    /// The codes of a failed rewarded show: the network's "no connection", and any other failure.
    static constexpr int ERROR_NO_CONNECTION = 520;
    static constexpr int ERROR_SHOW_FAILED = 509;

    /// How the stand-in misbehaves, for tests.
    struct Behaviour {
        bool fill = true;
        bool failLoad = false;
        /// A show fails with this code instead of showing. Without it a show fails with `ERROR_NO_CONNECTION` only
        /// while the device has no network, as the network's own service does.
        std::optional<int> failShowCode;
        /// The reward of a rewarded ad is reported after its close instead of before.
        bool rewardAfterClose = false;
        double revenue = 0.012;
    };

    HouseAdMediation();
    ~HouseAdMediation() override;

    void SetBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }
    Behaviour& GetBehaviour() { return m_behaviour; }

    void Initialise(const std::string& appKey, Platform::AdMediationListener listener) override;
    void SetUserId(const std::string& userId) override { m_userId = userId; }
    void SetConsent(bool canTrack) override { m_consent = canTrack; }
    void OnPause(bool) override {}
    void SetSegment(const std::map<std::string, std::string>& customValues) override { m_segment = customValues; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return m_interstitialReady; }
    void ShowInterstitial(const std::string& placement) override;
    void LoadRewarded() override;
    bool IsRewardedReady() const override { return m_rewardedReady; }
    void ShowRewarded(const std::string& placement) override;
    void LoadBanner(int size) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    HouseAdScreen& GetScreen() { return m_screen; }
    bool IsBannerVisible() const;
    bool GetConsent() const { return m_consent; }
    const std::string& GetAppKey() const { return m_appKey; }
    const std::string& GetUserId() const { return m_userId; }
    /// The custom values of the last segment handed in.
    const std::map<std::string, std::string>& GetSegment() const { return m_segment; }

private:
    struct Alive;

    void Later(std::function<void(HouseAdMediation&)> work);
    Platform::AdImpression Impression(const std::string& adUnit, const std::string& placement);

    Behaviour m_behaviour;
    Platform::AdMediationListener m_listener;
    std::shared_ptr<Alive> m_alive;
    HouseAdScreen m_screen;
    std::string m_appKey;
    std::string m_userId;
    bool m_consent = false;
    std::map<std::string, std::string> m_segment;
    bool m_interstitialReady = false;
    bool m_rewardedReady = false;
    bool m_bannerLoaded = false;
    bool m_bannerWanted = false;
    int m_auction = 0;
    Engine::Ref<Engine::GameObject> m_banner;
};

/// The stand-in for the offline-ads service: the same house ad, shown without a network fill.
class HouseOfflineAds final : public Platform::OfflineAds {
public:
    /// A show fails instead of showing, for tests.
    bool failShow = false;

    HouseOfflineAds();
    ~HouseOfflineAds() override;

    void Initialise(const std::string& apiKey, Platform::OfflineAdsListener listener) override;
    void ShowInterstitial() override;
    void ShowRewarded() override;
    /// The close button of the ad that shows, as the player would press it.
    bool PressClose() { return m_screen.PressClose(); }

private:
    struct Alive;

    void Show(bool rewarded);

    std::shared_ptr<Alive> m_alive;
    HouseAdScreen m_screen;
    Platform::OfflineAdsListener m_listener;
};

/// The stand-in ad-quality companion: it starts on a later frame, or fails when a test asks it to.
class HouseAdQuality final : public Platform::AdQuality {
public:
    bool failInitialise = false;

    void Initialise(const std::string& appKey, const std::string& userId, std::function<void()> succeeded,
                    std::function<void(int code, const std::string& message)> failed) override;
    void SetConsent(bool consented) override { consent = consented; }

    bool consent = false;
    int initialisations = 0;
    std::string userId;
};

/// The stand-in bidding service: every bid wins with house network data, or fails when a test asks it to.
class HouseAdBidding final : public Platform::AdBidding {
public:
    bool failBids = false;
    int bidsAsked = 0;

    void Start(const std::string& appKey) override { m_started = !appKey.empty(); }
    void RequestBid(Slot slot, const std::string& slotKey, BidAnswer answer) override;

private:
    bool m_started = false;
};

} // namespace Standins
