#pragma once

#include "engine/scene/world.h"

#include <functional>
#include <string_view>

namespace Game {

/// Every place the game asks for an ad, by a fixed location name that pacing, reporting and remote rules tell
/// apart.
struct AdLocations final {
    struct Reward final {
        static constexpr std::string_view OFFICE_UPGRADE = "office";
        static constexpr std::string_view LEVEL_SKIP = "skip";
        static constexpr std::string_view PICK_AGAIN = "pick_again";
        static constexpr std::string_view SPECIAL_CASE = "special_case";
        static constexpr std::string_view DOUBLE_MONEY = "double_money";
        static constexpr std::string_view TRIPLE_MONEY = "triple_money";
    };
    struct Interstitial final {
        static constexpr std::string_view LEVEL_COMPLETE = "level_complete";
        static constexpr std::string_view LEVEL_RESET = "level_reset";
    };
};

/// The game's door to rewarded and interstitial ads. A rewarded request calls `finished` only when the video was
/// watched to the end; without an ad service (offline, or before it exists) no video is offered at all.
namespace GameAds {

/// A rewarded video can be offered now; buttons that cost one hide otherwise.
bool CanShowRewardAd();
void ShowRewardAd(std::string_view location, std::function<void()> finished);
void IncreaseRewardAdOfferedCount(std::string_view location);

} // namespace GameAds

/// Shows an interstitial and continues when it is over. At most one continuation waits: a newer request runs the
/// older one's at once. Without an ad service the request is refused and the continuation runs at once.
class InterstitialManager final {
public:
    static void TryShowAd(std::string_view location, std::function<void()> continuation);

private:
    static void Finished();
    static inline std::function<void()> s_closed;
    // It calls back into this world's flow.
    static inline const Engine::WorldReset s_reset{[] { s_closed = nullptr; }};
};

} // namespace Game
