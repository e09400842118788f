/*
 * Handles native ads through the provider waterfall: ShowNativeAd hands a caller's view to the
 * current provider, and LoadNative asks that provider for an ad. The outcome does not come back
 * from the show call; provider events run the stored callback through CallNativeCallBack, which
 * empties it first. When no provider can be picked, after a failure or after an ad is destroyed,
 * StartLoadDelay arranges one delayed load that leads back to LoadNative. Initialise has to come
 * first, as it creates the waterfall and subscribes the handlers.
 */
#include "monetisation/ads/ad_system_native.h"

#include "core/logging/debugger.h"
#include "monetisation/ads/ad_delegates.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/ad_tasks.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/ads_provider_waterfall.h"

#include <fmt/format.h>

namespace ZRAds::Ads {

namespace {
using Provider = AdsProviderBase;
} // namespace

/// Lets a load delay that outlives the system do nothing.
struct AdSystemNative::Alive {
    // Null once the system's destructor has started, which a delay callback has to test even after
    // it has locked the weak pointer.
    AdSystemNative* self;
};

AdSystemNative::AdSystemNative() : AdSystemBase("Native"), m_alive(std::make_shared<Alive>(Alive{this})) {}

AdSystemNative::~AdSystemNative()
{
    // Cleared before the delay is stopped, so that a callback firing during teardown does not
    // reach a half-destroyed system.
    m_alive->self = nullptr;
    m_loadDelay.Stop();
    Provider::OnNativeAdLoadFailedEvent.Unsubscribe(this, &AdSystemNative::HandleLoadFailed);
    Provider::OnNativeAdLoadFailedEvent.Unsubscribe(this, &AdSystemNative::HandleShowFailed);
    Provider::OnNativeAdShowSucceededEvent.Unsubscribe(this, &AdSystemNative::HandleShowSucceeded);
    Provider::OnNativeAdClickedEvent.Unsubscribe(this, &AdSystemNative::HandleClicked);
    Provider::OnNativeAdStartedEvent.Unsubscribe(this, &AdSystemNative::HandleStarted);
    Provider::OnNativeAdFinishedEvent.Unsubscribe(this, &AdSystemNative::HandleFinished);
}

void AdSystemNative::Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* templates)
{
    // Not owned, and may be null; GetNativeView then returns null.
    m_delegate = templates;
    InitialiseProviders(providers);
    Provider::OnNativeAdLoadFailedEvent.Subscribe(this, &AdSystemNative::HandleLoadFailed);
    Provider::OnNativeAdShowSucceededEvent.Subscribe(this, &AdSystemNative::HandleShowSucceeded);
    Provider::OnNativeAdLoadFailedEvent.Subscribe(this, &AdSystemNative::HandleShowFailed);
    Provider::OnNativeAdClickedEvent.Subscribe(this, &AdSystemNative::HandleClicked);
    Provider::OnNativeAdStartedEvent.Subscribe(this, &AdSystemNative::HandleStarted);
    Provider::OnNativeAdFinishedEvent.Subscribe(this, &AdSystemNative::HandleFinished);
}

void AdSystemNative::InitialiseProviders(const std::vector<AdsProviderBase*>& providers)
{
    // A repeated call keeps the existing waterfall and adds to it. DealProviderAd below relies on
    // it being there.
    if (!m_providersWaterfall) {
        m_providersWaterfall = std::make_unique<AdsProviderNativeWaterfall>();
    }
    for (AdsProviderBase* provider : providers) {
        m_providersWaterfall->AddProviderToTheWaterfall(provider);
    }
    DealProviderAd();
}

std::optional<std::vector<std::string>>
AdSystemNative::GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section)
{
    return section.native;
}

void AdSystemNative::DealProviderAd()
{
    for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
        provider->DealNatives();
    }
}

AdAnalyticsEvent AdSystemNative::GetNewAdSchema()
{
    return {"ad_native", {{"mediator", GetMediatorName()}}};
}

void AdSystemNative::SetAdsEnabled(bool enabled)
{
    // The base setter is not called, so the flag has to be stored here. ShowNativeAd reads it to
    // turn requests away.
    m_adsEnabled = enabled;
    if (!enabled) {
        Log("SetAdsEnabled() destroy native ad");
        DestroyNativeAd();
    }
}

void AdSystemNative::EnableNativeAds(bool enabled)
{
    Log(fmt::format("Enable Native() enabled: {} set to: {}", ZRCore::Debugging::Debugger::FlagText(m_nativeAdsEnabled),
                    ZRCore::Debugging::Debugger::FlagText(enabled)));
    // Only a change of value leads to a load; repeating the current value does nothing beyond the
    // log line.
    if (enabled != m_nativeAdsEnabled) {
        m_nativeAdsEnabled = enabled;
        LoadNative();
    }
}

Engine::GameObject* AdSystemNative::GetNativeView() const
{
    return m_delegate != nullptr ? m_delegate->GetNativeView() : nullptr;
}

void AdSystemNative::ShowNativeAd(const std::string& location, NativeAdView* view, std::function<void()> callback)
{
    Log("try show native() location: " + location);
    // Picked afresh for each request, since the waterfall's choice may have changed since the last
    // load.
    m_currentProviderInUse = m_providersWaterfall ? m_providersWaterfall->GetCurrentProviderInUse() : nullptr;
    m_adCallback = std::move(callback);
    // Tested after the callback is stored, so the caller is still answered, at once. The location
    // stays that of the earlier request and no no_fill event is sent.
    if (!m_adsEnabled) {
        CallNativeCallBack();
        return;
    }
    m_currentAdLocation = location;
    if (m_currentProviderInUse != nullptr) {
        // The provider gets no callback of its own. The stored one waits for a finished or
        // load-failed event, so a successful hand-over must not run it here.
        m_currentProviderInUse->ShowNativeAd(location, view, nullptr);
        return;
    }
    Log("No fill for native ads");
    AdEnvironment::SendEvent({"no_fill",
                              {{"ad_unit_format", AD_UNIT_TYPE_NATIVE},
                               {"system_cause", ""},
                               {"mediator_cause", "NO_FILL"},
                               {"location", location}}});
    // No provider will ever answer this request.
    CallNativeCallBack();
}

void AdSystemNative::CallNativeCallBack()
{
    if (!m_adCallback) {
        return;
    }
    // Moved out before the call, so that the callback can store a new one by asking for another
    // ad. A second failure or finish event for the same request then finds nothing to run.
    std::function<void()> callback = std::move(m_adCallback);
    m_adCallback = nullptr;
    try {
        callback();
    } catch (const std::exception& error) {
        ZRCore::Debugging::Debugger::Error(std::string("A native-ad callback failed: ") + error.what());
    }
}

void AdSystemNative::LoadNative()
{
    if (!m_providersWaterfall) {
        return;
    }
    m_currentProviderInUse = m_providersWaterfall->GetCurrentProviderInUse();
    if (m_currentProviderInUse != nullptr) {
        m_currentProviderInUse->LoadNativeAd();
    } else {
        // No provider could be picked yet, so the pick is repeated after the delay, and again
        // after that until one is available.
        StartLoadDelay();
    }
}

void AdSystemNative::StartLoadDelay()
{
    // With no native provider nothing can load; waiting would only spin.
    if (!m_providersWaterfall || m_providersWaterfall->GetListOfProviders().empty() || m_loadDelay.IsRunning()) {
        return;
    }
    std::weak_ptr<Alive> alive = m_alive;
    // Only one delay runs at a time: callers arriving while it is pending are turned away above,
    // so a failure followed by a destroy still leads to a single load.
    m_loadDelay = AfterRealSeconds(LOAD_DELAY, [alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            Log("Native:: Loading new ad ");
            // Reset before LoadNative, which may come back to StartLoadDelay. A delay still
            // counted as running would make that call return, and the retries would stop.
            life->self->m_loadDelay.Reset();
            life->self->LoadNative();
        }
    });
}

void AdSystemNative::DestroyNativeAd()
{
    Log("Destroy Native ad()");
    // Null until a show or a load has picked a provider, so there may be no ad to destroy.
    if (m_currentProviderInUse != nullptr) {
        m_currentProviderInUse->DestroyNative();
    }
    StartLoadDelay();
}

void AdSystemNative::HandleLoadFailed(const std::string& error)
{
    Log("Native Ad - load fail event error: " + error);
    CallNativeCallBack();
}

void AdSystemNative::HandleShowFailed(const std::string& error)
{
    Log("Native Ad - show fail event  isXPromoAd: False error: " + error);
    CallNativeCallBack();
    AdEvents::SendAdFailedShowEvent();
    // Arranges the next load after the delay rather than at once, so repeated failures do not turn
    // into a tight loop of requests.
    StartLoadDelay();
}

void AdSystemNative::HandleShowSucceeded()
{
    Log("Native Ad - show success event");
}

void AdSystemNative::HandleClicked()
{
    Log("Native Ad - clicked event  isXPromoAd: False location: " + m_currentAdLocation);
    SendCorvelAdEvent(AdInteraction::CLICKED, 0);
}

void AdSystemNative::HandleStarted()
{
    Log("Native Ad - started event isXPromoAd: False");
}

void AdSystemNative::HandleFinished(const std::string& /*adUnit*/)
{
    Log("Interstitial Ad - finished event isXPromoAd: False");
    SendCorvelAdEvent(AdInteraction::CLOSED, 0);
    // A finished ad is what normally answers the caller of ShowNativeAd; without a stored callback
    // this does nothing.
    CallNativeCallBack();
    AdEvents::SendAdShownEvent(m_currentAdLocation);
}

} // namespace ZRAds::Ads
