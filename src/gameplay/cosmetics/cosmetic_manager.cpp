/*
 * Decides which cosmetics are on offer and passes unlocking, skipping and equipping on to an
 * UnlockManager. The catalogue, m_cosmetics, is derived: authored records, reordered and filtered
 * by the unlock order from settings, plus the VIP records for a subscriber. Settings updates
 * rebuild it, while market events add or take away VIP items and their unlocks. Init has to come
 * first, because it makes the UnlockManager that most methods use without a null check; OnStart
 * then builds the catalogue and configures that manager.
 */
#include "gameplay/cosmetics/cosmetic_manager.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "gameplay/prize/prize_manager.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "gameplay/settings/kit_settings.h"
#include "monetisation/market/market_events.h"
#include "settings/game_settings_events.h"

#include <algorithm>

namespace ZRGameplay {
namespace {

using ZRCore::Debugging::Debugger;

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Compares pointers, not ids. This finds an item because lists share one loaded record instead of
// holding copies.
bool Holds(const std::vector<CosmeticRecord>& list, const CosmeticRecord& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The authored field "m_cosmetics" fills m_authoredCosmetics; the member m_cosmetics is the
// derived catalogue and is not read from data.
void CosmeticManager::Describe(Engine::Schema<CosmeticManager>& schema)
{
    schema.Field("m_subKey", &CosmeticManager::m_subKey)
        .Field("m_cosmetics", &CosmeticManager::m_authoredCosmetics)
        .Field("m_defaultCosmetic", &CosmeticManager::m_defaultCosmetic)
        .Field("m_VIPCosmetics", &CosmeticManager::m_VIPCosmetics);
}

void CosmeticManager::SetContent(std::string subKey, std::vector<CosmeticRecord> cosmetics,
                                 CosmeticRecord defaultCosmetic, std::vector<CosmeticRecord> vipCosmetics)
{
    m_subKey = std::move(subKey);
    m_authoredCosmetics = std::move(cosmetics);
    m_cosmetics = m_authoredCosmetics;
    m_defaultCosmetic = std::move(defaultCosmetic);
    m_VIPCosmetics = std::move(vipCosmetics);
}

void CosmeticManager::Init()
{
    m_cosmeticManager = std::make_unique<UnlockManager>();
    m_cosmetics = m_authoredCosmetics;
    Listen(ZRGameSettings::GameSettingsEvents::GameSettingsUpdated, &CosmeticManager::GameSettingsReceived);
    Listen(ZRMorva::MarketEvents::ProductsFetched, &CosmeticManager::CheckSubscription);
    Listen(ZRMorva::MarketEvents::ProductPurchased, &CosmeticManager::CheckSubscription);
}

// Settings may have arrived before this component was listening, so the catalogue is built once
// here without waiting for an event.
void CosmeticManager::OnStart()
{
    GameSettingsReceived();
    m_cosmeticManager->ConfigureSystem(DefaultID(), m_subKey);
    m_configured = true;
}

const std::string& CosmeticManager::DefaultID() const
{
    // Returned by reference, so the empty id needs storage that outlives the call.
    static const std::string none;
    return m_defaultCosmetic ? m_defaultCosmetic->clientID : none;
}

// Starts from the authored list each time, not from the current catalogue, so an item dropped by
// one settings update can return with the next. With A, B, C authored and an order of C, A, the
// result is C, A. Ids in the order without an authored record add nothing.
void CosmeticManager::GameSettingsReceived()
{
    std::vector<CosmeticRecord> catalogue = m_authoredCosmetics;
    // No order keeps the authored list as it is; an order that is present but empty leaves no
    // authored items.
    if (const auto order = KitSettings::CosmeticUnlockOrder()) {
        catalogue.clear();
        for (const std::string& id : *order) {
            for (const CosmeticRecord& item : m_authoredCosmetics) {
                if (item && item->clientID == id) {
                    catalogue.push_back(item);
                }
            }
        }
    }
    if (ZRCore::Ostrel::GetSubscribed()) {
        for (const CosmeticRecord& item : m_VIPCosmetics) {
            if (!Holds(catalogue, item)) {
                catalogue.push_back(item);
            }
        }
    }
    m_cosmetics = std::move(catalogue);
}

void CosmeticManager::CheckSubscription()
{
    // Without the UnlockManager there are no unlocks to grant or revoke yet.
    if (!m_cosmeticManager) {
        return;
    }
    if (ZRCore::Ostrel::GetSubscribed()) {
        for (const CosmeticRecord& item : m_VIPCosmetics) {
            if (!Holds(m_cosmetics, item)) {
                m_cosmetics.push_back(item);
            }
            // The check keeps a later market event from equipping a VIP item again over what the
            // player has since chosen.
            if (!m_cosmeticManager->HasUnlockedItem(item->clientID)) {
                m_cosmeticManager->UnlockItemWithClientID(item->clientID, true);
            }
        }
        return;
    }
    // Nothing happens here for VIP items that are not unlocked, so a market event for a player who
    // never subscribed leaves the worn item alone.
    for (const CosmeticRecord& item : m_VIPCosmetics) {
        if (m_cosmeticManager->HasUnlockedItem(item->clientID)) {
            m_cosmeticManager->RemoveUnlock(item->clientID);
            std::erase(m_cosmetics, item);
            m_cosmeticManager->Equip(DefaultID());
        }
    }
}

bool CosmeticManager::InCatalogue(const std::string& id) const
{
    return std::any_of(m_cosmetics.begin(), m_cosmetics.end(),
                       [&](const CosmeticRecord& item) { return item && item->clientID == id; });
}

bool CosmeticManager::HasUnlockedCosmetic(const std::string& id) const
{
    return m_cosmeticManager->HasUnlockedItem(id);
}

bool CosmeticManager::HasSkippedCosmetic(const std::string& id) const
{
    return m_cosmeticManager->HasSkippedItem(id);
}

// An id outside the current catalogue is logged and refused, which includes an authored item that
// the settings order leaves out. After a real unlock the seen list is checked, since this may have
// been the last item not yet offered.
void CosmeticManager::UnlockItemWithClientID(const std::string& id, bool equip)
{
    if (!InCatalogue(id)) {
        Debugger::Error(id + "  is not a valid unlock id");
        return;
    }
    m_cosmeticManager->UnlockItemWithClientID(id, equip);
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& id)
{
    if (!InCatalogue(id)) {
        Debugger::Error(id + "  is not a valid client id to skip");
        return;
    }
    m_cosmeticManager->SkipItemWithClientID(id);
    CheckSeenCosmetics();
}

void CosmeticManager::RemoveUnlock(const std::string& id)
{
    m_cosmeticManager->RemoveUnlock(id);
}

// The id is not checked against the catalogue. If it is not there, GetEquippedCosmetic gives the
// default record instead.
void CosmeticManager::EquipCosmetic(const std::string& id)
{
    m_cosmeticManager->Equip(id);
}

void CosmeticManager::CheckSeenCosmetics()
{
    // Everything has been offered when every catalogue item is among the seen ids; then the skipped ones come back.
    const std::vector<std::string>& seen = m_cosmeticManager->GetSeenCosmetics();
    if (seen.empty() || m_cosmetics.empty()) {
        return;
    }
    const bool allSeen = std::all_of(m_cosmetics.begin(), m_cosmetics.end(),
                                     [&](const CosmeticRecord& item) { return Contains(seen, item->clientID); });
    if (!allSeen) {
        return;
    }
    // Skipped items leave the seen list so they can be offered again; unlocked ones stay seen. The
    // skipped list is cleared after the loop because the loop still asks it which items were
    // skipped.
    for (const CosmeticRecord& item : m_cosmetics) {
        if (m_cosmeticManager->HasSkippedItem(item->clientID)) {
            m_cosmeticManager->RemoveFromSeenCosmetics(item->clientID);
        }
    }
    m_cosmeticManager->ClearSkippedItems();
}

int CosmeticManager::NumberOfUnlocks() const
{
    return m_cosmeticManager->NumberOfCosmeticsUnlocked();
}

int CosmeticManager::NumberOfCosmetics() const
{
    // One less than the catalogue's size, but at least 1: five records give 4, and one record or
    // none gives 1.
    return std::max(1, static_cast<int>(m_cosmetics.size()) - 1);
}

CosmeticRecord CosmeticManager::GetEquippedCosmetic() const
{
    return GetCosmeticFromClientID(GetClientIDOfCurrentCosmetic());
}

std::shared_ptr<const Engine::Template> CosmeticManager::GetEquipped() const
{
    const CosmeticRecord item = GetEquippedCosmetic();
    return item ? item->itemTemplate : nullptr;
}

const std::string& CosmeticManager::GetClientIDOfCurrentCosmetic() const
{
    return m_cosmeticManager->GetCurrentCosmetic();
}

// An unknown id falls back to the default, so the result is null when no default was set or the
// matching record is absent.
CosmeticRecord CosmeticManager::GetCosmeticFromClientID(const std::string& id) const
{
    for (const CosmeticRecord& item : m_cosmetics) {
        if (item && item->clientID == id) {
            return item;
        }
    }
    return m_defaultCosmetic;
}

CosmeticRecord CosmeticManager::NextInList(const std::vector<CosmeticRecord>& owned) const
{
    // Wrapped over the list that is indexed, which is shorter than the unlocks when an owned id left the catalogue.
    if (owned.empty()) {
        return m_defaultCosmetic;
    }
    const std::string& worn = GetClientIDOfCurrentCosmetic();
    // Stays -1 when the worn item is not in the list, which makes the next one the first entry.
    int index = -1;
    for (int i = 0; i < static_cast<int>(owned.size()); ++i) {
        if (owned[i]->clientID == worn) {
            index = i;
            break;
        }
    }
    const int next = index + 1;
    // With three owned items and the last worn, next is 3, past the final index 2, so it wraps to
    // 0.
    return owned[next > static_cast<int>(owned.size()) - 1 ? 0 : next];
}

CosmeticRecord CosmeticManager::GetNextCosmetic() const
{
    return NextInList(GetAllCosmeticsInGame(true));
}

CosmeticRecord CosmeticManager::GetNextSkippableCosmetic() const
{
    return GetNextCosmetic();
}

// Steps through skipped items as well as unlocked ones, and gives an empty id when there is
// neither a list nor a default.
std::string CosmeticManager::GetNextSkippableCosmeticID() const
{
    const CosmeticRecord next = NextInList(GetAllSkippableCosmeticsInGame(true));
    return next ? next->clientID : std::string();
}

void CosmeticManager::CycleForwardsThroughCosmetics()
{
    if (const CosmeticRecord next = GetNextCosmetic()) {
        EquipCosmetic(next->clientID);
    }
}

void CosmeticManager::CycleBackwardThroughCosmetics()
{
    const std::vector<CosmeticRecord> owned = GetAllCosmeticsInGame(true);
    if (owned.empty()) {
        return;
    }
    const std::string& worn = GetClientIDOfCurrentCosmetic();
    int index = -1;
    for (int i = 0; i < static_cast<int>(owned.size()); ++i) {
        if (owned[i]->clientID == worn) {
            index = i;
            break;
        }
    }
    // From the first item, 0 - 1 is below zero and wraps to the last. A worn item missing from the
    // list gives -2 and also lands on the last.
    const int previous = index - 1 < 0 ? static_cast<int>(owned.size()) - 1 : index - 1;
    EquipCosmetic(owned[previous]->clientID);
}

std::vector<CosmeticRecord> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const
{
    std::vector<CosmeticRecord> result;
    for (const CosmeticRecord& item : m_cosmetics) {
        if (!onlyIncludeUnlocked || HasUnlockedCosmetic(item->clientID)) {
            result.push_back(item);
        }
    }
    // A subscriber owns the VIP items even before their unlocks are recorded; the check avoids
    // listing one twice.
    if (onlyIncludeUnlocked && ZRCore::Ostrel::GetSubscribed()) {
        for (const CosmeticRecord& item : m_VIPCosmetics) {
            if (!Holds(result, item)) {
                result.push_back(item);
            }
        }
    }
    return result;
}

std::vector<CosmeticRecord> CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const
{
    std::vector<CosmeticRecord> result;
    for (const CosmeticRecord& item : m_cosmetics) {
        if (!onlyIncludeUnlocked || HasUnlockedCosmetic(item->clientID) || HasSkippedCosmetic(item->clientID)) {
            result.push_back(item);
        }
    }
    return result;
}

// Walks the settings order from the stored start index, passing over items that are unlocked or
// outside the catalogue. An item that was not skipped ends the search at once, while a skipped one
// is held as the search goes on. With A unlocked, B skipped and C untouched, the offer is C.
CosmeticRecord CosmeticManager::GetNextUnlock(bool ignoreAnyItemWithProgress) const
{
    const std::vector<std::string> order = KitSettings::CosmeticUnlockOrder().value_or(std::vector<std::string>{});
    // Items with reward progress are passed over only if the caller asks and both the prize and
    // progress reward systems are enabled.
    const bool progressRule =
        PrizeManager::IsEnabled() && ProgressRewardManager::IsEnabled() && ignoreAnyItemWithProgress;
    const int start = ZRCore::Ostrel::GetInt(UnlockManager::COSMETIC_UNLOCK_INDEX, 0);
    if (start < 0 || start >= static_cast<int>(order.size())) {
        return nullptr; // an empty order, or a start outside it: nothing to offer
    }
    std::string candidate;
    for (int k = start; k < static_cast<int>(order.size()); ++k) {
        candidate = order[k];
        const bool dropped = HasUnlockedCosmetic(candidate) || !InCatalogue(candidate) ||
                             (progressRule && ProgressRewardManager::GetRewardProgressFromClientID(candidate) > 0);
        if (dropped) {
            // Cleared so that an item that cannot be offered is not left as the result when the
            // loop ends.
            candidate.clear();
            continue;
        }
        if (!HasSkippedCosmetic(candidate)) {
            break;
        }
    }
    return candidate.empty() ? nullptr : GetCosmeticFromClientID(candidate);
}

// Also true when the settings give no order, since there is then no item left to unlock.
bool CosmeticManager::HasUnlockedAllItemsInCosmeticOrder() const
{
    const std::vector<std::string> order = KitSettings::CosmeticUnlockOrder().value_or(std::vector<std::string>{});
    return std::all_of(order.begin(), order.end(), [this](const std::string& id) { return HasUnlockedCosmetic(id); });
}

} // namespace ZRGameplay
