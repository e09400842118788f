/*
 * Runs the prize-box pop-up, from laying out chests and keys to paying the winnings. Config has to
 * follow Open, since it creates the visit without which presses and collecting do nothing. A press
 * travels from the cell to OpenCell, which lets the visit decide the result, shows it on the chest
 * and passes it to OpenBox; that either offers more keys for an ad or starts the closing sequence.
 * Both the close button's handler and the closing sequence end in OnClosePrizePopUpPressed, where
 * the visit is settled once. Functions set in PrizeBoxServices take the place of the default
 * sound, ad, bank and cosmetic calls.
 */
#include "gameplay/prizebox/pop_up_prize_box.h"

#include "core/facade/audio_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/utils/list_extensions.h"
#include "engine/assets/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "gameplay/prize/prize_manager.h"
#include "services/audio/audio_manager.h"
#include "services/gamecore/bank.h"

namespace ZRGameplay {
namespace {

void PlaySound(const std::string& clip)
{
    // A sound function set in the services replaces the audio manager entirely; with neither
    // present the clip is skipped silently.
    const PrizeBoxServices& services = PrizeBoxServices::Current();
    if (services.playSound) {
        services.playSound(clip);
    } else if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->PlayOneShotSFX(audio->AudioSoundList().Get(clip), 1.0F, 2, 1.0F);
    }
}

/// Plays the state; without an animator or such a state there is nothing to wait for, and `finished` runs at once.
void PlayOrFinish(ZRCore::UI::UIAnimator* animator, const char* state, std::function<void()> finished)
{
    // Both branches have to pass on the callback, because the count raised in OpenCell goes down
    // again only through it.
    if (animator != nullptr && animator->HasAnimationStateWithName(state)) {
        animator->PlayAnimation(state, std::move(finished));
    } else if (finished) {
        finished();
    }
}

/// The cosmetic the box can give now: the next unlock whose progress bar is not filling.
CosmeticRecord BestCosmetic()
{
    return CosmeticManager::Exist() ? CosmeticManager::Instance()->GetNextUnlock(true) : nullptr;
}

} // namespace

// One instance is shared by all boxes and handed out by non-const reference, so a function
// assigned here takes effect at the next call that uses it.
PrizeBoxServices& PrizeBoxServices::Current()
{
    static PrizeBoxServices services;
    return services;
}

void PrizeBoxCell::Config(PopUpPrizeBox* parent, int index)
{
    m_parent = Engine::Ref<PopUpPrizeBox>(parent);
    m_index = index;
}

void PrizeBoxCell::PlayState(const char* state, std::function<void()> finished)
{
    PlayOrFinish(m_anim.Get(), state, std::move(finished));
}

void PrizeBoxCell::OnPress()
{
    // Only ShowOpened sets m_isOpen, so a chest whose press OpenCell refused stays closed and can
    // be pressed again later.
    if (PopUpPrizeBox* parent = m_parent.Get(); parent != nullptr && !m_isOpen) {
        parent->OpenCell(*this, m_index);
    }
}

void PrizeBoxCell::ShowOpened(int value, const std::shared_ptr<const Engine::Sprite>& picture)
{
    // Set before any animation starts, so that further presses and wiggles are ignored while the
    // chest is still opening.
    m_isOpen = true;
    m_prizeValue = value;
    for (const char* closedPart : {"Lid", "Mark"}) { // the chest's closed look, where the template has one
        if (Engine::GameObject* part = GetGameObject().Find(closedPart)) {
            part->SetActive(false);
        }
    }
    if (auto* chest = GetGameObject().GetComponent<Engine::UiImage>()) {
        chest->SetColor(Engine::Color{1.0F, 0.93F, 0.7F, 1.0F});
    }
    if (Engine::Text* text = m_prizeAmount.Get()) {
        text->SetText(value == PrizeBoxVisit::COSMETIC ? "" : std::to_string(value));
        text->GetGameObject().SetActive(value != PrizeBoxVisit::COSMETIC);
    }
    if (value == PrizeBoxVisit::COSMETIC) {
        if (Engine::UiImage* image = m_prizeImage.Get()) {
            // Without a picture the image keeps the sprite it already has and is still shown.
            if (picture != nullptr) {
                image->SetSprite(picture);
            }
            image->GetGameObject().SetActive(true);
        }
    }
    // The callback holds a Ref instead of a bare pointer, since the cell may be destroyed before
    // the animation ends. It can also run inside this very call when there is no animation to
    // play.
    PlayState(value == PrizeBoxVisit::COSMETIC ? ANIM_TOP_PRIZE_OPEN : ANIM_CHEST_OPEN,
              [self = Engine::Ref<PrizeBoxCell>(this)] {
                  if (self) {
                      self->AnimEvent_OpenFinished();
                  }
              });
}

void PrizeBoxCell::AnimEvent_OpenFinished()
{
    if (PopUpPrizeBox* parent = m_parent.Get()) {
        parent->OpenAnimFinished();
    }
}

void PrizeBoxCell::Wiggle()
{
    if (!m_isOpen) {
        PlayState(ANIM_IDLE_SHAKE, [self = Engine::Ref<PrizeBoxCell>(this)] {
            // Tested again at the end of the shake: the chest may have been opened meanwhile, and
            // going back to the default state would then cut off its opening animation.
            if (self && !self->m_isOpen) {
                self->PlayState(ANIM_DEFAULT);
            }
        });
    }
}

void PrizeBoxKeyCell::PlayState(const char* state, std::function<void()> finished)
{
    PlayOrFinish(m_anim.Get(), state, std::move(finished));
}

void PrizeBoxKeyCell::UseKey()
{
    // Hides the slot and nothing more; the saved key count is not touched, and ShowKey can bring
    // the same slot back.
    GetGameObject().SetActive(false);
}

void PrizeBoxKeyCell::ShowKey()
{
    GetGameObject().SetActive(true);
    PlayState(ANIM_KEY_IDLE);
}

void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> finished)
{
    // The sound belongs to the end of the animation, just before the caller's callback; if the
    // state is missing, both happen at once.
    PlayState(ANIM_KEY_AWARDED, [finished = std::move(finished)] {
        PlaySound("PrizeBoxKeyUnlocked");
        if (finished) {
            finished();
        }
    });
}

void PrizeBoxKeyCell::PlayLockedAnim()
{
    PlayState(ANIM_KEY_LOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim()
{
    PlayState(ANIM_KEY_UNLOCKED);
}

// A template that cannot be loaded is logged and reported as null, upon which
// PrizeManager::TryDoUnlockFlow runs its callback itself. Exceptions other than AssetError pass
// through to the caller.
PopUpPrizeBox* PopUpPrizeBox::Open(std::function<void()> closed)
{
    try {
        return ShowPopup<PopUpPrizeBox>(TEMPLATE_PATH, std::move(closed));
    } catch (const Engine::AssetError& error) {
        ZRCore::Debugging::Debugger::Error(std::string("PopUpPrizeBox: ") + error.what());
        return nullptr;
    }
}

// Meant for one call per opened box: cells and keys are appended to their lists, and each call
// starts another wiggle task.
void PopUpPrizeBox::Config(std::vector<int> unlocks)
{
    Engine::SetActive(m_moreKeys, false);
    Engine::SetActive(m_closeButton, false);
    // Chosen once and kept, so that the picture, the ID given to the visit and the unlock shown by
    // OpenCell all refer to the same cosmetic.
    m_bestCosmetic = BestCosmetic();
    const bool allUnlocked =
        CosmeticManager::Exist() && CosmeticManager::Instance()->HasUnlockedAllItemsInCosmeticOrder();
    m_visit.emplace(std::move(unlocks), m_bestCosmetic ? m_bestCosmetic->clientID : std::string(), allUnlocked);
    if (Engine::UiImage* best = m_bestUnlock.Get()) {
        best->SetSprite(m_bestCosmetic && m_bestCosmetic->displayImage ? m_bestCosmetic->displayImage : m_bestFallback);
    }
    for (int i = 0; i < NUMBER_OF_CELLS && m_cell != nullptr; ++i) {
        Engine::GameObject* made = m_cell->Instantiate(m_cellGrid.Get());
        if (auto* rect = made->GetComponent<Engine::RectTransform>()) { // three rows of three
            // Cells fill row by row around the grid's centre: cell 0 sits one spacing left and one
            // up, cell 4 at the centre, cell 8 one right and one down.
            const int column = i % 3;
            const int row = i / 3;
            rect->SetAnchoredPosition(
                {static_cast<float>(column - 1) * m_cellSpacing, static_cast<float>(1 - row) * m_cellSpacing});
        }
        if (PrizeBoxCell* cell = made->GetComponent<PrizeBoxCell>()) {
            cell->Config(this, i);
            m_cells.emplace_back(cell);
        }
    }
    for (int i = 0; i < NUMBER_OF_KEYS && m_key != nullptr; ++i) {
        Engine::GameObject* made = m_key->Instantiate(m_keyGrid.Get());
        if (auto* rect = made->GetComponent<Engine::RectTransform>()) {
            // Key 0 lies one spacing to the left, key 1 in the middle and key 2 one spacing to the
            // right.
            rect->SetAnchoredPosition({static_cast<float>(i - 1) * m_keySpacing, 0});
        }
        if (PrizeBoxKeyCell* key = made->GetComponent<PrizeBoxKeyCell>()) {
            m_keys.emplace_back(key);
        }
    }
    s_isShowing = true;
    RefreshTotal();
    StartTask(WiggleSequence());
}

std::vector<PrizeBoxCell*> PopUpPrizeBox::Cells() const
{
    std::vector<PrizeBoxCell*> cells;
    for (const Engine::Ref<PrizeBoxCell>& cell : m_cells) {
        // An entry may be null once its chest is gone, so callers check each pointer before use.
        cells.push_back(cell.Get());
    }
    return cells;
}

std::vector<PrizeBoxKeyCell*> PopUpPrizeBox::Keys() const
{
    std::vector<PrizeBoxKeyCell*> keys;
    for (const Engine::Ref<PrizeBoxKeyCell>& key : m_keys) {
        keys.push_back(key.Get());
    }
    return keys;
}

void PopUpPrizeBox::AddToPrizeMoney(int amount)
{
    if (m_visit) {
        m_visit->AddToPrizeMoney(amount);
        RefreshTotal();
    }
}

void PopUpPrizeBox::SetUnlockID(const std::string& clientId)
{
    if (m_visit) {
        m_visit->SetUnlockID(clientId);
    }
}

void PopUpPrizeBox::OpenCell(PrizeBoxCell& cell, int index)
{
    if (!m_visit || IsClosing()) {
        return;
    }
    // Read before OpenChest changes the visit, so that OpenBox hides the key that was current when
    // the chest was pressed.
    const int key = m_visit->GetKeyIndex();
    PrizeBoxVisit::Opening opening;
    // On refusal nothing has been shown or counted yet, so returning here leaves chests, keys and
    // total as they were.
    if (!m_visit->OpenChest(index, opening)) {
        return;
    }
    ++m_cellsWaitingToOpenFinish; // before the chest opens: without an animation it has finished at once
    if (opening.value == PrizeBoxVisit::COSMETIC) {
        cell.ShowOpened(opening.value, m_bestCosmetic ? m_bestCosmetic->displayImage : nullptr);
        // Shown only: the cosmetic is unlocked when the box is collected.
        if (PopUpCosmeticUnlock* unlocked = m_bestCosmetic ? PopUpCosmeticUnlock::Open() : nullptr) {
            unlocked->Config(m_bestCosmetic, nullptr, true, false);
        }
        PlaySound("PrizeBoxTopReward");
    } else {
        cell.ShowOpened(opening.value);
        PlaySound("PrizeBoxCoins");
    }
    RefreshTotal();
    OpenBox(key, opening);
}

void PopUpPrizeBox::OpenBox(int key, const PrizeBoxVisit::Opening& opening)
{
    // The index comes from the visit, while m_keys holds only the slots that could be built, so
    // the range is checked; without a slot the rest of the flow still runs.
    if (key >= 0 && key < static_cast<int>(m_keys.size())) {
        if (PrizeBoxKeyCell* slot = m_keys[static_cast<std::size_t>(key)].Get()) {
            slot->UseKey();
        }
    }
    // An offer of more keys takes precedence over collecting. When neither flag is set, the box
    // simply waits for the next press.
    if (opening.offerMoreKeys) {
        // An earlier countdown is stopped first; otherwise it could show the close button again
        // before the new wait is over.
        m_closeDelay.Stop();
        Engine::SetActive(m_closeButton, false);
        // A setting of 2500 gives 2 seconds; values under 1000, like absent settings, give no wait
        // after the offer appears.
        const std::optional<PrizeBoxSettings> settings = PrizeManager::Settings();
        // Whole seconds: the milliseconds divided by 1000, the rest dropped.
        const auto seconds = static_cast<int>(settings ? settings->timeBeforeNoThanksAppears / 1000 : 0);
        m_closeDelay = StartTask(CloseDelay(seconds));
    } else if (opening.collectByItself) {
        StartTask(FinalSequence());
    }
}

void PopUpPrizeBox::OpenAnimFinished()
{
    // Held at 0, so that a finish without a matching opening cannot make the count negative and
    // hide a later chest that is still opening.
    m_cellsWaitingToOpenFinish = std::max(m_cellsWaitingToOpenFinish - 1, 0);
}

void PopUpPrizeBox::RefreshTotal()
{
    if (Engine::Text* text = m_totalText.Get(); text != nullptr && m_visit) {
        text->SetText(std::to_string(m_visit->GetPrizeMoney()));
    }
}

Engine::Task PopUpPrizeBox::WiggleSequence()
{
    for (;;) {
        co_await Engine::WaitSeconds(TIME_BETWEEN_WIGGLES);
        // The draw includes opened chests, which ignore Wiggle, so some rounds pass without
        // movement.
        if (PrizeBoxCell* cell = ZRCore::Utils::ListExtensions::GetRandom(Cells())) {
            cell->Wiggle();
        }
    }
}

void PopUpPrizeBox::ShowMoreKeys()
{
    // The offer is counted when it appears, whether or not the player goes on to accept it.
    ZRCore::Ostrel::IncreaseRewardAdOfferedCount();
    Engine::SetActive(m_moreKeys, true);
    if (ZRCore::UI::UIAnimator* animator = m_moreKeysAnim.Get()) {
        animator->PlayAnimation(ANIM_DOUBLEBUTTON_INTRO);
    }
}

Engine::Task PopUpPrizeBox::CloseDelay(int seconds)
{
    // The wait for the screen comes first, so the seconds run from the moment the offer is visible
    // and not from the press on the chest.
    co_await Engine::WaitUntil([this] { return IsScreenResolved(); });
    ShowMoreKeys();
    co_await Engine::WaitSeconds(static_cast<float>(seconds));
    Engine::SetActive(m_closeButton, true);
}

Engine::Task PopUpPrizeBox::FinalSequence()
{
    co_await Engine::WaitUntil([this] { return IsScreenResolved(); });
    co_await Engine::WaitSeconds(CLOSE_DELAY);
    // Takes the same path as a press on the close button, so paying and unlocking live in one
    // place and Collect guards against doing them twice.
    OnClosePrizePopUpPressed();
}

void PopUpPrizeBox::OnMoreKeysPressed()
{
    const PrizeBoxServices& services = PrizeBoxServices::Current();
    // Shown before the ad is requested, so the box can still be closed if neither handler is ever
    // called.
    Engine::SetActive(m_closeButton, true);
    const std::optional<PrizeBoxSettings> settings = PrizeManager::Settings();
    // The ad may answer after the pop-up has gone; the handlers then do nothing.
    Engine::Ref<PopUpPrizeBox> self(this);
    auto show = services.showRewardAd
                    ? services.showRewardAd
                    : [](const std::string& location, std::function<void()> success, std::function<void()> fail) {
                          ZRCore::Ostrel::ShowRewardAd(location, std::move(success), std::move(fail));
                      };
    show(
        settings ? settings->adLocation : std::string(),
        [self] {
            if (PopUpPrizeBox* box = self.Get()) {
                box->OnAdSuccess();
            }
        },
        [self] {
            if (PopUpPrizeBox* box = self.Get()) {
                box->OnAdFailed();
            }
        });
}

void PopUpPrizeBox::OnAdSuccess()
{
    // An ad can succeed after the box was collected but before it is destroyed; the settled visit
    // then gets no more keys.
    if (!m_visit || m_visit->IsSettled()) {
        return;
    }
    m_visit->MoreKeysGranted();
    Engine::SetActive(m_moreKeys, false);
    Engine::SetActive(m_closeButton, false);
    // A countdown still running would bring the close button back while the player has new keys to
    // use.
    m_closeDelay.Stop();
    for (const Engine::Ref<PrizeBoxKeyCell>& key : m_keys) {
        if (PrizeBoxKeyCell* slot = key.Get()) {
            slot->ShowKey();
        }
    }
}

void PopUpPrizeBox::OnAdFailed()
{
    // The offer itself is left on screen, so the player can either try the ad again or close the
    // box.
    Engine::SetActive(m_closeButton, true);
}

void PopUpPrizeBox::OnClosePrizePopUpPressed()
{
    PrizeBoxVisit::Settlement settlement;
    if (!m_visit || !m_visit->Collect(settlement)) {
        return; // settled already: a press during the closing pays nothing more
    }
    const PrizeBoxServices& services = PrizeBoxServices::Current();
    // A total of 0 skips the payment, so neither the service nor the bank receives an empty
    // transaction.
    if (settlement.prizeMoney != 0) {
        if (services.payMoney) {
            services.payMoney(settlement.prizeMoney);
        } else if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
            bank->AddMoney(settlement.prizeMoney, "prize_box", "collect", "");
        }
    }
    if (!settlement.cosmeticId.empty()) {
        if (services.unlockCosmetic) {
            services.unlockCosmetic(settlement.cosmeticId);
        } else if (CosmeticManager::Exist()) {
            CosmeticManager::Instance()->UnlockItemWithClientID(settlement.cosmeticId, true);
        }
    }
    // Stopped before closing, so that the countdown cannot show the offer or the button on a box
    // that is on its way out.
    m_closeDelay.Stop();
    Close(true);
}

void PopUpPrizeBox::OnDestroy()
{
    if (m_visit) {
        // The first value is true only when an unlock ID is set and the visit was settled. A box
        // destroyed before collecting therefore reports false, though still with the money total
        // reached.
        PopUpClosed.Raise(!m_visit->GetUnlockId().empty() && m_visit->IsSettled(), m_visit->GetPrizeMoney());
    }
    // Cleared after the event, so the flag is still up while the handlers run.
    s_isShowing = false;
    PopUpBase::OnDestroy();
}

void RegisterPrizeBoxTypes()
{
    Engine::Types::Register<PopUpPrizeBox>("PopUpPrizeBox");
    Engine::Types::Register<PrizeBoxCell>("PrizeBoxCell");
    Engine::Types::Register<PrizeBoxKeyCell>("PrizeBoxKeyCell");
}

} // namespace ZRGameplay
