/*
 * Keeps the state of one visit, from its first chest to its settlement. OpenChest spends a key and
 * asks NextUnlockValue what the chest holds; values are dealt in the order of opening, so the cell
 * picked decides only which chest is marked open. The saved counters are read while chests open
 * but written in Collect alone.
 */
#include "gameplay/prizebox/prize_box_visit.h"

#include "core/facade/ostrel.h"
#include "gameplay/prize/prize_manager.h"

namespace ZRGameplay {

PrizeBoxVisit::PrizeBoxVisit(std::vector<int> unlocks, std::string bestUnlockId, bool allCosmeticsUnlocked)
    : m_unlocks(std::move(unlocks)),
      m_bestUnlockId(std::move(bestUnlockId)),
      m_allCosmeticsUnlocked(allCosmeticsUnlocked)
{
    // Leaves exactly nine entries: a short list is filled up with 0 and a long one cut, so the
    // index in NextUnlockValue stays inside.
    m_unlocks.resize(NUMBER_OF_CELLS, 0);
}

bool PrizeBoxVisit::IsOpen(int cell) const
{
    return cell >= 0 && cell < NUMBER_OF_CELLS && m_open[static_cast<std::size_t>(cell)];
}

bool PrizeBoxVisit::OpenChest(int cell, Opening& opening)
{
    // The range is tested here as well because IsOpen answers false for a cell outside it, which
    // would pass for a closed chest.
    if (cell < 0 || cell >= NUMBER_OF_CELLS || IsOpen(cell) || !CanOpenMore()) {
        return false;
    }
    m_open[static_cast<std::size_t>(cell)] = true;
    opening = {};
    opening.value = NextUnlockValue();
    if (opening.value == COSMETIC) {
        SetUnlockID(m_bestUnlockId);
    } else {
        AddToPrizeMoney(opening.value);
    }
    --m_keyIndex;
    if (m_keyIndex < 0) {
        opening.outOfKeys = true;
        // When each offer is taken, the third and sixth chests end in an offer and the ninth
        // collects by itself.
        opening.offerMoreKeys = m_numberOfRewardVideosWatched < MAX_REWARD_VIDEOS;
        opening.collectByItself = !opening.offerMoreKeys;
    }
    return true;
}

int PrizeBoxVisit::NextUnlockValue()
{
    const std::optional<PrizeBoxSettings> settings = PrizeManager::Settings();
    const int forceAfter = settings ? settings->forceCosmeticAfterX : 0;
    const int streak = ZRCore::Ostrel::GetInt(PrizeManager::VISITS_NO_COSMETIC, 0);
    const int position = PrizeManager::GetCosmeticUnlockIndex();
    // Moves on for a cosmetic too, so the money at that place is passed over: a cosmetic on the
    // second opening gives m_unlocks[0], the cosmetic, then m_unlocks[2].
    const int index = m_unlockIndex++;
    if (!m_bestUnlockId.empty() && !m_allCosmeticsUnlocked && !m_forceCosmeticApplied) {
        // With a limit of 3 and a streak of 3, the first opening already gives the cosmetic,
        // whatever the position.
        const bool forced = streak >= forceAfter;
        if (index == position || forced) {
            m_forceCosmeticApplied = true; // a visit yields one cosmetic at most
            return COSMETIC;
        }
    }
    return m_unlocks[static_cast<std::size_t>(index)];
}

void PrizeBoxVisit::MoreKeysGranted()
{
    if (m_settled || m_numberOfRewardVideosWatched >= MAX_REWARD_VIDEOS) {
        return;
    }
    ++m_numberOfRewardVideosWatched;
    m_keyIndex = NUMBER_OF_KEYS - 1;
}

bool PrizeBoxVisit::Collect(Settlement& settlement)
{
    if (m_settled) {
        return false;
    }
    m_settled = true;
    using ZRCore::Ostrel;
    Ostrel::IncrementAndSetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, {}, m_unlockIndex);
    if (m_clientIDOfUnlock.empty()) {
        Ostrel::IncrementAndSetInt(PrizeManager::VISITS_NO_COSMETIC, {}, 1);
    } else {
        Ostrel::SetInt(PrizeManager::VISITS_NO_COSMETIC, 0);
    }
    Ostrel::IncrementAndSetInt(PrizeManager::VISITS, {}, 1);
    // Set to 0 rather than lowered by the keys spent: unused keys do not carry over.
    Ostrel::SetInt(PrizeManager::PRIZE_BOX_KEYS, 0);
    settlement = {m_prizeMoney, m_clientIDOfUnlock, m_unlockIndex};
    return true;
}

} // namespace ZRGameplay
