/*
 * Asks the cross-promotion service, when there is one, to show its ambient promotion.
 */
#include "gameplay/widgets/try_show_ambient_ad.h"

#include "core/facade/cross_promotion_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/field_readers.h"

namespace ZRGameplay {

void TryShowAmbientAd::Describe(Engine::Schema<TryShowAmbientAd>& schema)
{
    schema.Field("m_parent", &TryShowAmbientAd::m_parent);
}

void TryShowAmbientAd::OnStart()
{
    if (ZRCore::CrossPromotionAccess* promotion = ZRCore::Umbrella::CrossPromotion()) {
        // The own object also serves when the configured parent no longer exists.
        promotion->TryShowCrossPromotionAmbient(m_parent ? m_parent.Get() : &GetGameObject());
    }
}

} // namespace ZRGameplay
