#include "game/flow/ad_locations.h"

#include <utility>

namespace Game {

namespace GameAds {

bool CanShowRewardAd()
{
    return false;
}

void ShowRewardAd(std::string_view /*location*/, std::function<void()> /*finished*/)
{
    // No video can be shown: the reward is not given.
}

void IncreaseRewardAdOfferedCount(std::string_view /*location*/) {}

} // namespace GameAds

void InterstitialManager::TryShowAd(std::string_view /*location*/, std::function<void()> continuation)
{
    s_closed = std::move(continuation);
    // Refused (no ad service): the request finishes at once.
    Finished();
}

void InterstitialManager::Finished()
{
    if (s_closed) {
        std::function<void()> closed = std::move(s_closed);
        s_closed = nullptr;
        closed();
    }
}

} // namespace Game
