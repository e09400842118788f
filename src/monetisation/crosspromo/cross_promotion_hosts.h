#pragma once

#include "monetisation/crosspromo/cross_promotion_view.h"
#include "services/ui/pop_up_base.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>
#include <vector>

namespace ZRCrossPromotion::UI {

/// A promotion slot inside a screen: it binds itself to the "Ambient" location through the facade and plays ad
/// after ad while it stays enabled.
class CrossPromotionAmbient final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CrossPromotionAmbient>& schema);

    void Init(const Location* location, std::string analyticsLocation,
              std::vector<CrossPromotion::VisualDependency> dependencies);
    void PressedButton();
    CrossPromotion* GetView() const { return m_crossPromotion.Get(); }
    const std::string& GetLocationName() const { return m_crossPromoLocation; }

private:
    void OnEnable() override;
    void OnStart() override;
    void StartupCheck();

    Engine::Ref<CrossPromotion> m_crossPromotion;
    std::string m_crossPromoLocation;
    std::string m_analyticsLocation;
    bool m_started = false;
    std::vector<CrossPromotion::VisualDependency> m_visualDependencies;
};

/// A promotion shown once over the game, which destroys itself after its outcome.
class CrossPromotionBanner final : public Engine::Component {
public:
    using Action = std::function<void()>;
    static void Describe(Engine::Schema<CrossPromotionBanner>& schema);

    void Init(const Location* location, Action played, Action failed);
    void PressedButton();

private:
    void OnStart() override;
    void OnDestroy() override;
    void Played();
    void Failed();

    Engine::Ref<CrossPromotion> m_crossPromotion;
    Action m_playedCallback;
    Action m_failCallback;
};

/// A full-screen promotion pop-up with a close button that appears after the location's delay.
class CrossPromotionInterstitialPopup final : public ZRCore::UI::PopUpBase {
public:
    static void Describe(Engine::Schema<CrossPromotionInterstitialPopup>& schema);

    void Init(const Location* location, std::string analyticsLocation);
    void PressedAd();
    void PressedClose();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ShowCountdown(float seconds);

    Engine::Ref<Engine::Text> m_closeButtonTimerText;
    Engine::Ref<Engine::GameObject> m_closeButtonIconObject;
    Engine::Ref<Engine::GameObject> m_closeButtonTimerObject;
    Engine::Ref<CrossPromotion> m_crossPromotion;
    std::string m_analyticsLocation;
    float m_closeButtonTimer = 0;
    std::string m_locationName;
};

/// A small button with the publisher's banner that opens the publisher's page, both from the remote settings.
class PublishButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PublishButton>& schema);
    void OnPressed();

private:
    void OnStart() override;
    void LoadImage();

    Engine::Ref<Engine::RawImage> m_banner;
    std::string m_url;
};

} // namespace ZRCrossPromotion::UI
