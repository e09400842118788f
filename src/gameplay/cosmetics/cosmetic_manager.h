#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "gameplay/cosmetics/cosmetic_data.h"
#include "gameplay/cosmetics/unlock_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace ZRGameplay {

/// Owns the catalogue of cosmetic items, in the order the remote settings give, and answers what the player owns,
/// wears and is offered next. Subscriber items come and go with the subscription.
class CosmeticManager final : public ZRCore::Utils::MonoSingleton<CosmeticManager> {
public:
    static void Describe(Engine::Schema<CosmeticManager>& schema);

    bool HasUnlockedCosmetic(const std::string& id) const;
    bool HasSkippedCosmetic(const std::string& id) const;
    /// Logs and ignores an id that no catalogue item has.
    void UnlockItemWithClientID(const std::string& id, bool equip);
    void SkipItemWithClientID(const std::string& id);
    void RemoveUnlock(const std::string& id);
    void EquipCosmetic(const std::string& id);

    int NumberOfUnlocks() const;
    /// The catalogue's size less the default item, at least 1.
    int NumberOfCosmetics() const;
    CosmeticRecord GetEquippedCosmetic() const;
    std::shared_ptr<const Engine::Template> GetEquipped() const;
    const std::string& GetClientIDOfCurrentCosmetic() const;
    /// The first catalogue item with the id, or the default item.
    CosmeticRecord GetCosmeticFromClientID(const std::string& id) const;

    void CycleForwardsThroughCosmetics();
    void CycleBackwardThroughCosmetics();
    CosmeticRecord GetNextCosmetic() const;
    CosmeticRecord GetNextSkippableCosmetic() const;
    std::string GetNextSkippableCosmeticID() const;

    std::vector<CosmeticRecord> GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const;
    std::vector<CosmeticRecord> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    const std::vector<CosmeticRecord>& GetAllCosmetics() const { return m_cosmetics; }

    /// The next item to offer, or none. With the flag, while the prize box and the progress reward are on, an item
    /// whose progress bar is filling is passed over too.
    CosmeticRecord GetNextUnlock(bool ignoreAnyItemWithProgress) const;
    bool HasUnlockedAllItemsInCosmeticOrder() const;

    UnlockManager& GetUnlockManager() { return *m_cosmeticManager; }

    /// Content set before the manager starts (tests and code-built scenes).
    void SetContent(std::string subKey, std::vector<CosmeticRecord> cosmetics, CosmeticRecord defaultCosmetic,
                    std::vector<CosmeticRecord> vipCosmetics);

private:
    void Init() override;
    void OnStart() override;
    void GameSettingsReceived();
    void CheckSubscription();
    void CheckSeenCosmetics();
    bool InCatalogue(const std::string& id) const;
    CosmeticRecord NextInList(const std::vector<CosmeticRecord>& owned) const;
    const std::string& DefaultID() const;

    std::string m_subKey;
    /// As authored on the scene object; the catalogue is rebuilt from it on every settings change.
    std::vector<CosmeticRecord> m_authoredCosmetics;
    std::vector<CosmeticRecord> m_cosmetics;
    CosmeticRecord m_defaultCosmetic;
    std::vector<CosmeticRecord> m_VIPCosmetics;
    std::unique_ptr<UnlockManager> m_cosmeticManager;
    bool m_configured = false;
};

} // namespace ZRGameplay
