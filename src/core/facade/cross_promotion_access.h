#pragma once

namespace Engine {
class GameObject;
}

namespace ZRCrossPromotion {
namespace CrossPromotion {
class CrossPromotionDisplay;
class CrossPromotionManager;
} // namespace CrossPromotion
namespace UI {
class CrossPromotionAmbient;
}
} // namespace ZRCrossPromotion

namespace ZRCore {

/// The facade's cross-promotion section: the promotion slots of other titles, made by the scene's cross-promotion
/// component when it starts. Main thread only.
class CrossPromotionAccess final {
public:
    using Manager = ZRCrossPromotion::CrossPromotion::CrossPromotionManager;
    using Display = ZRCrossPromotion::CrossPromotion::CrossPromotionDisplay;

    CrossPromotionAccess(Manager& manager, Display& display) : m_manager(manager), m_display(display) {}

    /// Makes an ambient promotion under the container and binds it; false when nothing can show there.
    bool TryShowCrossPromotionAmbient(Engine::GameObject* container);
    /// Binds an ambient promotion that is already in place.
    bool TryShowCrossPromotionAmbient(ZRCrossPromotion::UI::CrossPromotionAmbient* ambient);
    bool TryShowCrossPromotionBootInterstitial();

    Manager& GetManager() const { return m_manager; }
    Display& GetDisplay() const { return m_display; }

private:
    Manager& m_manager;
    Display& m_display;
};

} // namespace ZRCore
