/*
 * Makes the promotion manager and display when the scene component starts, then hands both to the
 * facade; on destruction it closes the facade's section again. The display is initialised with a
 * plain pointer to the manager, so the manager has to be made first.
 */
#include "monetisation/crosspromo/cross_promotion_interface.h"

#include "core/facade/umbrella.h"
#include "engine/scene/field_readers.h"
#include "monetisation/crosspromo/cross_promotion_display.h"
#include "monetisation/crosspromo/cross_promotion_manager.h"

namespace ZRCrossPromotion {

void CrossPromotionInterface::Describe(Engine::Schema<CrossPromotionInterface>& schema)
{
    schema.Field("m_ambientTemplate", &CrossPromotionInterface::m_ambientTemplate)
        .Field("m_interstitialTemplate", &CrossPromotionInterface::m_interstitialTemplate)
        .Field("m_bannerTemplate", &CrossPromotionInterface::m_bannerTemplate);
}

CrossPromotionInterface::CrossPromotionInterface() = default;
CrossPromotionInterface::~CrossPromotionInterface() = default;

void CrossPromotionInterface::OnStart()
{
    m_crossPromotionManager = std::make_unique<CrossPromotion::CrossPromotionManager>();
    m_crossPromotionManager->Initialise();
    m_crossPromotionDisplay = std::make_unique<CrossPromotion::CrossPromotionDisplay>();
    m_crossPromotionDisplay->Initialise(this, m_crossPromotionManager.get());
    ZRCore::Umbrella::InitialiseCrossPromotionUmbrella(*m_crossPromotionManager, *m_crossPromotionDisplay);
}

void CrossPromotionInterface::OnDestroy()
{
    // No manager means OnStart did not run, so no section was opened and there is none to close.
    if (m_crossPromotionManager) {
        ZRCore::Umbrella::CloseCrossPromotionUmbrella(*m_crossPromotionManager);
    }
}

} // namespace ZRCrossPromotion
