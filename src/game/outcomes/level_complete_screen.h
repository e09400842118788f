#pragma once

#include "game/levels/level_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <cstdint>

namespace Game {

/// The verdict. After a correct arrest it shows the pending reward and offers to collect it, double it for a video,
/// or, after two plain collects in a row, triple it; the chosen amount goes to the bank once and the jail follows.
/// After a wrong arrest it shows its pick-again form.
class LevelCompleteScreen final : public Engine::Component {
public:
    enum class AwardType { COLLECT = 0, DOUBLE = 1, TRIPLE = 2 };
    static constexpr int VIP_SPECIAL_LEVEL_MULT = 5;
    static constexpr int VIP_DOUBLE = 2;

    static void Describe(Engine::Schema<LevelCompleteScreen>& schema);

    /// The won level, right after the screen is made.
    void Init(const LevelManager::Level& level);

    void Collect();
    void CollectDouble();
    void CollectTriple();

    bool HasPaid() const { return m_paid; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    Engine::Task SuccessSequence();
    void SetButtonsInteractable(bool interactable);
    void AwardMoney(int multiplier);
    void AdFailed();

    Engine::Ref<Engine::GameObject> m_successForm;
    Engine::Ref<Engine::GameObject> m_failureForm;
    Engine::Ref<Engine::GameObject> m_stamp;
    Engine::Ref<Engine::Text> m_earningText;
    Engine::Ref<Engine::Text> m_multiplierNumber;
    Engine::Ref<Engine::Button> m_claimButton;
    Engine::Ref<Engine::Button> m_doubleButton;
    Engine::Ref<Engine::Button> m_tripleButton;
    Engine::Ref<Engine::GameObject> m_sparkles;
    /// Where a promotion of another title may show once the verdict has settled.
    Engine::Ref<Engine::GameObject> m_crossPromoContainer;

    int m_numTimesSkippedRV = 0;
    LevelManager::Level m_currentLevelData;
    bool m_wasSpecialLevel = false;
    bool m_success = false;
    int m_earningsMult = 1;
    AwardType m_awardType = AwardType::COLLECT;
    bool m_choiceMade = false;
    bool m_paid = false;
};

} // namespace Game
