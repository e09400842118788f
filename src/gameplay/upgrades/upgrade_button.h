/*
 * Declares the buy button's state: references filled in from the template, a cached cost, the
 * payment mode and the keys of three saved values. Those values are stored per upgrade type, so
 * buttons with the same type share them and they outlast the button itself.
 */
#pragma once

#include "core/savedata/save_key.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/ui/ui_animator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZRGameplay {

/// The buy button of one named upgrade: shows its name, level, cost and value, buys a level with bank money, and
/// under the upgrade's offer rules turns into a free level for a rewarded ad; it also drives the first-buy hint.
class UpgradeButton final : public Engine::Component {
public:
    enum class CostType : int { MONEY = 0, VIDEO = 1 };

    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;
    // Counts the starts at which the level was affordable; a money purchase sets it back to 0.
    static inline const ZRCore::SaveData::SaveKey AFFORD_COST{"upgrade_afford_cost"};
    // Counts the starts at which it was not, once enough games were played; any purchase or an
    // affordable start clears it.
    static inline const ZRCore::SaveData::SaveKey UNAFFORD_COST{"upgrade_unafford_cost"};
    static inline const ZRCore::SaveData::SaveKey PURCHASED{"upgrade_purchased"};

    static void Describe(Engine::Schema<UpgradeButton>& schema);

    void OnPressed();
    void PlayPressAnim();
    void UpdateUI();
    CostType GetCostType() const { return m_costType; }
    // Call before OnStart, which reads name, order and cost for the type.
    void SetType(std::string type) { m_type = std::move(type); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void HandleMoneyChanged(std::int64_t total, const std::string& currency, std::int64_t change);
    void HandleGameStarted();
    void TrySetUpVideoReward();
    void SwitchToVideo();
    void MoneyPurchase();
    void RewardedPurchase();
    void ShowMax();
    void PlayDefaultState();
    void SetHint(bool on);
    void SpawnPressEffect();
    Engine::Task DestroyLater(Engine::Ref<Engine::GameObject> effect);
    std::int64_t Money() const;
    // Reads the balance afresh but the cost from the cache, so the cost must be refreshed after a
    // level change.
    bool Affordable() const { return Money() >= m_upgradeCost; }
    void Play(const char* state);

    std::string m_type;
    Engine::Ref<Engine::Text> m_name;
    Engine::Ref<Engine::Text> m_level;
    Engine::Ref<Engine::Text> m_cost;
    Engine::Ref<Engine::Text> m_value;
    Engine::Ref<Engine::Button> m_button;
    Engine::Ref<ZRCore::UI::UIAnimator> m_uiAnimator;
    Engine::Ref<Engine::GameObject> m_FTUEUpgradeArrow;
    Engine::Ref<Engine::GameObject> m_uiBlocker;
    std::shared_ptr<const Engine::Template> m_onPressVFX;
    std::string m_levelString = "Level {0}";
    // When empty, UpdateUI falls back to "#,##0".
    std::string m_costValueFormat;
    std::int64_t m_upgradeCost = 0;
    CostType m_costType = CostType::MONEY;
    bool m_started = false;
};

} // namespace ZRGameplay
