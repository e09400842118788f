/*
 * Owns the single access object through which other code reaches cross-promotion, and forwards its
 * show requests to the display. The manager and display passed at initialisation must outlive that
 * object or be closed first. Until initialisation and after closing, CrossPromotion() returns
 * null, so callers have to check it.
 */
#include "core/facade/cross_promotion_access.h"

#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/scene/world.h"
#include "monetisation/crosspromo/cross_promotion_display.h"
#include "monetisation/crosspromo/cross_promotion_manager.h"

#include <memory>

namespace ZRCore {

namespace {

std::unique_ptr<CrossPromotionAccess> s_crossPromotionAccess;
// A world reset drops the access, so the next initialisation can bind a new manager and display.
const Engine::WorldReset s_reset([] { s_crossPromotionAccess.reset(); });

void Log(std::string_view line)
{
    Debugging::Debugger::Log(line, Debugging::SharedSystems::Systems::CROSS_PROMOTION,
                             Debugging::Debugger::Colour::WHITE);
}

} // namespace

CrossPromotionAccess* Umbrella::CrossPromotion()
{
    return s_crossPromotionAccess.get();
}

void Umbrella::InitialiseCrossPromotionUmbrella(ZRCrossPromotion::CrossPromotion::CrossPromotionManager& manager,
                                                ZRCrossPromotion::CrossPromotion::CrossPromotionDisplay& display)
{
    // While an access exists, a further call changes nothing and the first pair stays in use.
    if (!s_crossPromotionAccess) {
        s_crossPromotionAccess = std::make_unique<CrossPromotionAccess>(manager, display);
    }
}

void Umbrella::CloseCrossPromotionUmbrella(const ZRCrossPromotion::CrossPromotion::CrossPromotionManager& manager)
{
    // Compared by address, so a manager that lost the race to initialise cannot close the access
    // belonging to another.
    if (s_crossPromotionAccess && &s_crossPromotionAccess->GetManager() == &manager) {
        s_crossPromotionAccess.reset();
    }
}

bool CrossPromotionAccess::TryShowCrossPromotionAmbient(Engine::GameObject* container)
{
    Log("TryShowCrossPromotionAmbient(containerTransform)");
    return m_display.TryShowCrossPromotionAmbient(container);
}

bool CrossPromotionAccess::TryShowCrossPromotionAmbient(ZRCrossPromotion::UI::CrossPromotionAmbient* ambient)
{
    Log("TryShowCrossPromotionAmbient(ambientBehaviour)");
    return m_display.TryShowCrossPromotionAmbient(ambient);
}

bool CrossPromotionAccess::TryShowCrossPromotionBootInterstitial()
{
    return m_display.TryShowBootPromotionInterstitial({});
}

} // namespace ZRCore
