#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "monetisation/ads/ad_delegates.h"

#include <functional>
#include <memory>

namespace ZRAds::UI {

/// Shown while a rewarded ad is awaited: it keeps the player from acting, asks again for the ad at intervals and
/// gives up after the configured time. Back does nothing while it shows.
class RewardAdBlocker final : public Engine::Component, public Ads::RewardAdBlockerPopUp {
public:
    static void Describe(Engine::Schema<RewardAdBlocker>&) {}

    void Init(Ads::RewardAdBlockerDelegate* delegate) override;
    void AdLoaded() override;
    void AdShowFailed() override;
    bool IsFinished() const override;
    void Close() override;
    Engine::GameObject* GetGameObject() override { return &Component::GetGameObject(); }

private:
    void OnUpdate() override;
    void RetryShow();
    void Outcome(const char* what);

    double m_closeTimer = 0;
    double m_pingTimer = 0;
    double m_overtimeTimer = 0;
    bool m_finished = false;
    bool m_pendingRetry = false;
    bool m_pendingFinish = false;
    bool m_waitingOnShowAttemptCallback = true;
    Ads::RewardAdBlockerDelegate* m_delegate = nullptr;
};

/// Shown half a second into an interstitial request that found no ad; closing it ends the request.
class ClearInterstitialPopUp final : public Engine::Component, public Ads::AdPopUp {
public:
    static void Describe(Engine::Schema<ClearInterstitialPopUp>& schema)
    {
        schema.Handler("OnClosePressed", &ClearInterstitialPopUp::OnClosePressed);
    }

    void SetClosed(std::function<void()> closed) { m_closed = std::move(closed); }
    void OnClosePressed();
    /// Closes the open instance, if any.
    static void ClosePopUp();
    void Close() override { OnClosePressed(); }
    Engine::GameObject* GetGameObject() override { return &Component::GetGameObject(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::function<void()> m_closed;
    bool m_closing = false;
};

} // namespace ZRAds::UI

namespace ZRAds::Interface {

/// The boot object's holder of the ad layer's templates; it opens the ad pop-ups for the ad systems. A template it
/// lacks means that pop-up is not shown.
class AdsInterface final : public Engine::Component, public Ads::AdPopUpFactory {
public:
    static void Describe(Engine::Schema<AdsInterface>& schema)
    {
        schema.Field("m_rewardAdBlockerTemplate", &AdsInterface::m_rewardAdBlockerTemplate)
            .Field("m_interstitialClearTemplate", &AdsInterface::m_interstitialClearTemplate)
            .Field("m_bannerBackgroundTemplate", &AdsInterface::m_bannerBackgroundTemplate)
            .Field("m_adBreakPopupTemplate", &AdsInterface::m_adBreakPopupTemplate);
    }

    Ads::AdPopUp* ShowInterstitialClearPopUp(std::function<void()> closed) override;
    Ads::AdBreakPopUp* ShowAdBreakPopup(std::function<void()> closed) override;
    Ads::RewardAdBlockerPopUp* ShowRewardAdBlocker() override;
    Engine::GameObject* CreateBannerBackground() override;

private:
    std::shared_ptr<const Engine::Template> m_rewardAdBlockerTemplate;
    std::shared_ptr<const Engine::Template> m_interstitialClearTemplate;
    std::shared_ptr<const Engine::Template> m_bannerBackgroundTemplate;
    std::shared_ptr<const Engine::Template> m_adBreakPopupTemplate;
};

} // namespace ZRAds::Interface
