/*
 * Runs the banner life cycle: picks a provider, asks it for a banner, shows a strip behind it and
 * repeats the attempt after a wait. LoadBanner is the hub, reached from initialisation, the banner
 * switch, the end of a full-screen ad and the reload wait. Provider events come back to the Handle
 * methods, which update the loading and loaded flags that decide what the next LoadBanner does.
 * DestroyBanner resets those flags together with the current provider, so a later load starts from
 * a new pick. Initialise must run first, because LoadBanner does nothing before it.
 */
#include "monetisation/ads/ad_system_banners.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "engine/scene/game_object.h"
#include "monetisation/ads/ad_delegates.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/ad_tasks.h"
#include "monetisation/providers/ads_provider_waterfall.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;
using Provider = AdsProviderBase;

} // namespace

/// Lets a reload wait that outlives the system do nothing.
struct AdSystemBanners::Alive {
    AdSystemBanners* self;
};

AdSystemBanners::AdSystemBanners() : AdSystemBase("Banners"), m_alive(std::make_shared<Alive>(Alive{this})) {}

AdSystemBanners::~AdSystemBanners()
{
    // Cleared before the rest of the teardown, so a reload step that still holds the record finds
    // no system to act on.
    m_alive->self = nullptr;
    m_bannerLoadTask.Stop();
    // The provider events are shared by all users of the provider class and were given this
    // object's address, so each subscription has to end before the object goes.
    Provider::OnBannerAdLoadedEvent.Unsubscribe(this, &AdSystemBanners::HandleLoaded);
    Provider::OnBannerAdLoadedEvent.Unsubscribe(this, &AdSystemBanners::HandleBackgroundStep);
    Provider::OnBannerAdLoadFailedEvent.Unsubscribe(this, &AdSystemBanners::HandleLoadFailed);
    Provider::OnBannerAdClickedEvent.Unsubscribe(this, &AdSystemBanners::HandleClicked);
    Provider::OnBannerAdScreenPresentedEvent.Unsubscribe(this, &AdSystemBanners::HandleScreenPresented);
    Provider::OnBannerAdScreenDismissedEvent.Unsubscribe(this, &AdSystemBanners::HandleScreenDismissed);
    AdEvents::OnFullscreenAdStartedEvent.Unsubscribe(this, &AdSystemBanners::HandleFullscreenStarted);
    AdEvents::OnFullscreenAdFinishedEvent.Unsubscribe(this, &AdSystemBanners::HandleFullscreenFinished);
}

// The waterfall is built before the handlers are subscribed, and the initialised flag is set just
// before the first LoadBanner, which would otherwise return at once.
void AdSystemBanners::Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* popUps)
{
    m_delegate = popUps;
    InitialiseProviders(providers);
    Provider::OnBannerAdLoadedEvent.Subscribe(this, &AdSystemBanners::HandleLoaded);
    Provider::OnBannerAdLoadFailedEvent.Subscribe(this, &AdSystemBanners::HandleLoadFailed);
    Provider::OnBannerAdClickedEvent.Subscribe(this, &AdSystemBanners::HandleClicked);
    Provider::OnBannerAdScreenPresentedEvent.Subscribe(this, &AdSystemBanners::HandleScreenPresented);
    Provider::OnBannerAdScreenDismissedEvent.Subscribe(this, &AdSystemBanners::HandleScreenDismissed);
    AdEvents::OnFullscreenAdStartedEvent.Subscribe(this, &AdSystemBanners::HandleFullscreenStarted);
    AdEvents::OnFullscreenAdFinishedEvent.Subscribe(this, &AdSystemBanners::HandleFullscreenFinished);
    m_initialised = true;
    LoadBanner();
}

void AdSystemBanners::InitialiseProviders(const std::vector<AdsProviderBase*>& providers)
{
    // The waterfall is created once, so a repeated call adds providers to the existing one.
    if (!m_providersWaterfall) {
        m_providersWaterfall = std::make_unique<AdsProviderBannersWaterfall>();
    }
    for (AdsProviderBase* provider : providers) {
        m_providersWaterfall->AddProviderToTheWaterfall(provider);
    }
    DealProviderAd();
    // Keeps the tallest banner among the providers, so space reserved from it fits whichever one
    // wins: heights of 50 and 90 give 90.
    m_maxBannersHeight = 0;
    for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
        m_maxBannersHeight = std::max(m_maxBannersHeight, provider->GetBannerHeight());
    }
    AdEvents::SendOnBannersStatusChangedEvent();
}

// Gives the base class's GetProvidersWaterfall the banner list out of the section; a list the
// settings lack stays empty.
std::optional<std::vector<std::string>>
AdSystemBanners::GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section)
{
    return section.banner;
}

void AdSystemBanners::DealProviderAd()
{
    for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
        provider->DealBanners();
    }
}

AdAnalyticsEvent AdSystemBanners::GetNewAdSchema()
{
    return {"ad_banner", {{"mediator", GetMediatorName()}}};
}

void AdSystemBanners::EnableBannerAds(bool enabled)
{
    Log(fmt::format("EnableBannerAds() enabled: {} set to: {}", Debugger::FlagText(m_bannerAdsEnabled),
                    Debugger::FlagText(enabled)));
    // The switch changes only for a new value and while no ad is showing. LoadBanner then covers
    // both directions, since it destroys the banner when the switch is off. The status event goes
    // out even when nothing changed.
    if (enabled != m_bannerAdsEnabled && !IsAdShowing()) {
        m_bannerAdsEnabled = enabled;
        LoadBanner();
    }
    AdEvents::SendOnBannersStatusChangedEvent();
}

void AdSystemBanners::SetAdsEnabled(bool enabled)
{
    m_adsEnabled = enabled;
    if (enabled) {
        // Turning ads on does not load at once: the banner comes when the reload wait ends.
        // Turning them off removes it immediately.
        StartReloadWait();
    } else {
        Log("SetAdsEnabled() destroyBanner");
        DestroyBanner();
    }
    AdEvents::SendOnBannersStatusChangedEvent();
}

void AdSystemBanners::SetBannerSize(BannerSize size)
{
    if (m_providersWaterfall) {
        for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
            provider->SetBannerSize(size);
        }
    }
}

void AdSystemBanners::SetBannerPosition(BannerPosition position)
{
    if (m_providersWaterfall) {
        for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
            provider->SetBannerPosition(position);
        }
    }
}

void AdSystemBanners::SetBannerBackgroundColor(Engine::Color colour)
{
    if (m_providersWaterfall) {
        for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
            provider->SetBannerBackgroundColor(colour);
        }
    }
}

// Loads a banner if one is allowed and none is loading or showing; with ads or the switch off it
// destroys what is there. When a banner is already under way, no provider is available or an ad is
// showing, it falls through to another reload wait.
void AdSystemBanners::LoadBanner()
{
    Log(fmt::format("LoadBanner() adsEnabled: {0} bannerAdsEnabled: {1} initialised: {2}",
                    Debugger::FlagText(m_adsEnabled), Debugger::FlagText(m_bannerAdsEnabled),
                    Debugger::FlagText(m_initialised)));
    if (!m_initialised) {
        return;
    }
    if (!m_adsEnabled || !m_bannerAdsEnabled) {
        DestroyBanner();
        return;
    }
    Log(fmt::format("LoadBanner() bannerLoadingOrShowing: {}", Debugger::FlagText(m_bannerLoadingOrShowing)));
    // Must come before the flag is tested, because a change of provider clears the flag and so
    // lets the new provider load.
    SelectPossibleWinningAdProviderFromWaterfall();
    if (!m_bannerLoadingOrShowing) {
        Log("LoadBanner() try load banner");
        if (m_currentProviderInUse != nullptr && !IsAdShowing()) {
            // With a banner already loaded the strip can appear now. Otherwise it waits for the
            // loaded event, so no bare strip shows while the request runs. The listening flag
            // keeps repeated attempts from subscribing twice.
            if (m_bannerLoaded) {
                ShowBannerBackground();
            } else if (!m_listeningForBackground) {
                m_listeningForBackground = true;
                Provider::OnBannerAdLoadedEvent.Subscribe(this, &AdSystemBanners::HandleBackgroundStep);
            }
            m_currentProviderInUse->LoadBanner();
            m_bannerLoadingOrShowing = true;
            return;
        }
    }
    StartReloadWait();
}

void AdSystemBanners::SelectPossibleWinningAdProviderFromWaterfall()
{
    if (!m_providersWaterfall) {
        return;
    }
    AdsProviderBase* pick = m_providersWaterfall->GetCurrentProviderInUse();
    // Providers are compared by name. When the pick differs, the old provider's banner is hidden
    // and the flag cleared, so LoadBanner asks the new one; when it matches, the current banner
    // stays untouched.
    if (!AdsProviderBase::DoProvidersNamesMatch(m_currentProviderInUse, pick)) {
        if (m_bannerLoadingOrShowing && m_currentProviderInUse != nullptr) {
            m_currentProviderInUse->SetBannersVisible(false);
        }
        m_bannerLoadingOrShowing = false;
        m_currentProviderInUse = pick;
    }
    if (m_currentProviderInUse == nullptr && pick == nullptr) {
        m_bannerLoadingOrShowing = false;
    }
}

void AdSystemBanners::DestroyBanner()
{
    if (!m_providersWaterfall) {
        return;
    }
    Log("DestroyBanner()");
    // Every provider is told, not only the current one, since an earlier pick may have been hidden
    // rather than destroyed.
    for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
        provider->DestroyBanner();
    }
    m_bannerLoadingOrShowing = false;
    m_bannerLoaded = false;
    m_currentProviderInUse = nullptr;
    // The strip is only hidden, so ShowBannerBackground can reuse it.
    if (Engine::GameObject* strip = m_bannerBackground.Get()) {
        strip->SetActive(false);
    }
    if (m_listeningForBackground) {
        m_listeningForBackground = false;
        Provider::OnBannerAdLoadedEvent.Unsubscribe(this, &AdSystemBanners::HandleBackgroundStep);
    }
}

// Starts at most one wait at a time, and none while an ad is showing; HandleFullscreenFinished
// calls it again afterwards. The callbacks hold only a weak reference, so a pending wait does not
// keep the record alive.
void AdSystemBanners::StartReloadWait()
{
    if (m_bannerLoadTask.IsRunning() || IsAdShowing()) {
        return;
    }
    Log(fmt::format("Wait LoadBanner() - reloadTime: {}", m_adReloadTime));
    std::weak_ptr<Alive> alive = m_alive;
    m_bannerLoadTask = AfterRealSeconds(m_adReloadTime, [alive] {
        auto life = alive.lock();
        if (!life || life->self == nullptr) {
            return;
        }
        // Then waits while a full-screen ad shows; the handle stays set until the load step has run.
        life->self->m_bannerLoadTask = WhenReady([] { return !IsAdShowing(); },
                                                 [alive] {
                                                     auto again = alive.lock();
                                                     if (!again || again->self == nullptr) {
                                                         return;
                                                     }
                                                     AdSystemBanners& self = *again->self;
                                                     // Doubled before the load, so a failure that follows
                                                     // waits longer: 10 seconds, then 20, then 40, until
                                                     // HandleLoaded puts it back to 10.
                                                     self.m_adReloadTime *= 2;
                                                     self.LoadBanner();
                                                     self.m_bannerLoadTask.Reset();
                                                 });
    });
}

void AdSystemBanners::ShowBannerBackground()
{
    // A player who bought the removal of ads gets no strip, even if a load gets this far.
    if (ZRCore::Ostrel::HasPurchasedNoAds()) {
        return;
    }
    if (!m_bannerBackground) {
        Engine::GameObject* strip = m_delegate != nullptr ? m_delegate->CreateBannerBackground() : nullptr;
        if (strip == nullptr) {
            Debugger::Error("The banner background template is missing from the templates component");
            return;
        }
        m_bannerBackground = strip;
        // A new strip follows the banner switch, because the switch may have gone off between the
        // request and the loaded event.
        strip->SetActive(m_bannerAdsEnabled);
    } else {
        m_bannerBackground->SetActive(true);
    }
    Log("Banner Background Active");
}

void AdSystemBanners::HandleBackgroundStep()
{
    ShowBannerBackground();
}

void AdSystemBanners::HandleLoaded()
{
    Log("Banner Ad - loaded event");
    m_bannerLoaded = true;
    // Reset before the wait starts, so the wait uses the base time and not one grown by earlier
    // attempts.
    m_adReloadTime = AD_RELOAD_WAIT_TIME;
    StartReloadWait();
    // Ads or the switch may have been turned off while the request was running; a banner arriving
    // then is destroyed.
    if (!m_adsEnabled || !m_bannerAdsEnabled) {
        DestroyBanner();
        m_bannerLoaded = false;
    }
}

void AdSystemBanners::HandleLoadFailed(const std::string& error)
{
    Log("Banner Ad - load failed event " + error);
    StartReloadWait();
    // Without this the next LoadBanner would take the failed request for a live banner and only
    // wait again.
    m_bannerLoadingOrShowing = false;
}

void AdSystemBanners::HandleClicked()
{
    Log("Banner Ad - clicked event");
    // Zero means no waterfall step, so the event carries no stack count.
    SendCorvelAdEvent(AdInteraction::CLICKED, 0);
}

void AdSystemBanners::HandleScreenPresented()
{
    Log("Banner Ad - screen presented event");
    SendCorvelAdEvent(AdInteraction::SHOWN, 0);
}

void AdSystemBanners::HandleScreenDismissed()
{
    Log("Banner Ad - screen dismissed event");
    SendCorvelAdEvent(AdInteraction::CLOSED, 0);
    // Marks the banner as gone, so the load after the wait makes a new request.
    m_bannerLoadingOrShowing = false;
    StartReloadWait();
}

void AdSystemBanners::HandleFullscreenStarted(const std::string& providerName)
{
    // A pending reload is dropped so it cannot bring a banner up during the full-screen ad.
    m_bannerLoadTask.Stop();
    m_bannerLoadTask.Reset();
    // A banner from the same provider as the full-screen ad is left alone. For another provider
    // the flag records the removal, because DestroyBanner forgets the current provider and
    // HandleFullscreenFinished could not tell otherwise.
    if (m_currentProviderInUse != nullptr && m_currentProviderInUse->GetProviderName() != providerName) {
        m_bannerDestroyedOnAdPlayed = true;
        DestroyBanner();
    }
}

void AdSystemBanners::HandleFullscreenFinished(AdType /*adType*/)
{
    // Only a banner removed for the full-screen ad is reloaded straight away; in other cases the
    // wait below leads to the next attempt.
    if (m_adsEnabled && m_bannerAdsEnabled && m_bannerDestroyedOnAdPlayed) {
        LoadBanner();
        m_bannerDestroyedOnAdPlayed = false;
    }
    StartReloadWait();
}

} // namespace ZRAds::Ads
