#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "monetisation/ads/ad_delegates.h"
#include "monetisation/ads/ad_tasks.h"
#include "monetisation/ads/video_result.h"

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

/// Announces an ad break before a paced interstitial and pays coins for sitting through it; it can offer a
/// rewarded ad for a bigger reward instead. The player's first choice settles it: later presses do nothing.
class AdBreakPopup final : public Engine::Component, public Ads::AdBreakPopUp {
public:
    static constexpr const char* AD_BREAK_RV_LOCATION = "ad_break_popup";
    static constexpr const char* REWARD_EARNED_CONTEXT = "ad_break_popup";
    static constexpr const char* TEXT_COLLECT = "AdBreakPopup.CollectButton";
    static constexpr const char* TEXT_CONTINUE = "AdBreakPopup.ContinueButton";

    static void Describe(Engine::Schema<AdBreakPopup>& schema);

    void SetClosed(std::function<void()> closed) { m_closed = std::move(closed); }
    void Initialize(std::function<void()> showInterstitial, std::function<void()> rewardChosen) override;
    void Close() override;
    Engine::GameObject* GetGameObject() override { return &Component::GetGameObject(); }

    void OnCollectButtonPressed();
    void OnNoThanksButtonPressed();
    void OnRewardAdButtonPressed();

    float GetMoneyEarnedInt() const { return m_moneyEarnedInt; }
    float GetMoneyEarnedRV() const { return m_moneyEarnedRV; }
    /// The coins an interstitial earns for a balance, as a whole multiple of ten (halves to even).
    static float RewardFor(float percentage, std::int64_t money);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ReadSettings();
    void ApplyBackground();
    void ComputeEarnings();
    void HideCoinRewardDisplay();
    Engine::Task ArmAutoplayAtEndOfFrame();
    void StartAutoplay();
    /// True the first time only: every way on is taken once.
    bool Settle();
    void ShowInterstitial();
    void PayReward();
    static void HandleRewardResult(Engine::Ref<AdBreakPopup> self, std::int64_t rvAmount, Ads::VideoResult result);
    static void Pay(std::int64_t amount);
    void HideButtons();

    Engine::Ref<Engine::GameObject> m_rewardButton;
    Engine::Ref<Engine::GameObject> m_noThanksButton;
    Engine::Ref<Engine::GameObject> m_interstitialRewardCoinDisplayUI;
    Engine::Ref<Engine::GameObject> m_collectButton;
    Engine::Ref<Engine::Text> m_interstitialRewardText;
    Engine::Ref<Engine::Text> m_rvRewardText;
    Engine::Ref<Engine::Text> m_noThanksRewardText;
    Engine::Ref<Engine::Text> m_collectButtonText;
    Engine::Ref<Engine::UiImage> m_adBreakPopUpBackgroundImage;

    bool m_enableRVOption = false;
    bool m_isCollectButtonEnabled = false;
    bool m_noRewardOffered = false;
    int m_minRewardAmountInt = 0;
    int m_minRewardAmountRV = 0;
    int m_backgroundTransparency = 0;
    float m_rewardPercentageInt = 0;
    float m_rewardPercentageRV = 0;
    std::string m_backgroundColorHexCode;
    std::int64_t m_autoplayIntAfterMs = 0;
    std::int64_t m_delayUntilNoThanksMs = 0;

    float m_moneyEarnedInt = 0;
    float m_moneyEarnedRV = 0;
    std::function<void()> m_interstitialAdShowHandler;
    std::function<void()> m_rewardAdCallback;
    std::function<void()> m_closed;
    Ads::AdWait m_noThanksDelayWait;
    Ads::AdWait m_showIntWait;
    bool m_settled = false;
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
            .Field("m_adBreakPopupTemplate", &AdsInterface::m_adBreakPopupTemplate)
            .Field("m_nativeViewObject", &AdsInterface::m_nativeViewObject);
    }

    const std::shared_ptr<const Engine::Template>& GetRewardAdBlocker() const { return m_rewardAdBlockerTemplate; }
    const std::shared_ptr<const Engine::Template>& GetInterstitialClearTemplate() const
    {
        return m_interstitialClearTemplate;
    }
    const std::shared_ptr<const Engine::Template>& GetAdBreakPopup() const { return m_adBreakPopupTemplate; }
    const std::shared_ptr<const Engine::Template>& GetBannerBackgroundTemplate() const
    {
        return m_bannerBackgroundTemplate;
    }
    Engine::GameObject* GetNativeView() override { return m_nativeViewObject.Get(); }

    Ads::AdPopUp* ShowInterstitialClearPopUp(std::function<void()> closed) override;
    Ads::AdBreakPopUp* ShowAdBreakPopup(std::function<void()> closed) override;
    Ads::RewardAdBlockerPopUp* ShowRewardAdBlocker() override;
    Engine::GameObject* CreateBannerBackground() override;

private:
    std::shared_ptr<const Engine::Template> m_rewardAdBlockerTemplate;
    std::shared_ptr<const Engine::Template> m_interstitialClearTemplate;
    std::shared_ptr<const Engine::Template> m_bannerBackgroundTemplate;
    std::shared_ptr<const Engine::Template> m_adBreakPopupTemplate;
    Engine::Ref<Engine::GameObject> m_nativeViewObject;
};

} // namespace ZRAds::Interface
