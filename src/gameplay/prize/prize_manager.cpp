/*
 * Works out who earns prize-box keys, which prizes the next box holds and whether the box may
 * open. Decisions rest on PrizeBoxSettings, fetched anew by Settings() from a replaceable source
 * or the settings document, and on counters read through Ostrel. Prize and cosmetic lookups both
 * pass their position through WrapIndex, so a counter may run past the end of a configured list.
 * TryDoUnlockFlow joins these parts: it checks the switch and the key count, opens the pop-up,
 * then hands it the prizes.
 */
#include "gameplay/prize/prize_manager.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "engine/math/scalar.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/prizebox/pop_up_prize_box.h"
#include "gameplay/settings/kit_settings.h"
#include "settings/morva_game_settings.h"

#include <algorithm>

namespace ZRGameplay {
namespace {

/// The prize-box section of the current settings document, read at every call.
std::optional<PrizeBoxSettings> FromDocument()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    const auto document = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    if (document == nullptr || document->gameplaySettings == nullptr ||
        document->gameplaySettings->prizeBoxSettings == nullptr) {
        return std::nullopt;
    }
    const ZRMorva::PrizeBoxSettings& section = *document->gameplaySettings->prizeBoxSettings;
    // Absent lists become empty ones, which WrapIndex later answers with -1, so callers need no
    // separate check for a missing list.
    return PrizeBoxSettings{.enabled = section.enabled,
                            .giveKeyEveryX = section.giveKeyEveryX,
                            .prizeOrder = section.prizeOrder.value_or(std::vector<std::int32_t>{}),
                            .repeatLastXPrizeOrder = section.repeatLastXPrizeOrder,
                            .prizeOrderScalar = section.prizeOrderScalar,
                            .cosmeticUnlockOrder = section.cosmeticUnlockOrder.value_or(std::vector<std::int32_t>{}),
                            .repeatLastCosmeticUnlockOrder = section.repeatLastCosmeticUnlockOrder,
                            .forceCosmeticAfterX = section.forceCosmeticAfterX,
                            .adLocation = section.adLocation.value_or(""),
                            .timeBeforeNoThanksAppears = section.timeBeforeNoThanksAppears};
}

PrizeManager::Source& CurrentSource()
{
    static PrizeManager::Source source;
    return source;
}

int Visits()
{
    return ZRCore::Ostrel::GetInt(PrizeManager::VISITS, 0);
}

} // namespace

void PrizeManager::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

std::optional<PrizeBoxSettings> PrizeManager::Settings()
{
    // An empty std::function tests false, which is how SetSource({}) brings FromDocument back.
    return CurrentSource() ? CurrentSource()() : FromDocument();
}

bool PrizeManager::IsEnabled()
{
    return KitSettings::PrizeBoxEnabled();
}

bool PrizeManager::WillLevelGiveKey(int level)
{
    const std::optional<PrizeBoxSettings> settings = Settings();
    // The switch comes from KitSettings and not from the optional fetched above, so both are
    // tested before the optional is dereferenced.
    if (!IsEnabled() || !settings || level == 0) {
        return false;
    }
    if (settings->giveKeyEveryX == -1) {
        return true;
    }
    // The test for 0 must come first, as the remainder by 0 is undefined. With giveKeyEveryX 3,
    // levels 3, 6 and 9 give a key and 4 does not.
    return settings->giveKeyEveryX != 0 && level % settings->giveKeyEveryX == 0;
}

bool PrizeManager::TryGiveKey(int level)
{
    if (!WillLevelGiveKey(level)) {
        return false;
    }
    // No record of the level is kept, so each call for a qualifying level adds one more key.
    ZRCore::Ostrel::IncrementAndSetInt(PRIZE_BOX_KEYS, {}, 1);
    return true;
}

int PrizeManager::GetKeyCount()
{
    return ZRCore::Ostrel::GetInt(PRIZE_BOX_KEYS, 0);
}

std::vector<int> PrizeManager::GetNextUnlocks()
{
    const int start = ZRCore::Ostrel::GetInt(PRIZE_BOX_CURRENT_INDEX, 0);
    std::vector<int> unlocks;
    unlocks.reserve(NUMBER_OF_PRIZES);
    for (int i = 0; i < NUMBER_OF_PRIZES; ++i) {
        // The saved index may be near or past the end of the order: a start of 4 asks for
        // positions 4 to 12, and GetWrappedPrize wraps each one separately.
        unlocks.push_back(GetWrappedPrize(start + i));
    }
    return unlocks;
}

int PrizeManager::WrapIndex(int n, int length, int repeat)
{
    if (length <= 0) {
        return -1;
    }
    if (n > length - 1) {
        if (repeat <= 0) {
            n = length - 1;
        } else {
            // With length 9 and repeat 3 the last index is 8. Position 9 is 1 over, takes one step
            // of 3 and lands on 6; 11 lands on 8; 12 is 4 over, takes two steps and lands on 6
            // again.
            const int over = n - (length - 1);
            n -= ((over + repeat - 1) / repeat) * repeat; // the steps of `repeat` that bring n inside
        }
    }
    // A repeat count larger than the list can step below the start: length 2, repeat 5 and n 2
    // give -3, which becomes 0.
    return std::max(n, 0);
}

int PrizeManager::GetWrappedPrize(int n)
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

int PrizeManager::GetCosmeticUnlockIndex()
{
    const std::optional<PrizeBoxSettings> settings = Settings();
    if (!settings) {
        return -1;
    }
    // The visit count picks the entry: with order {4, 2, 7}, repeat 2 and 3 visits, index 3 wraps
    // to 1 and the result is 2.
    const int index = WrapIndex(Visits(), static_cast<int>(settings->cosmeticUnlockOrder.size()),
                                settings->repeatLastCosmeticUnlockOrder);
    return index < 0 ? -1 : settings->cosmeticUnlockOrder[static_cast<std::size_t>(index)];
}

bool PrizeManager::TryDoUnlockFlow(std::function<void()> callback)
{
    if (PopUpPrizeBox::IsShowing()) {
        return false; // the box already showing closes by itself; this callback is not run
    }
    if (IsEnabled() && GetKeyCount() >= KEYS_NEEDED_FOR_UNLOCK) {
        // The callback is passed as a copy because it is still needed below when Open returns
        // null.
        if (PopUpPrizeBox* box = PopUpPrizeBox::Open(callback)) {
            box->Config(GetNextUnlocks());
            return true;
        }
    }
    if (callback) {
        callback();
    }
    return false;
}

} // namespace ZRGameplay
