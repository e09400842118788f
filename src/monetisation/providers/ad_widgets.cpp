/*
 * Keeps on-screen pieces in step with ad-removal ownership and with the banner's height, and times
 * ad retries. The widgets keep no copy of ownership: they ask the core facade again when enabled,
 * started or told of a market event, then show or hide their own object. Both purchase buttons
 * follow one path, from a network check to a purchase whose callback refreshes or destroys the
 * widget. The banner classes turn the ads facade's height into rectangle sizes and anchors. The
 * retry timer stands apart and moves only when its owner ticks it.
 */
#include "monetisation/providers/ad_widgets.h"

#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/ads_access.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/input/screen.h"
#include "engine/net/network.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/market/market_events.h"
#include "settings/game_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

namespace ZRAds::UI {

namespace {

using ZRCore::Debugging::Debugger;
using NoAdsEvents = ZRCore::Events::CoreEvents;

// A missing core counts as not purchased.
bool HasPurchasedNoAds()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr && core->HasPurchasedNoAds();
}

} // namespace

// The subscription lasts from creation to destruction, not from enable to disable, because
// Configure may deactivate this very object and a later event must still reach it.
void NoAdsButton::OnCreate()
{
    NoAdsEvents::OnNoAdsPurchased.Subscribe(this, &NoAdsButton::Configure);
}

void NoAdsButton::OnDestroy()
{
    NoAdsEvents::OnNoAdsPurchased.Unsubscribe(this, &NoAdsButton::Configure);
}

// Without the core or the game settings the button hides, since neither price nor ownership can be
// known. Otherwise it shows when ads are not yet removed and the settings allow it.
void NoAdsButton::Configure()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const auto view = ZRCore::GameSettingsAccess::Current();
    if (core == nullptr || !view || !view->GameCore) {
        GetGameObject().SetActive(false);
        return;
    }
    if (Engine::Text* label = m_productCost.Get()) {
        label->SetText(fmt::format("{}", core->GetNoAdsPrice()));
    }
    GetGameObject().SetActive(!core->HasPurchasedNoAds() && view->GameCore->ShowNoAds);
}

void NoAdsButton::OnNoAdsPurchasePress()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        return;
    }
    if (!Engine::Network::IsReachable()) {
        core->ShowPopUpInfo(nullptr);
        return;
    }
    // The purchase may finish after this button is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Engine::Ref<NoAdsButton> self(this);
    core->BuyNoAds(
        ZRCore::MarketInterface::NoAdsType::NO_ADS_BUTTON,
        [self] {
            if (NoAdsButton* button = self.Get()) {
                button->Configure();
            }
        },
        nullptr);
}

void TryCloseBannerPopUp::OnCreate()
{
    GetGameObject().DontDestroyOnLoad();
}

void TryCloseBannerPopUp::OnEnable()
{
    Engine::GameObject* root = m_closeButtonRoot.Get();
    if (root == nullptr) {
        Debugger::Warning("m_closeButtonRoot has not been assigned");
        return;
    }
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    root->SetActive(core != nullptr && core->CanShowBannerCloseButton());
    const std::shared_ptr<const Ads::AdSettingsView> view = Ads::AdSettingsSource::Current();
    auto* rect = root->GetComponent<Engine::RectTransform>();
    // Equal anchors and pivot at (0, 1) with a zero offset put the root's top-left corner on its
    // parent's. With the setting off, the authored layout stays.
    if (view && view->adSettings && view->adSettings->shiftBannerCloseButtonPosition && rect != nullptr) {
        rect->SetAnchors(BANNER_X_LEFT_POSITION, BANNER_X_LEFT_POSITION);
        rect->SetPivot(BANNER_X_LEFT_POSITION);
        rect->SetAnchoredPosition({0, 0});
    }
}

void TryCloseBannerPopUp::OnTryCloseBanner()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        return;
    }
    if (!Engine::Network::IsReachable()) {
        core->ShowPopUpInfo(nullptr);
        return;
    }
    // The event is opened, labelled and closed under one key before the purchase starts, so it
    // records the press whatever the outcome. Offline presses return earlier and are not recorded.
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        const int key = analytics->AddEventWithKey(
            std::make_unique<ZRAnalytics::Analytics::PlayerPopupSchema>(std::string(POPUP_TYPE)));
        analytics->GetOrJoinEventWithKey<ZRAnalytics::Analytics::PlayerPopupSchema>(key).SetAppActionID(
            "TryCloseBannerPopUp");
        analytics->CloseEventWithKey<ZRAnalytics::Analytics::PlayerPopupSchema>(key);
    }
    Engine::Ref<TryCloseBannerPopUp> self(this);
    core->BuyNoAds(
        ZRCore::MarketInterface::NoAdsType::BANNER_CLOSE,
        [self] {
            Debugger::Log("Close Banner Button: No Ads Purchase Successful");
            if (TryCloseBannerPopUp* popUp = self.Get()) {
                Engine::GameObject::Destroy(&popUp->GetGameObject());
            }
        },
        [] { Debugger::Error("Close Banner Button: Purchase failure"); });
}

// Changes the height alone and keeps the width. It runs once, so a later change of banner height
// is not followed here.
void BannerBackgroundScaler::OnStart()
{
    ZRCore::AdsAccess* ads = ZRCore::Umbrella::Ads();
    auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    if (ads == nullptr || rect == nullptr) {
        return;
    }
    Engine::Vec2 size = rect->GetSizeDelta();
    size.y = ads->GetBannersHeight();
    rect->SetSizeDelta(size);
}

float BannerSafeArea::GetBannerBand()
{
    ZRCore::AdsAccess* ads = ZRCore::Umbrella::Ads();
    return ads != nullptr && ads->GetBannerAdsEnabled() ? ads->GetBannersHeight() : 0.0f;
}

// The larger of inset and banner band wins; they are not added. On a 1000 by 2000 screen with a
// safe area from y 60 to 1900 and a band of 150, the anchors run from 0.075 to 0.95. The cap at
// max.y keeps an oversized band from turning the rectangle upside down.
void BannerSafeArea::LayoutSelf(Engine::RectTransform& own)
{
    // Anchors are fractions of the parent, which for a safe area is the whole screen.
    const Engine::Vec2 screen(Engine::Screen::GetSize());
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const Engine::Rect safe = Engine::Screen::GetSafeArea();
    Engine::Vec2 min = safe.Min();
    const Engine::Vec2 max = safe.Max();
    // The banner stands on the bottom edge of the screen, under the safe area's own inset.
    min.y = std::min(std::max(min.y, GetBannerBand()), max.y);
    own.SetAnchors(min / screen, max / screen);
}

// Apply may deactivate the object at once, yet the subscriptions are still made and last until
// OnDestroy, so a later purchase can bring it back.
void NoAdsController::OnStart()
{
    Apply();
    ZRMorva::MarketEvents::ProductsFetched.Subscribe(this, &NoAdsController::Apply);
    ZRMorva::MarketEvents::InventoryFetched.Subscribe(this, &NoAdsController::Apply);
    ZRMorva::MarketEvents::ProductPurchased.Subscribe(this, &NoAdsController::Apply);
}

void NoAdsController::OnDestroy()
{
    ZRMorva::MarketEvents::ProductsFetched.Unsubscribe(this, &NoAdsController::Apply);
    ZRMorva::MarketEvents::InventoryFetched.Unsubscribe(this, &NoAdsController::Apply);
    ZRMorva::MarketEvents::ProductPurchased.Unsubscribe(this, &NoAdsController::Apply);
}

void NoAdsController::Apply()
{
    GetGameObject().SetActive(HasPurchasedNoAds() == m_enableOnPurchase);
}

ExponentialRetry::ExponentialRetry(std::function<void()> triggerCallback, int maxPow)
    : m_triggerCallback(std::move(triggerCallback)), m_maxPow(maxPow)
{
}

// The power picks the wait and then grows, with the index held at the last entry: the third start
// waits 35 s, the fifth still 60 s. Starting again during a wait replaces the time left.
void ExponentialRetry::StartRetryTimer()
{
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(m_retryPow), s_sequence.size() - 1);
    m_retryTimer = s_sequence[index];
    Debugger::Log(fmt::format("ExponentialRetry: retry in {} s, power {}", m_retryTimer, m_retryPow));
    m_retryPow += 1;
}

// A timer at or below zero is idle, which is why the callback fires once per start. It runs last,
// so it may call StartRetryTimer itself without the new wait being overwritten.
void ExponentialRetry::Tick(float elapsed)
{
    if (m_retryTimer <= 0) {
        return;
    }
    m_retryTimer -= elapsed;
    if (m_retryTimer <= 0) {
        Debugger::Log("ExponentialRetry: retrying");
        if (m_triggerCallback) {
            m_triggerCallback();
        }
    }
}

// Leaves a running wait alone; the next start takes 5 s again.
void ExponentialRetry::ResetPow()
{
    Debugger::Log("ExponentialRetry: reset");
    m_retryPow = 0;
}

} // namespace ZRAds::UI
