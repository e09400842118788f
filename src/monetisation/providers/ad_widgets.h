#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"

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

/// Shows its object exactly when the ad-removal ownership equals `m_enableOnPurchase`.
class NoAdsController final : public Engine::Component {
public:
    static void Describe(Engine::Schema<NoAdsController>& schema)
    {
        schema.Field("m_enableOnPurchase", &NoAdsController::m_enableOnPurchase);
    }

private:
    void OnCreate() override;
    void OnStart() override { Apply(); }
    void OnDestroy() override;
    void Apply();

    bool m_enableOnPurchase = false;
};

/// Marks the video sign on a button that costs an ad.
class AndroidAdIcon final : public Engine::Component {
public:
    static void Describe(Engine::Schema<AndroidAdIcon>&) {}
};

} // namespace ZRAds::UI
