#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZRGameplay {

/// One visit to the prize box: nine chests, three keys, at most two more-keys ads and one settlement. The pop-up
/// shows what this decides; the rules stay testable without the pop-up.
class PrizeBoxVisit final {
public:
    static constexpr int MAX_REWARD_VIDEOS = 2;
    static constexpr int NUMBER_OF_CELLS = 9;
    static constexpr int NUMBER_OF_KEYS = 3;
    static constexpr int COSMETIC = -1;

    /// What opening one chest gave.
    struct Opening {
        int value = 0; ///< money, or COSMETIC
        bool outOfKeys = false;
        /// Out of keys with an ad left: offer more keys.
        bool offerMoreKeys = false;
        /// Out of keys after both ads: collect by itself.
        bool collectByItself = false;
    };

    /// What the box pays when it is collected.
    struct Settlement {
        int prizeMoney = 0;
        std::string cosmeticId; ///< empty when none was won
        int chestsOpened = 0;
    };

    /// `unlocks` from the rules' next unlocks; `bestUnlockId` the next cosmetic, empty when there is none.
    PrizeBoxVisit(std::vector<int> unlocks, std::string bestUnlockId, bool allCosmeticsUnlocked);

    bool CanOpenMore() const { return m_keyIndex >= 0 && m_unlockIndex < NUMBER_OF_CELLS && !m_settled; }
    /// Opens a closed chest with the next key; false, and nothing changes, when the chest is open or nothing can open.
    bool OpenChest(int cell, Opening& opening);
    bool IsOpen(int cell) const;
    /// A successful more-keys ad: three keys again.
    void MoreKeysGranted();
    int GetRewardVideosWatched() const { return m_numberOfRewardVideosWatched; }
    int GetKeyIndex() const { return m_keyIndex; }
    int GetPrizeMoney() const { return m_prizeMoney; }
    void AddToPrizeMoney(int amount) { m_prizeMoney += amount; }
    const std::string& GetUnlockId() const { return m_clientIDOfUnlock; }
    void SetUnlockID(std::string clientId) { m_clientIDOfUnlock = std::move(clientId); }

    /// Moves the save counters on and hands back what to pay. It settles once: a second press, say during the
    /// closing animation, gives false and pays nothing.
    bool Collect(Settlement& settlement);
    bool IsSettled() const { return m_settled; }

private:
    int NextUnlockValue();

    std::vector<int> m_unlocks;
    std::string m_bestUnlockId;
    bool m_allCosmeticsUnlocked = false;
    std::vector<bool> m_open = std::vector<bool>(NUMBER_OF_CELLS, false);
    int m_unlockIndex = 0;
    int m_keyIndex = NUMBER_OF_KEYS - 1;
    int m_numberOfRewardVideosWatched = 0;
    std::string m_clientIDOfUnlock;
    std::int32_t m_prizeMoney = 0;
    bool m_forceCosmeticApplied = false;
    bool m_settled = false;
};

} // namespace ZRGameplay
