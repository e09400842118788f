/*
 * Turns the prize box settings and the saved counters into answers: whether a level earns a key,
 * what the next money prizes are and where the cosmetic sits. Settings are asked of a replaceable
 * source on each call; without them no level gives a key, prizes are 0 and the cosmetic position
 * is -1. Both orders are read through WrapIndex, which keeps an index that has run past the end
 * inside the order.
 */
#include "gameplay/prizebox/prize_box_rules.h"

#include "core/facade/ostrel.h"
#include "engine/math/scalar.h"
#include "gameplay/prize/prize_manager.h"

#include <algorithm>

namespace ZRGameplay {
namespace {

PrizeBoxRules::Source& CurrentSource()
{
    static PrizeBoxRules::Source source;
    return source;
}

int Visits()
{
    return ZRCore::Ostrel::GetInt(PrizeBoxRules::VISITS, 0);
}

} // namespace

void PrizeBoxRules::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

std::optional<PrizeBoxSettings> PrizeBoxRules::Settings()
{
    return CurrentSource() ? CurrentSource()() : std::nullopt;
}

bool PrizeBoxRules::IsEnabled()
{
    return PrizeManager::IsEnabled();
}

bool PrizeBoxRules::WillLevelGiveKey(int level)
{
    const std::optional<PrizeBoxSettings> settings = Settings();
    if (!IsEnabled() || !settings || level == 0) {
        return false;
    }
    // -1 gives a key on every level but 0. The test for 0 below stands before the modulo, which
    // would otherwise divide by zero; with 3, levels 3, 6 and 9 give one.
    if (settings->giveKeyEveryX == -1) {
        return true;
    }
    return settings->giveKeyEveryX != 0 && level % settings->giveKeyEveryX == 0;
}

bool PrizeBoxRules::TryGiveKey(int level)
{
    if (!WillLevelGiveKey(level)) {
        return false;
    }
    ZRCore::Ostrel::IncrementAndSetInt(PRIZE_BOX_KEYS, {}, 1);
    return true;
}

int PrizeBoxRules::GetKeyCount()
{
    return ZRCore::Ostrel::GetInt(PRIZE_BOX_KEYS, 0);
}

std::vector<int> PrizeBoxRules::GetNextUnlocks()
{
    const int start = ZRCore::Ostrel::GetInt(PRIZE_BOX_CURRENT_INDEX, 0);
    std::vector<int> unlocks;
    unlocks.reserve(NUMBER_OF_PRIZES);
    for (int i = 0; i < NUMBER_OF_PRIZES; ++i) {
        unlocks.push_back(GetWrappedPrize(start + i));
    }
    return unlocks;
}

// Past the end, the last `repeat` entries go round: with length 5 and repeat 2, n of 5, 6 and 7
// gives 3, 4 and 3. A repeat of 0 or less stays on the last entry.
int PrizeBoxRules::WrapIndex(int n, int length, int repeat)
{
    if (length <= 0) {
        return -1;
    }
    if (n > length - 1) {
        if (repeat <= 0) {
            n = length - 1;
        } else {
            const int over = n - (length - 1);
            n -= ((over + repeat - 1) / repeat) * repeat; // the steps of `repeat` that bring n inside
        }
    }
    // A repeat longer than the order can step below zero: length 3, repeat 5 and n of 3 gives -2,
    // raised here to 0.
    return std::max(n, 0);
}

// Prizes grow with the visits made: scalar 1.5, one earlier visit and an entry of 20 give 1.5 * 2
// * 20 = 60.
int PrizeBoxRules::GetWrappedPrize(int n)
{
    const std::optional<PrizeBoxSettings> settings = Settings();
    if (!settings) {
        return 0;
    }
    const int index = WrapIndex(n, static_cast<int>(settings->prizeOrder.size()), settings->repeatLastXPrizeOrder);
    if (index < 0) {
        return 0; // an empty order holds no prize
    }
    // Single precision, in this order, as the stored prizes were tuned.
    const float scaled = settings->prizeOrderScalar * static_cast<float>(Visits() + 1) *
                         static_cast<float>(settings->prizeOrder[static_cast<std::size_t>(index)]);
    return Engine::Saturate<int>(Engine::RoundToEven(scaled));
}

int PrizeBoxRules::GetCosmeticUnlockIndex()
{
    const std::optional<PrizeBoxSettings> settings = Settings();
    if (!settings) {
        return -1;
    }
    const int index = WrapIndex(Visits(), static_cast<int>(settings->cosmeticUnlockOrder.size()),
                                settings->repeatLastCosmeticUnlockOrder);
    return index < 0 ? -1 : settings->cosmeticUnlockOrder[static_cast<std::size_t>(index)];
}

} // namespace ZRGameplay
