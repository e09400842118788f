#pragma once

#include <functional>

namespace Engine {
class GameObject;
}

namespace ZRAds::Ads {

/// A pop-up the ad systems open and close: the clear pop-up after a no-fill, the ad-break pop-up before an
/// interstitial, the blocker while a rewarded ad is awaited. It destroys its own object when it closes.
class AdPopUp {
public:
    virtual ~AdPopUp() = default;
    /// Closes with the closing animation and sound; the closed callback runs.
    virtual void Close() = 0;
    virtual Engine::GameObject* GetGameObject() = 0;
};

/// The blocker's side of a pending rewarded request.
class RewardAdBlockerDelegate {
public:
    virtual ~RewardAdBlockerDelegate() = default;
    virtual void RetryRewardVideo() = 0;
    virtual void KillRewardAdBlocker() = 0;
};

/// The blocking pop-up of a rewarded request: it retries the show and gives up after a bounded time.
class RewardAdBlockerPopUp : public AdPopUp {
public:
    virtual void Init(RewardAdBlockerDelegate* delegate) = 0;
    virtual void AdLoaded() = 0;
    virtual void AdShowFailed() = 0;
    virtual bool IsFinished() const = 0;
};

/// The ad-break pop-up: offers an interstitial, or a rewarded ad in its place.
class AdBreakPopUp : public AdPopUp {
public:
    /// `showInterstitial` shows the interstitial; `rewardChosen` runs once the rewarded ad the pop-up offered ended.
    virtual void Initialize(std::function<void()> showInterstitial, std::function<void()> rewardChosen) = 0;
};

/// Opens the ad layer's pop-ups; the templates component implements it. Each answers none when its template is
/// missing. `closed` runs when the pop-up closes.
class AdPopUpFactory {
public:
    virtual ~AdPopUpFactory() = default;
    virtual AdPopUp* ShowInterstitialClearPopUp(std::function<void()> closed) = 0;
    virtual AdBreakPopUp* ShowAdBreakPopup(std::function<void()> closed) = 0;
    virtual RewardAdBlockerPopUp* ShowRewardAdBlocker() = 0;
    /// The strip behind the banner, hidden at first; none when its template is missing.
    virtual Engine::GameObject* CreateBannerBackground() = 0;
    /// The object a native ad fills; none when the templates component holds none.
    virtual Engine::GameObject* GetNativeView() = 0;
};

} // namespace ZRAds::Ads
