#include "gameplay/prizebox/pop_up_prize_box.h"

#include "core/facade/ostrel.h"
#include "core/utils/list_extensions.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/prizebox/prize_box_rules.h"
#include "services/gamecore/bank.h"

namespace ZRGameplay {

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

void PrizeBoxCell::PlayState(const char* state)
{
    if (Engine::Animator* animator = m_anim.Get()) {
        animator->PlayStateByName(state);
    }
}

void PrizeBoxCell::OnPress()
{
    if (PopUpPrizeBox* parent = m_parent.Get(); parent != nullptr && !m_isOpen) {
        parent->OpenCell(*this, m_index);
    }
}

void PrizeBoxCell::ShowOpened(int value)
{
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
        text->GetGameObject().SetActive(true);
    }
    if (value == PrizeBoxVisit::COSMETIC) {
        if (Engine::UiImage* image = m_prizeImage.Get()) {
            image->GetGameObject().SetActive(true);
        }
    }
    if (m_anim) {
        PlayState(value == PrizeBoxVisit::COSMETIC ? "PrizeChestCell-TopPrizeOpen" : "PrizeChestCell-ChestOpen");
    } else {
        AnimEvent_OpenFinished(); // nothing to wait for
    }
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
        PlayState("PrizeChestCell-IdleShake");
    }
}

void PrizeBoxKeyCell::PlayState(const char* state)
{
    if (Engine::Animator* animator = m_anim.Get()) {
        animator->PlayStateByName(state);
    }
}

void PrizeBoxKeyCell::UseKey()
{
    GetGameObject().SetActive(false);
}

void PrizeBoxKeyCell::ShowKey()
{
    GetGameObject().SetActive(true);
    PlayState("PrizeChest-KeyIdle");
}

void PrizeBoxKeyCell::PlayLockedAnim()
{
    PlayState("PrizeChest-KeyLocked");
}

void PrizeBoxKeyCell::PlayUnlockedAnim()
{
    PlayState("PrizeChest-KeyUnlocked");
}

bool PopUpPrizeBox::TryDoUnlockFlow(std::function<void()> closed, Engine::GameObject* parent)
{
    if (s_isShowing) {
        return false; // the callback is not called: the box already showing will close by itself
    }
    if (!PrizeBoxRules::IsEnabled() || PrizeBoxRules::GetKeyCount() < PrizeBoxRules::KEYS_NEEDED_FOR_UNLOCK) {
        if (closed) {
            closed();
        }
        return false;
    }
    Engine::GameObject* made = Engine::Assets::Load<Engine::Template>(TEMPLATE)->Instantiate(parent);
    PopUpPrizeBox* box = made->GetComponent<PopUpPrizeBox>();
    box->m_closedCallback = std::move(closed);
    std::string best;
    bool all = false;
    if (CosmeticManager::Exist()) {
        if (const CosmeticRecord next = CosmeticManager::Instance()->GetNextUnlock(true)) {
            best = next->clientID;
        }
        all = CosmeticManager::Instance()->HasUnlockedAllItemsInCosmeticOrder();
    }
    box->Config(PrizeBoxRules::GetNextUnlocks(), best, all);
    return true;
}

void PopUpPrizeBox::Config(std::vector<int> unlocks, std::string bestUnlockId, bool allCosmeticsUnlocked)
{
    Engine::SetActive(m_moreKeys, false);
    Engine::SetActive(m_closeButton, false);
    m_visit.emplace(std::move(unlocks), std::move(bestUnlockId), allCosmeticsUnlocked);
    for (int i = 0; i < PrizeBoxVisit::NUMBER_OF_CELLS && m_cell != nullptr; ++i) {
        Engine::GameObject* made = m_cell->Instantiate(m_cellGrid.Get());
        if (auto* rect = made->GetComponent<Engine::RectTransform>()) { // three rows of three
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
    for (int i = 0; i < PrizeBoxVisit::NUMBER_OF_KEYS && m_key != nullptr; ++i) {
        Engine::GameObject* made = m_key->Instantiate(m_keyGrid.Get());
        if (auto* rect = made->GetComponent<Engine::RectTransform>()) {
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

void PopUpPrizeBox::OpenCell(PrizeBoxCell& cell, int index)
{
    if (!m_visit) {
        return;
    }
    const int key = m_visit->GetKeyIndex();
    PrizeBoxVisit::Opening opening;
    if (!m_visit->OpenChest(index, opening)) {
        return;
    }
    ++m_cellsWaitingToOpenFinish;
    if (key >= 0 && key < static_cast<int>(m_keys.size())) {
        if (PrizeBoxKeyCell* slot = m_keys[static_cast<std::size_t>(key)].Get()) {
            slot->UseKey();
        }
    }
    const PrizeBoxServices& services = PrizeBoxServices::Current();
    if (services.playSound) {
        services.playSound(opening.value == PrizeBoxVisit::COSMETIC ? "PrizeBoxTopReward" : "PrizeBoxCoins");
    }
    cell.ShowOpened(opening.value);
    RefreshTotal();
    if (opening.offerMoreKeys) {
        m_closeDelay.Stop();
        Engine::SetActive(m_closeButton, false);
        const std::optional<PrizeBoxSettings> settings = PrizeBoxRules::Settings();
        // Whole seconds: the milliseconds divided by 1000, the rest dropped.
        const auto seconds = static_cast<int>(settings ? settings->timeBeforeNoThanksAppears / 1000 : 0);
        m_closeDelay = StartTask(CloseDelay(seconds));
    } else if (opening.collectByItself) {
        StartTask(FinalSequence());
    }
}

void PopUpPrizeBox::OpenAnimFinished()
{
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
        if (PrizeBoxCell* cell = ZRCore::Utils::ListExtensions::GetRandom(Cells())) {
            cell->Wiggle();
        }
    }
}

Engine::Task PopUpPrizeBox::CloseDelay(int seconds)
{
    co_await Engine::WaitUntil([this] { return IsScreenResolved(); });
    Engine::SetActive(m_moreKeys, true);
    co_await Engine::WaitSeconds(seconds);
    Engine::SetActive(m_closeButton, true);
}

Engine::Task PopUpPrizeBox::FinalSequence()
{
    co_await Engine::WaitUntil([this] { return IsScreenResolved(); });
    co_await Engine::WaitSeconds(CLOSE_DELAY);
    OnClosePrizePopUpPressed();
}

void PopUpPrizeBox::OnMoreKeysPressed()
{
    const PrizeBoxServices& services = PrizeBoxServices::Current();
    Engine::SetActive(m_closeButton, true);
    const std::optional<PrizeBoxSettings> settings = PrizeBoxRules::Settings();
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
    if (!m_visit || m_visit->IsSettled()) {
        return;
    }
    m_visit->MoreKeysGranted();
    Engine::SetActive(m_moreKeys, false);
    Engine::SetActive(m_closeButton, false);
    m_closeDelay.Stop();
    for (const Engine::Ref<PrizeBoxKeyCell>& key : m_keys) {
        if (PrizeBoxKeyCell* slot = key.Get()) {
            slot->ShowKey();
        }
    }
}

void PopUpPrizeBox::OnAdFailed()
{
    Engine::SetActive(m_closeButton, true);
}

void PopUpPrizeBox::OnClosePrizePopUpPressed()
{
    PrizeBoxVisit::Settlement settlement;
    if (!m_visit || !m_visit->Collect(settlement)) {
        return; // settled already: a press during the closing pays nothing more
    }
    const PrizeBoxServices& services = PrizeBoxServices::Current();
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
    Engine::GameObject::Destroy(&GetGameObject());
}

void PopUpPrizeBox::OnDestroy()
{
    if (m_visit) {
        PopUpClosed.Raise(!m_visit->GetUnlockId().empty() && m_visit->IsSettled(), m_visit->GetPrizeMoney());
    }
    s_isShowing = false;
    if (std::function<void()> closed = std::move(m_closedCallback)) {
        closed();
    }
}

void RegisterPrizeBoxTypes()
{
    Engine::Types::Register<PopUpPrizeBox>("PopUpPrizeBox");
    Engine::Types::Register<PrizeBoxCell>("PrizeBoxCell");
    Engine::Types::Register<PrizeBoxKeyCell>("PrizeBoxKeyCell");
}

} // namespace ZRGameplay
