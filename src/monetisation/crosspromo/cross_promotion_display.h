/*
 * Declares the object that keeps the promotion interface, the location names and the current
 * banner between calls. Initialise must run before the rest, and a Can method needs asking before
 * its Show counterpart, which does not check the rules itself.
 */
#pragma once

#include "engine/scene/object.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace ZRCrossPromotion {
class CrossPromotionInterface;
namespace UI {
class CrossPromotionAmbient;
class CrossPromotionBanner;
} // namespace UI
} // namespace ZRCrossPromotion

namespace ZRCrossPromotion::CrossPromotion {

class CrossPromotionManager;

/// Turns the promotion rules into views: the ambient slot inside a screen, the interstitial pop-up, the banner and
/// the once-a-run boot interstitial. Main thread only.
class CrossPromotionDisplay final {
public:
    using Action = std::function<void()>;

    void Initialise(CrossPromotionInterface* crossPromoInterface, CrossPromotionManager* manager);

    bool TryShowCrossPromotionAmbient(Engine::GameObject* container);
    bool TryShowCrossPromotionAmbient(UI::CrossPromotionAmbient* ambient);
    bool CanShowCrossPromotionInterstitial();
    void ShowCrossPromotionInterstitial(Action finished, const std::string& analyticsLocation);
    void OtherInsterstitialShown();
    bool IsCrossPromotionCoolingDown() const;
    bool TryShowBootPromotionInterstitial(Action finished);
    bool CanShowCrossPromotionBanner();
    void ShowCrossPromotionBanner(Action played, Action failed);
    void BannerDestroy();

private:
    Engine::Ref<CrossPromotionInterface> m_crossPromoInterface;
    // Borrowed, so the manager has to outlive its use here.
    CrossPromotionManager* m_crossPromotionManager = nullptr;
    // These three defaults hold until Initialise finds a non-empty name in the interface.
    std::string m_interstitialLocation = "Interstitial";
    std::string m_bootInterstitialLocation = "Boot";
    std::string m_bannerLocation = "Banner";
    // Nothing in this class clears it, so one object makes at most one full boot attempt.
    bool m_bootCrossPromoInterstititalRequested = false;
    // The banner also destroys itself after its outcome, so this is tested before use.
    Engine::Ref<UI::CrossPromotionBanner> m_crossPromotionBanner;
};

} // namespace ZRCrossPromotion::CrossPromotion
