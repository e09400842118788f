/*
 * Holds the unlocked, skipped and seen id lists and the worn id in memory, and copies all four to
 * the save data. ConfigureSystem has to run first, since it sets the sub-key that Save writes
 * under. Unlocking, skipping and equipping then change that state, raise the matching event and
 * save.
 */
#include "gameplay/cosmetics/unlock_manager.h"

#include "core/facade/ostrel.h"

#include <algorithm>

namespace ZRGameplay {
namespace {

using ZRCore::Ostrel;
using ZRCore::SaveData::SubKey;

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey)
{
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    const SubKey sub(m_subKey);
    m_seenCosmetics = Ostrel::GetList<std::string>(SEEN_COSMETICS, sub);
    m_unlockedItems = Ostrel::GetList<std::string>(UNLOCKED_ITEMS, sub);
    // An empty unlocked list stands for a first run. Otherwise the worn id is read back, with the
    // default id passed as the fallback.
    if (!m_unlockedItems.empty()) {
        m_currentCosmeticItem = Ostrel::GetString(CURRENT_COSMETIC, m_defaultCosmetic, sub);
    } else {
        m_unlockedItems = {m_defaultCosmetic};
        m_currentCosmeticItem = m_defaultCosmetic;
        m_seenCosmetics.push_back(m_defaultCosmetic);
        Save();
    }
    m_skippedItems = Ostrel::GetList<std::string>(SKIPPED_ITEMS, sub);
}

bool UnlockManager::HasUnlockedItem(const std::string& id) const
{
    return Contains(m_unlockedItems, id);
}

bool UnlockManager::HasSkippedItem(const std::string& id) const
{
    return Contains(m_skippedItems, id);
}

void UnlockManager::UnlockItemWithClientID(const std::string& id, bool equip)
{
    if (id.empty() || HasUnlockedItem(id)) {
        return;
    }
    m_unlockedItems.push_back(id);
    // Equip refuses an id that is not in the unlocked list, so the push above has to come first.
    // Equip also raises its own event, which therefore precedes the unlocked one.
    if (equip) {
        Equip(id);
    }
    m_seenCosmetics.push_back(id);
    SendCosmeticUnlocked(id);
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& id)
{
    if (!id.empty() && !HasUnlockedItem(id)) {
        // Skipping the same id twice stores it twice, so the skipped count is of skips, not of
        // distinct items.
        m_skippedItems.push_back(id);
        m_seenCosmetics.push_back(id);
        SendCosmeticSkipped(id);
    }
    Save();
}

void UnlockManager::RemoveUnlock(const std::string& id)
{
    const auto found = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), id);
    if (found != m_unlockedItems.end()) {
        m_unlockedItems.erase(found);
        Save();
    }
}

void UnlockManager::Equip(const std::string& id)
{
    if (!HasUnlockedItem(id)) {
        return;
    }
    m_currentCosmeticItem = id;
    Save();
    SendCosmeticEquipped(id);
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& id)
{
    // Drops every copy: an id skipped and later unlocked is in the list twice.
    std::erase(m_seenCosmetics, id);
}

void UnlockManager::ClearSkippedItems()
{
    m_skippedItems.clear();
    Save();
}

void UnlockManager::Save() const
{
    const SubKey sub(m_subKey);
    Ostrel::SetList(UNLOCKED_ITEMS, m_unlockedItems, sub);
    Ostrel::SetList(SKIPPED_ITEMS, m_skippedItems, sub);
    Ostrel::SetList(SEEN_COSMETICS, m_seenCosmetics, sub);
    Ostrel::SetString(CURRENT_COSMETIC, m_currentCosmeticItem, sub);
    Ostrel::Save();
}

} // namespace ZRGameplay
