#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <array>
#include <functional>

namespace Engine {
class GameObject;
}

namespace ZRAds::UI {

/// A menu button that buys ad removal and shows its price; hidden once ads are removed.
class NoAdsButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<NoAdsButton>& schema)
    {
        schema.Field("m_productCost", &NoAdsButton::m_productCost)
            .Handler("OnNoAdsPurchasePress", &NoAdsButton::OnNoAdsPurchasePress);
    }

    void OnNoAdsPurchasePress();

private:
    void OnCreate() override;
    void OnEnable() override { Configure(); }
    void OnDestroy() override;
    void Configure();

    Engine::Ref<Engine::Text> m_productCost;
};

/// The close button over the banner: pressing it offers ad removal.
class TryCloseBannerPopUp final : public Engine::Component {
public:
    static constexpr const char* POPUP_TYPE = "no_ads";
    /// The top-left corner, in anchor coordinates.
    static constexpr Engine::Vec2 BANNER_X_LEFT_POSITION{0, 1};

    static void Describe(Engine::Schema<TryCloseBannerPopUp>& schema)
    {
        schema.Field("m_closeButtonRoot", &TryCloseBannerPopUp::m_closeButtonRoot)
            .Handler("OnTryCloseBanner", &TryCloseBannerPopUp::OnTryCloseBanner);
    }

    void OnTryCloseBanner();

private:
    void OnCreate() override;
    void OnEnable() override;

    Engine::Ref<Engine::GameObject> m_closeButtonRoot;
};

/// Sizes its rectangle to the banner's height when its scene starts, so that what lies above it stays clear.
class BannerBackgroundScaler final : public Engine::Component {
public:
    static void Describe(Engine::Schema<BannerBackgroundScaler>&) {}

private:
    void OnStart() override;
};

/// The screen's safe area less the banner's strip while banners are on, so that nothing of a screen lies under the
/// banner; the strip comes back to the screen when banners go.
class BannerSafeArea final : public Engine::LayoutController {
public:
    static void Describe(Engine::Schema<BannerSafeArea>&) {}

    void LayoutSelf(Engine::RectTransform& own) override;
    /// The band at the bottom of the screen the banner takes now, in screen pixels; 0 without banners.
    static float GetBannerBand();
};

/// Shows its object exactly when the ad-removal ownership equals `m_enableOnPurchase`.
class NoAdsController final : public Engine::Component {
public:
    static void Describe(Engine::Schema<NoAdsController>& schema)
    {
        schema.Field("m_enableOnPurchase", &NoAdsController::m_enableOnPurchase);
    }

private:
    void OnStart() override;
    void OnDestroy() override;
    void Apply();

    bool m_enableOnPurchase = false;
};

/// Marks the video sign on a button that costs an ad.
class AndroidAdIcon final : public Engine::Component {
public:
    static void Describe(Engine::Schema<AndroidAdIcon>&) {}
};

/// Marks what only shows where in-app purchases are offered.
class NoIAPS final : public Engine::Component {
public:
    static void Describe(Engine::Schema<NoIAPS>&) {}
};

/// A retry timer whose waits grow along a fixed sequence (5, 15, 35, then 60 s); its owner ticks it every frame.
class ExponentialRetry final {
public:
    ExponentialRetry(std::function<void()> triggerCallback, int maxPow);

    void StartRetryTimer();
    /// Seconds since the last tick; the callback runs once per start when the wait is over.
    void Tick(float elapsed);
    void ResetPow();
    float GetRetryTimer() const { return m_retryTimer; }

private:
    static constexpr std::array<float, 4> s_sequence{5, 15, 35, 60};

    std::function<void()> m_triggerCallback;
    int m_maxPow;
    float m_retryTimer = 0;
    float m_retryPow = 0;
};

} // namespace ZRAds::UI
