#pragma once

namespace ZRGameplay {

/// The prize box's rules. This game opens no prize box; the cosmetics read whether it is switched on.
class PrizeManager final {
public:
    /// `enabled` of the prize-box settings; false when the section or its parent is absent.
    static bool IsEnabled();
};

} // namespace ZRGameplay
