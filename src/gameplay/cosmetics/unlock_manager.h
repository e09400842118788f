#pragma once

#include "core/savedata/save_key.h"
#include "engine/events/event.h"

#include <string>
#include <vector>

namespace ZRGameplay {

/// Keeps which cosmetics the player has unlocked, skipped and been offered, and which one is worn, in the save data
/// under a sub-key of its own; announces each change on the static events. Every change saves at once.
class UnlockManager final {
public:
    using StringDelegate = Engine::Event<std::string>;

    static inline const ZRCore::SaveData::SaveKey UNLOCKED_ITEMS{"unlocked_items"};
    static inline const ZRCore::SaveData::SaveKey SKIPPED_ITEMS{"skipped_items"};
    static inline const ZRCore::SaveData::SaveKey SEEN_COSMETICS{"seen_cosmetics"};
    static inline const ZRCore::SaveData::SaveKey CURRENT_COSMETIC{"current_cosmetic"};
    static inline const ZRCore::SaveData::SaveKey COSMETIC_UNLOCK_INDEX{"cosmetic_unlock_index"};

    /// The client id of an item that was put on, unlocked or passed over.
    static inline StringDelegate CosmeticEquipped;
    static inline StringDelegate CosmeticUnlocked;
    static inline StringDelegate CosmeticSkipped;

    static void SendCosmeticEquipped(const std::string& id) { CosmeticEquipped.Raise(id); }
    static void SendCosmeticUnlocked(const std::string& id) { CosmeticUnlocked.Raise(id); }
    static void SendCosmeticSkipped(const std::string& id) { CosmeticSkipped.Raise(id); }

    /// Reads the stored state; on a first run the default item is unlocked, worn and seen.
    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);

    bool HasUnlockedItem(const std::string& id) const;
    bool HasSkippedItem(const std::string& id) const;
    /// Ignores an empty or already unlocked id.
    void UnlockItemWithClientID(const std::string& id, bool equip);
    /// Passes over an id that is not unlocked; saves in every case.
    void SkipItemWithClientID(const std::string& id);
    void RemoveUnlock(const std::string& id);
    /// Puts on an unlocked id; any other is ignored.
    void Equip(const std::string& id);
    const std::string& GetCurrentCosmetic() const { return m_currentCosmeticItem; }
    int NumberOfCosmeticsUnlocked() const { return static_cast<int>(m_unlockedItems.size()); }
    int NumberOfCosmeticsSkipped() const { return static_cast<int>(m_skippedItems.size()); }
    int GetSeenCosmeticCount() const { return static_cast<int>(m_seenCosmetics.size()); }
    const std::vector<std::string>& GetSeenCosmetics() const { return m_seenCosmetics; }
    void RemoveFromSeenCosmetics(const std::string& id);
    void ClearSkippedItems();
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    /// Stores the three lists and the worn id, then writes the save buckets.
    void Save() const;

private:
    std::string m_defaultCosmetic;
    std::string m_subKey;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenCosmetics;
    std::string m_currentCosmeticItem;
};

} // namespace ZRGameplay
