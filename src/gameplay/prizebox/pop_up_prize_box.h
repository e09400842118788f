#pragma once

#include "engine/animation/animator.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/prizebox/prize_box_visit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameplay {

class PopUpPrizeBox;

/// Where the prize box's ads, payments, unlocks and sounds go. Unset, ads go through the facade, money into the
/// facade's bank, cosmetics to the cosmetic manager, and no sound plays.
struct PrizeBoxServices {
    std::function<void(const std::string& location, std::function<void()> success, std::function<void()> fail)>
        showRewardAd;
    std::function<void(std::int64_t amount)> payMoney; ///< context "prize_box", reward type "collect"
    std::function<void(const std::string& clientId)> unlockCosmetic;
    std::function<void(const std::string& clip)> playSound;

    static PrizeBoxServices& Current();
};

/// One chest of the prize box.
class PrizeBoxCell final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PrizeBoxCell>& schema)
    {
        schema.Field("m_anim", &PrizeBoxCell::m_anim)
            .Field("m_prizeAmount", &PrizeBoxCell::m_prizeAmount)
            .Field("m_prizeImage", &PrizeBoxCell::m_prizeImage)
            .Handler("OnPress", &PrizeBoxCell::OnPress);
    }
    void Config(PopUpPrizeBox* parent, int index);
    void OnPress();
    void Wiggle();
    /// The chest's opening animation has ended.
    void AnimEvent_OpenFinished();
    bool IsOpen() const { return m_isOpen; }
    void ShowOpened(int value);

private:
    void PlayState(const char* state);

    Engine::Ref<Engine::Animator> m_anim;
    Engine::Ref<Engine::Text> m_prizeAmount;
    Engine::Ref<Engine::UiImage> m_prizeImage;
    bool m_isOpen = false;
    int m_prizeValue = 0;
    int m_index = 0;
    Engine::Ref<PopUpPrizeBox> m_parent;
};

/// One key slot of the prize box.
class PrizeBoxKeyCell final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PrizeBoxKeyCell>& schema) { schema.Field("m_anim", &PrizeBoxKeyCell::m_anim); }
    void UseKey();
    void ShowKey();
    void PlayLockedAnim();
    void PlayUnlockedAnim();

private:
    void PlayState(const char* state);
    Engine::Ref<Engine::Animator> m_anim;
};

/// The prize box: nine chests opened with three keys, more keys for a rewarded ad (twice at most), and the winnings
/// paid once when it is collected. The back button is refused.
class PopUpPrizeBox final : public Engine::Component {
public:
    static constexpr float TIME_BETWEEN_WIGGLES = 2.5F;
    static constexpr float CLOSE_DELAY = 2.0F;
    static constexpr std::string_view TEMPLATE = "Templates/PopUps/PrizeBox/PopUpPrizeBox";

    static void Describe(Engine::Schema<PopUpPrizeBox>& schema)
    {
        schema.Field("m_cell", &PopUpPrizeBox::m_cell)
            .Field("m_key", &PopUpPrizeBox::m_key)
            .Field("m_cellGrid", &PopUpPrizeBox::m_cellGrid)
            .Field("m_keyGrid", &PopUpPrizeBox::m_keyGrid)
            .Field("m_moreKeys", &PopUpPrizeBox::m_moreKeys)
            .Field("m_closeButton", &PopUpPrizeBox::m_closeButton)
            .Field("m_totalText", &PopUpPrizeBox::m_totalText)
            .Field("m_cellSpacing", &PopUpPrizeBox::m_cellSpacing)
            .Field("m_keySpacing", &PopUpPrizeBox::m_keySpacing)
            .Handler("OnMoreKeysPressed", &PopUpPrizeBox::OnMoreKeysPressed)
            .Handler("OnClosePrizePopUpPressed", &PopUpPrizeBox::OnClosePrizePopUpPressed);
    }

    /// Raised when the pop-up goes, with whether a cosmetic was won and the money won.
    static inline Engine::Event<bool, std::int64_t> PopUpClosed;
    static bool IsShowing() { return s_isShowing; }
    bool AllowHardBackButtonPress() const { return false; }

    /// Opens the box when the keys are there and no box shows; false otherwise. The callback runs when it closes.
    static bool TryDoUnlockFlow(std::function<void()> closed, Engine::GameObject* parent = nullptr);

    void Config(std::vector<int> unlocks, std::string bestUnlockId = {}, bool allCosmeticsUnlocked = false);
    void OpenCell(PrizeBoxCell& cell, int index);
    void OpenAnimFinished();
    void OnMoreKeysPressed();
    void OnClosePrizePopUpPressed();
    void OnAdSuccess();
    void OnAdFailed();
    bool IsScreenResolved() const { return m_cellsWaitingToOpenFinish == 0; }
    const PrizeBoxVisit* Visit() const { return m_visit ? &*m_visit : nullptr; }
    std::vector<PrizeBoxCell*> Cells() const;
    std::vector<PrizeBoxKeyCell*> Keys() const;

private:
    void OnDestroy() override;
    void RefreshTotal();
    Engine::Task WiggleSequence();
    Engine::Task CloseDelay(int seconds);
    Engine::Task FinalSequence();

    std::shared_ptr<const Engine::Template> m_cell;
    std::shared_ptr<const Engine::Template> m_key;
    Engine::Ref<Engine::GameObject> m_cellGrid;
    Engine::Ref<Engine::GameObject> m_keyGrid;
    Engine::Ref<Engine::GameObject> m_moreKeys;
    Engine::Ref<Engine::GameObject> m_closeButton;
    Engine::Ref<Engine::Text> m_totalText;
    float m_cellSpacing = 130; ///< canvas units between chests
    float m_keySpacing = 80;
    std::optional<PrizeBoxVisit> m_visit;
    std::vector<Engine::Ref<PrizeBoxCell>> m_cells;
    std::vector<Engine::Ref<PrizeBoxKeyCell>> m_keys;
    int m_cellsWaitingToOpenFinish = 0;
    Engine::TaskHandle m_closeDelay;
    std::function<void()> m_closedCallback;
    static inline bool s_isShowing = false;
    // No pop-up outlives its world.
    static inline const Engine::WorldReset s_reset{[] { s_isShowing = false; }};
};

/// Makes the prize box's component types known to templates; the game does not open the prize box, so its own list
/// of types leaves them out.
void RegisterPrizeBoxTypes();

} // namespace ZRGameplay
