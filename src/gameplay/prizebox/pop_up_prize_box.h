#pragma once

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
#include "gameplay/cosmetics/cosmetic_data.h"
#include "gameplay/prizebox/prize_box_visit.h"
#include "services/ui/pop_up_base.h"
#include "services/ui/ui_animator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameplay {

class PopUpPrizeBox;

/// Where the prize box's ads, payments, unlocks and sounds go. Unset, ads go through the facade, money into the
/// facade's bank, cosmetics to the cosmetic manager, and sounds to the audio section's sound list.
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
    static constexpr const char* ANIM_IDLE_SHAKE = "PrizeChestCell-IdleShake";
    static constexpr const char* ANIM_DEFAULT = "PrizeChestCell-Default";
    static constexpr const char* ANIM_CHEST_OPEN = "PrizeChestCell-ChestOpen";
    static constexpr const char* ANIM_TOP_PRIZE_OPEN = "PrizeChestCell-TopPrizeOpen";

    static void Describe(Engine::Schema<PrizeBoxCell>& schema)
    {
        schema.Field("m_anim", &PrizeBoxCell::m_anim)
            .Field("m_prizeAmount", &PrizeBoxCell::m_prizeAmount)
            .Field("m_prizeImage", &PrizeBoxCell::m_prizeImage)
            .Handler("OnPress", &PrizeBoxCell::OnPress);
    }
    void Config(PopUpPrizeBox* parent, int index);
    void OnPress();
    /// A closed chest shakes, then settles back.
    void Wiggle();
    /// The chest's opening animation has ended.
    void AnimEvent_OpenFinished();
    bool IsOpen() const { return m_isOpen; }
    /// Opens the chest on its money, or on the cosmetic's picture.
    void ShowOpened(int value, const std::shared_ptr<const Engine::Sprite>& picture = nullptr);

private:
    void PlayState(const char* state, std::function<void()> finished = {});

    Engine::Ref<ZRCore::UI::UIAnimator> m_anim;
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
    static constexpr const char* ANIM_KEY_IDLE = "PrizeChest-KeyIdle";
    static constexpr const char* ANIM_KEY_AWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_KEY_LOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_KEY_UNLOCKED = "PrizeChest-KeyUnlocked";

    static void Describe(Engine::Schema<PrizeBoxKeyCell>& schema) { schema.Field("m_anim", &PrizeBoxKeyCell::m_anim); }
    void UseKey();
    void ShowKey();
    /// The awarded key: its animation, then the key sound and `finished`.
    void PlayRewardedAnim(std::function<void()> finished);
    void PlayLockedAnim();
    void PlayUnlockedAnim();

private:
    void PlayState(const char* state, std::function<void()> finished = {});

    Engine::Ref<ZRCore::UI::UIAnimator> m_anim;
};

/// The prize box: nine chests opened with three keys, more keys for a rewarded ad (twice at most), and the winnings
/// paid once when it is collected. The back button is refused.
class PopUpPrizeBox final : public ZRCore::UI::PopUpBase {
public:
    static constexpr int MAX_REWARD_VIDEOS = PrizeBoxVisit::MAX_REWARD_VIDEOS;
    static constexpr int NUMBER_OF_CELLS = PrizeBoxVisit::NUMBER_OF_CELLS;
    static constexpr int NUMBER_OF_KEYS = PrizeBoxVisit::NUMBER_OF_KEYS;
    static constexpr int MAX_CELLS_CAN_UNLOCK = PrizeBoxVisit::NUMBER_OF_CELLS;
    static constexpr float TIME_BETWEEN_WIGGLES = 2.5F;
    static constexpr float CLOSE_DELAY = 2.0F;
    static constexpr const char* ANIM_DOUBLEBUTTON_INTRO = "DoubleButton-Intro";
    /// Under the packaged templates.
    static constexpr const char* TEMPLATE_PATH = "PopUps/PrizeBox/PopUpPrizeBox";

    static void Describe(Engine::Schema<PopUpPrizeBox>& schema)
    {
        schema.Field("m_cell", &PopUpPrizeBox::m_cell)
            .Field("m_key", &PopUpPrizeBox::m_key)
            .Field("m_cellGrid", &PopUpPrizeBox::m_cellGrid)
            .Field("m_keyGrid", &PopUpPrizeBox::m_keyGrid)
            .Field("m_moreKeys", &PopUpPrizeBox::m_moreKeys)
            .Field("m_moreKeysAnim", &PopUpPrizeBox::m_moreKeysAnim)
            .Field("m_closeButton", &PopUpPrizeBox::m_closeButton)
            .Field("m_bestUnlock", &PopUpPrizeBox::m_bestUnlock)
            .Field("m_bestFallback", &PopUpPrizeBox::m_bestFallback)
            .Field("m_totalText", &PopUpPrizeBox::m_totalText)
            .Field("m_cellSpacing", &PopUpPrizeBox::m_cellSpacing)
            .Field("m_keySpacing", &PopUpPrizeBox::m_keySpacing)
            .Handler("OnMoreKeysPressed", &PopUpPrizeBox::OnMoreKeysPressed)
            .Handler("OnClosePrizePopUpPressed", &PopUpPrizeBox::OnClosePrizePopUpPressed);
    }

    /// Raised when the pop-up goes, with whether a cosmetic was won and the money won.
    static inline Engine::Event<bool, std::int64_t> PopUpClosed;
    static bool IsShowing() { return s_isShowing; }
    bool AllowHardBackButtonPress() override { return false; }

    /// Made under the shared canvas with `closed` as its close callback; none when it cannot be made.
    static PopUpPrizeBox* Open(std::function<void()> closed);

    /// Lays out the chests and keys for the visit's nine money prizes and shows the best prize to be won.
    void Config(std::vector<int> unlocks);
    /// Opens the chest with the next key: what it holds, its sound, and the offer or collection when keys run out.
    void OpenCell(PrizeBoxCell& cell, int index);
    void OpenAnimFinished();
    void AddToPrizeMoney(int amount);
    void SetUnlockID(const std::string& clientId);
    bool CanOpenMore() const { return m_visit && m_visit->CanOpenMore(); }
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
    void OpenBox(int key, const PrizeBoxVisit::Opening& opening);
    void ShowMoreKeys();
    Engine::Task WiggleSequence();
    Engine::Task CloseDelay(int seconds);
    Engine::Task FinalSequence();

    std::shared_ptr<const Engine::Template> m_cell;
    std::shared_ptr<const Engine::Template> m_key;
    Engine::Ref<Engine::GameObject> m_cellGrid;
    Engine::Ref<Engine::GameObject> m_keyGrid;
    Engine::Ref<Engine::GameObject> m_moreKeys;
    Engine::Ref<ZRCore::UI::UIAnimator> m_moreKeysAnim;
    Engine::Ref<Engine::GameObject> m_closeButton;
    Engine::Ref<Engine::UiImage> m_bestUnlock;
    std::shared_ptr<const Engine::Sprite> m_bestFallback;
    Engine::Ref<Engine::Text> m_totalText;
    float m_cellSpacing = 130; ///< canvas units between chests
    float m_keySpacing = 80;
    /// The cosmetic this visit can win, none when nothing is left.
    CosmeticRecord m_bestCosmetic;
    std::optional<PrizeBoxVisit> m_visit;
    std::vector<Engine::Ref<PrizeBoxCell>> m_cells;
    std::vector<Engine::Ref<PrizeBoxKeyCell>> m_keys;
    int m_cellsWaitingToOpenFinish = 0;
    Engine::TaskHandle m_closeDelay;
    static inline bool s_isShowing = false;
    // No pop-up outlives its world.
    static inline const Engine::WorldReset s_reset{[] { s_isShowing = false; }};
};

/// Makes the prize box's component types known to templates; the game does not open the prize box, so its own list
/// of types leaves them out.
void RegisterPrizeBoxTypes();

} // namespace ZRGameplay
