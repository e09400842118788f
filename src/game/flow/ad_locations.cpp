#include "game/flow/ad_locations.h"

#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "monetisation/ads/reward_buttons.h"

#include "engine/net/network.h"

#include <string>
#include <utility>

namespace Game {

namespace GameAds {

bool CanShowRewardAd()
{
    return Engine::Network::IsReachable() && ZRCore::Umbrella::Ads() != nullptr;
}

void ShowRewardAd(std::string_view location, std::function<void()> finished)
{
    // Without a network the facade tells the player so; without an ad service it does nothing.
    ZRCore::Ostrel::ShowRewardAd(std::string(location), std::move(finished));
}

void IncreaseRewardAdOfferedCount(std::string_view /*location*/)
{
    ZRAds::UI::RewardAdOfferedTrigger::CountOffer();
}

} // namespace GameAds

void InterstitialManager::TryShowAd(std::string_view location, std::function<void()> continuation)
{
    s_closed = std::move(continuation);
    if (ZRCore::Umbrella::Ads() == nullptr) {
        // No ad service: the request is refused and the game goes on at once.
        Finished();
        return;
    }
    ZRCore::Ostrel::ShowInterstitialAd(std::string(location), [] { Finished(); });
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
