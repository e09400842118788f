#include "game/flow/ad_locations.h"

#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "monetisation/ads/reward_buttons.h"

#include "engine/net/network.h"
#include "engine/scene/schema.h"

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

void InterstitialManager::OnInterstitialShown()
{
    s_coverTask.Stop();
    s_coverTask = Engine::Tasks::Start(CoverLater());
}

Engine::Task InterstitialManager::CoverLater()
{
    co_await Engine::WaitSeconds(AD_POP_UP_WAIT_TIME);
    // Only the player's close ends the wait: one that this manager asked for, or an older cover's, does not.
    const int cover = ++s_covers;
    PopupClearInterstitial* popUp =
        ZRCore::UI::PopUpBase::ShowPopup<PopupClearInterstitial>(PopupClearInterstitial::TEMPLATE_PATH, [cover] {
            if (cover == s_covers && s_initPopup) {
                Finished();
            }
        });
    s_initPopup = popUp != nullptr ? &popUp->GetGameObject() : nullptr;
}

void InterstitialManager::Finished()
{
    s_coverTask.Stop();
    if (Engine::GameObject* cover = s_initPopup.Get()) {
        s_initPopup = nullptr;
        if (PopupClearInterstitial* popUp = cover->GetComponent<PopupClearInterstitial>()) {
            popUp->Close(false);
        }
    }
    if (s_closed) {
        std::function<void()> closed = std::move(s_closed);
        s_closed = nullptr;
        closed();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// PopupClearInterstitial

void PopupClearInterstitial::Describe(Engine::Schema<PopupClearInterstitial>& schema)
{
    schema.Handler("OnClosePressed", &PopupClearInterstitial::OnClosePressed);
}

void PopupClearInterstitial::ClosePopUp()
{
    if (PopupClearInterstitial* open = s_thisPopup.Get()) {
        open->OnClosePressed();
    }
}

void PopupClearInterstitial::OnClosePressed()
{
    s_thisPopup = nullptr;
    Close(true);
}

void PopupClearInterstitial::OnCreate()
{
    s_thisPopup = this;
}

void PopupClearInterstitial::OnDestroy()
{
    PopUpBase::OnDestroy();
    if (s_thisPopup.Get() == this) {
        s_thisPopup = nullptr;
    }
}

} // namespace Game
