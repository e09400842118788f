#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"

#include <memory>
#include <optional>
#include <string>

namespace ZRCrossPromotion {

namespace CrossPromotion {
class CrossPromotionDisplay;
class CrossPromotionManager;
} // namespace CrossPromotion

/// The scene's holder of the promotion views' templates. When the scene starts it makes the cross-promotion rules
/// and views and opens the facade's section for them; the section closes when it goes.
class CrossPromotionInterface final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CrossPromotionInterface>& schema);
    CrossPromotionInterface();
    ~CrossPromotionInterface() override;

    const std::shared_ptr<const Engine::Template>& GetAmbientTemplate() const { return m_ambientTemplate; }
    const std::shared_ptr<const Engine::Template>& GetInterstitialTemplate() const { return m_interstitialTemplate; }
    const std::shared_ptr<const Engine::Template>& GetBannerTemplate() const { return m_bannerTemplate; }
    /// This game names none of its own, so the display's defaults apply.
    std::optional<std::string> GetInterstitialLocationName() const { return std::nullopt; }
    std::optional<std::string> GetBootInterstitialLocationName() const { return std::nullopt; }
    std::optional<std::string> GetBannerLocationName() const { return std::nullopt; }

    CrossPromotion::CrossPromotionManager* GetManager() const { return m_crossPromotionManager.get(); }
    CrossPromotion::CrossPromotionDisplay* GetDisplay() const { return m_crossPromotionDisplay.get(); }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::shared_ptr<const Engine::Template> m_ambientTemplate;
    std::shared_ptr<const Engine::Template> m_interstitialTemplate;
    std::shared_ptr<const Engine::Template> m_bannerTemplate;
    std::unique_ptr<CrossPromotion::CrossPromotionManager> m_crossPromotionManager;
    std::unique_ptr<CrossPromotion::CrossPromotionDisplay> m_crossPromotionDisplay;
};

} // namespace ZRCrossPromotion
