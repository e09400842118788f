#pragma once

#include "core/savedata/save_key.h"
#include "core/singletons/mono_singleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace ZRGameplay {

/// `gameplaySettings.prizeBoxSettings` as the prize box reads it; the defaults are the record's built-in ones.
struct PrizeBoxSettings {
    bool enabled = false;
    int giveKeyEveryX = 0;
    std::vector<int> prizeOrder;
    int repeatLastXPrizeOrder = 0;
    float prizeOrderScalar = 1.0F;
    std::vector<int> cosmeticUnlockOrder;
    int repeatLastCosmeticUnlockOrder = 0;
    int forceCosmeticAfterX = 0;
    std::string adLocation;
    std::int64_t timeBeforeNoThanksAppears = 0; ///< milliseconds
};

/// The key-and-chest rules of the prize box: who earns a key, what each chest of a visit holds, the counters kept in
/// the gameplay save bucket, and the flow that opens the box. Settings are read at the moment of use. This game opens
/// no prize box; the cosmetics read whether it is switched on.
class PrizeManager final : public ZRCore::Utils::MonoSingleton<PrizeManager> {
public:
    static constexpr int NUMBER_OF_PRIZES = 9;
    static constexpr int KEYS_NEEDED_FOR_UNLOCK = 3;
    static inline const ZRCore::SaveData::SaveKey PRIZE_BOX_KEYS{"prize_box_keys"};
    static inline const ZRCore::SaveData::SaveKey PRIZE_BOX_CURRENT_INDEX{"prize_box_current_index"};
    static inline const ZRCore::SaveData::SaveKey VISITS{"visits_to_prize_box_screen"};
    static inline const ZRCore::SaveData::SaveKey VISITS_NO_COSMETIC{"visits_to_prize_box_screen_no_cosmetic"};

    /// None when the section or its parent is absent.
    using Source = std::function<std::optional<PrizeBoxSettings>()>;
    /// An empty source puts the current settings document back.
    static void SetSource(Source source);
    static std::optional<PrizeBoxSettings> Settings();

    /// `enabled` of the prize-box settings; false when the section or its parent is absent.
    static bool IsEnabled();
    static bool WillLevelGiveKey(int level);
    static bool TryGiveKey(int level);
    static int GetKeyCount();
    /// The nine money prizes of the next box.
    static std::vector<int> GetNextUnlocks();
    /// The scaled prize at position n of the prize order; 0 for an empty order.
    static int GetWrappedPrize(int n);
    /// The opening number whose chest holds the cosmetic in this visit; -1 for an empty order.
    static int GetCosmeticUnlockIndex();
    /// Position n brought inside a list of `length` entries whose last `repeat` entries cycle. A repeat count of 0 or
    /// less holds at the last entry, so that the wrap always ends; -1 for an empty list.
    static int WrapIndex(int n, int length, int repeat);

    /// Opens the prize box when it is on and the keys are there, with `callback` run when it closes. While a box shows
    /// nothing happens and the callback is never run; otherwise, when no box opens, the callback runs at once.
    bool TryDoUnlockFlow(std::function<void()> callback);

private:
    void Init() override {}
};

} // namespace ZRGameplay
