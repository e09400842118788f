/*
 * Runs one interstitial request at a time, from the moment a caller names a location until its
 * finish callback is released. TryToShowInterstitial ends the previous request, consults the
 * cool-down manager, then goes through the ad-break pop-up or straight to ShowInterstitialAd,
 * which uses the current provider or the Playgap fallback. Provider and Playgap events arrive
 * later; CallInterstitialCallback is the common exit, releasing the shared showing flag, the
 * pop-ups and the stored callback together. A short repeating wait offers a clear pop-up when no
 * ad comes up, and ready events drive the single splash attempt. Initialise must run before a
 * request can reach a provider.
 */
#include "monetisation/ads/ad_system_interstitials.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "monetisation/ads/ad_delegates.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/ad_tasks.h"
#include "monetisation/ads/ads_cool_down.h"
#include "monetisation/ads/playgap_manager.h"
#include "monetisation/ads/watched_ads_counter.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/ads_provider_waterfall.h"
#include "services/gamecore/game_core_events.h"

#include <fmt/format.h>

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;
using Provider = AdsProviderBase;

// Logs a std::exception thrown by a caller's callback, so that it does not unwind through the ad
// system or the event that led here. Other thrown types still pass through. Callers test that the
// callback is set first.
void Invoke(const std::function<void()>& callback)
{
    try {
        callback();
    } catch (const std::exception& error) {
        Debugger::Error(std::string("An interstitial callback failed: ") + error.what());
    }
}

} // namespace

/// Lets waits and pop-up callbacks that outlive the system do nothing.
struct AdSystemInterstitials::Alive {
    // Null once the system's destructor has started. Callbacks test it as well as the weak
    // pointer, because a lock held elsewhere can keep this struct alive longer than the system.
    AdSystemInterstitials* self;
};

AdSystemInterstitials::AdSystemInterstitials()
    : AdSystemBase("Interstitials"), m_alive(std::make_shared<Alive>(Alive{this}))
{
}

AdSystemInterstitials::~AdSystemInterstitials()
{
    // Comes first, so that a wait or pop-up callback firing from here on finds no system to call.
    m_alive->self = nullptr;
    m_interstitialClearPopUpTask.Stop();
    // The handler takes itself off at the first stage start, so this call can come when the
    // subscription is already gone.
    ZRGameCore::Events::GameCoreEvents::GameStageStarted.Unsubscribe(this,
                                                                     &AdSystemInterstitials::HandleGameStageStarted);
    Provider::OnInterstitialAdReadyEvent.Unsubscribe(this, &AdSystemInterstitials::HandleReady);
    Provider::OnInterstitialAdLoadFailedEvent.Unsubscribe(this, &AdSystemInterstitials::HandleLoadFailed);
    Provider::OnInterstitialAdShowSucceededEvent.Unsubscribe(this, &AdSystemInterstitials::HandleShowSucceeded);
    Provider::OnInterstitialAdShowFailedEvent.Unsubscribe(this, &AdSystemInterstitials::HandleShowFailed);
    Provider::OnInterstitialAdClickedEvent.Unsubscribe(this, &AdSystemInterstitials::HandleClicked);
    Provider::OnInterstitialAdStartedEvent.Unsubscribe(this, &AdSystemInterstitials::HandleStarted);
    Provider::OnInterstitialAdFinishedEvent.Unsubscribe(this, &AdSystemInterstitials::HandleFinished);
    PlaygapEvents::OnInterstitialAdStarted.Unsubscribe(this, &AdSystemInterstitials::HandlePlaygapStarted);
    PlaygapEvents::OnInterstitialAdClosed.Unsubscribe(this, &AdSystemInterstitials::HandlePlaygapClosed);
    PlaygapEvents::OnInterstitialAdFailed.Unsubscribe(this, &AdSystemInterstitials::HandlePlaygapFailed);
}

void AdSystemInterstitials::Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* popUps)
{
    // Not owned, and may be null: then no clear pop-up wait is started and the ad-break offer
    // falls through to the interstitial itself.
    m_delegate = popUps;
    m_adsCoolDownManager = std::make_unique<AdsCoolDownManager>();
    InitialiseProviders(providers);
    ZRGameCore::Events::GameCoreEvents::GameStageStarted.Subscribe(this,
                                                                   &AdSystemInterstitials::HandleGameStageStarted);
    Provider::OnInterstitialAdReadyEvent.Subscribe(this, &AdSystemInterstitials::HandleReady);
    Provider::OnInterstitialAdLoadFailedEvent.Subscribe(this, &AdSystemInterstitials::HandleLoadFailed);
    Provider::OnInterstitialAdShowSucceededEvent.Subscribe(this, &AdSystemInterstitials::HandleShowSucceeded);
    Provider::OnInterstitialAdShowFailedEvent.Subscribe(this, &AdSystemInterstitials::HandleShowFailed);
    Provider::OnInterstitialAdClickedEvent.Subscribe(this, &AdSystemInterstitials::HandleClicked);
    Provider::OnInterstitialAdStartedEvent.Subscribe(this, &AdSystemInterstitials::HandleStarted);
    Provider::OnInterstitialAdFinishedEvent.Subscribe(this, &AdSystemInterstitials::HandleFinished);
    PlaygapEvents::OnInterstitialAdStarted.Subscribe(this, &AdSystemInterstitials::HandlePlaygapStarted);
    PlaygapEvents::OnInterstitialAdClosed.Subscribe(this, &AdSystemInterstitials::HandlePlaygapClosed);
    PlaygapEvents::OnInterstitialAdFailed.Subscribe(this, &AdSystemInterstitials::HandlePlaygapFailed);
    m_currentProviderInUse = m_providersWaterfall->GetCurrentProviderInUse();
    // Set last, because CanShowInterstitial and TryToShowInterstitial take it as the sign that the
    // waterfall and the cool-down manager exist.
    m_initialised = true;
}

void AdSystemInterstitials::InitialiseProviders(const std::vector<AdsProviderBase*>& providers)
{
    // Built on the first call only, so a later call adds its providers to the same waterfall. It
    // has to exist before DealProviderAd, which uses it without a null test.
    if (!m_providersWaterfall) {
        m_providersWaterfall = std::make_unique<AdsProviderInterstitialWaterfall>();
    }
    for (AdsProviderBase* provider : providers) {
        m_providersWaterfall->AddProviderToTheWaterfall(provider);
    }
    DealProviderAd();
}

std::optional<std::vector<std::string>>
AdSystemInterstitials::GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section)
{
    return section.interstitial;
}

void AdSystemInterstitials::DealProviderAd()
{
    for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
        provider->DealInterstial();
    }
}

AdAnalyticsEvent AdSystemInterstitials::GetNewAdSchema()
{
    return {"ad_interstitial", {{"mediator", GetMediatorName()}, {"location", m_currentAdLocation}}};
}

void AdSystemInterstitials::SetAdUniqueIDToSchema(AdAnalyticsEvent& event)
{
    // The event is left as it is when there is no provider or no impression record, so the
    // ad_unique_id key can be absent.
    if (m_currentProviderInUse != nullptr) {
        if (auto record = m_currentProviderInUse->GetCoreInterstitialImpressionData()) {
            event.values["ad_unique_id"] = record->AdUnitIdentifier;
        }
    }
}

void AdSystemInterstitials::SetRejectionCause(const std::string& systemCause, const std::string& mediatorCause)
{
    // One refusal goes out as two reports: the first carries the system cause only, the second
    // adds the mediator cause and the location. m_currentAdLocation must therefore already belong
    // to the refused request.
    AdEvents::SendAdDisplayFailedRejectionCauseEvent(AD_UNIT_TYPE_INTERSTITIAL, systemCause);
    AdEnvironment::SendEvent({"no_fill",
                              {{"ad_unit_format", AD_UNIT_TYPE_INTERSTITIAL},
                               {"system_cause", systemCause},
                               {"mediator_cause", mediatorCause},
                               {"location", m_currentAdLocation}}});
}

int AdSystemInterstitials::GetWaterfallIndex() const
{
    return m_currentProviderInUse != nullptr ? m_currentProviderInUse->GetWaterfallIndex() : -1;
}

bool AdSystemInterstitials::CanShowInterstitial(const std::string& location, bool skipCoolDown)
{
    // Tested before the cool-down manager is used, since that pointer is null until Initialise.
    if (!m_initialised || !m_adsEnabled) {
        return false;
    }
    // The cause and the ad-break permission are dropped, and no refusal event is sent from here.
    // The call passes 0 and false where a real request passes the ad's revenue and whether no ad
    // is ready, so the two answers can differ.
    std::optional<std::string> cause;
    bool adBreak = false;
    return m_adsCoolDownManager->CanShowInterstitialAtLocation(location, m_showConsecutiveAd, cause, adBreak, 0, false,
                                                               skipCoolDown);
}

void AdSystemInterstitials::TryToShowInterstitial(const std::string& location, Callback onFinish, bool skipCoolDown)
{
    Log("TryToShowInterstitial() location: " + location);
    // Ends the previous request before the new callback is stored. If m_adCallback were
    // overwritten first, the earlier caller would never be answered.
    CallInterstitialCallback();
    m_currentAdLocation = location;
    const bool ready = m_currentProviderInUse != nullptr && m_currentProviderInUse->IsInterstitialReady();
    Log(fmt::format("TryToShowInterstitial() adsEnabled: {0} providerReady: {1} initialised: {2}",
                    Debugger::FlagText(m_adsEnabled), Debugger::FlagText(ready), Debugger::FlagText(m_initialised)));
    // Without Initialise there is no cool-down manager to ask, so the new callback runs at once
    // and no refusal is reported.
    if (!m_initialised) {
        if (onFinish) {
            Invoke(onFinish);
        }
        return;
    }
    m_adCallback = std::move(onFinish);
    m_currentProviderInUse = m_providersWaterfall ? m_providersWaterfall->GetCurrentProviderInUse() : nullptr;

    std::optional<std::string> systemCause;
    std::string mediatorCause;
    bool adBreakPermission = false;
    // Stays 0 when no ad is ready, when the provider has no record, or when the record carries no
    // revenue.
    double revenue = 0;
    if (ready && m_currentProviderInUse != nullptr) {
        if (auto record = m_currentProviderInUse->GetCoreInterstitialImpressionData()) {
            revenue = record->Revenue.value_or(0);
        }
    }
    bool passed = false;
    // With ads disabled the pacing rules are not asked; passed stays false and the request ends in
    // the refusal steps below.
    if (m_adsEnabled) {
        passed = m_adsCoolDownManager->CanShowInterstitialAtLocation(location, m_showConsecutiveAd, systemCause,
                                                                     adBreakPermission, revenue, !ready, skipCoolDown);
    } else {
        systemCause = "ADS_NOT_ENABLED";
    }
    // The shared flag is tested apart from the pacing answer, because another ad system may have
    // an ad up. A claim made by this system was already dropped by the release at the top.
    if (passed && !IsAdShowing()) {
        // The clear pop-up exists to release a waiting caller. A request without a callback, such
        // as the splash, starts no wait.
        if (m_adCallback && !m_interstitialClearPopUpTask.IsRunning()) {
            StartClearPopUpWait();
        }
        // Has to follow the pacing check, because it overwrites m_showConsecutiveAd, which that
        // check reads as left by the ad before.
        CheckProbabilityForConsecutiveAd();
        if (CanShowAdBreakPopup(adBreakPermission, ready)) {
            ShowAdBreakPopup("", mediatorCause);
        } else {
            ShowInterstitialAd("", mediatorCause);
        }
        return;
    }
    // Overrides a cause set above: a request made with ads disabled while a rewarded ad is up is
    // reported as AD_SHOWING_ALREADY, not as ADS_NOT_ENABLED.
    if (IsAdShowing()) {
        systemCause = "AD_SHOWING_ALREADY";
    }
    SetRejectionCause(systemCause.value_or(""), mediatorCause);
    CallInterstitialCallback();
}

// Reached directly from a request, from the ad-break pop-up's first callback, or when that pop-up
// cannot be created. A failure here does not run the finish callback: the wait started for it
// opens the clear pop-up, whose own callback ends the request.
void AdSystemInterstitials::ShowInterstitialAd(const std::string& systemCause, std::string mediatorCause)
{
    if (m_adCallback && !m_interstitialClearPopUpTask.IsRunning()) {
        StartClearPopUpWait();
    }
    CheckProbabilityForConsecutiveAd();
    // True means that the ad was handed over, not that it is on screen. The shared flag is claimed
    // from this point until the request is released.
    if (TryShowProviderAd()) {
        MarkAdShowing();
        return;
    }
    mediatorCause = "NO_FILL";
    SetRejectionCause(systemCause, mediatorCause);
}

bool AdSystemInterstitials::TryShowProviderAd()
{
    // Readiness is asked again, since time may have passed while the ad-break pop-up was open.
    // Playgap is tried only when the provider has nothing ready.
    if (m_currentProviderInUse != nullptr && m_currentProviderInUse->IsInterstitialReady()) {
        std::weak_ptr<Alive> alive = m_alive;
        // SHOWN is sent when the provider calls back, and the waterfall index is read at that
        // moment rather than at the hand-over.
        m_currentProviderInUse->ShowInterstitial(m_currentAdLocation, [alive] {
            if (auto life = alive.lock(); life && life->self != nullptr) {
                life->self->SendCorvelAdEvent(AdInteraction::SHOWN, life->self->GetWaterfallIndex());
            }
        });
        return true;
    }
    PlaygapManager* fallback = PlaygapManager::Instance();
    // Without a Playgap instance the result is false, which the caller reports as NO_FILL.
    return fallback != nullptr && fallback->ShowInterstitial();
}

void AdSystemInterstitials::CallInterstitialCallback()
{
    // The flag and both pop-ups are released before the callback runs. A callback that asks for
    // another ad at once then finds the flag free, and the pop-ups of its new request are not torn
    // down by the rest of this method.
    ClearAdShowing();
    ClearInterstitialClearPopUp();
    CloseAdBreakPopup();
    if (m_adCallback) {
        // Taken out and emptied before the call, so that a callback which starts a new request can
        // store its own here and the old one is not run twice. A moved-from std::function has an
        // unspecified state, hence the explicit null.
        Callback callback = std::move(m_adCallback);
        m_adCallback = nullptr;
        Invoke(callback);
    }
}

void AdSystemInterstitials::ClearInterstitialClearPopUp()
{
    // Stopped before the pop-up is looked at, so the wait does not open a new one for a request
    // that is ending.
    m_interstitialClearPopUpTask.Stop();
    m_interstitialClearPopUpTask.Reset();
    if (Engine::GameObject* popUp = m_clearInterstitialPopUp.Get()) {
        Log("ClearInterstitialClearPopUp - Destroying popup");
        m_clearInterstitialPopUp = nullptr;
        Engine::GameObject::Destroy(popUp);
    }
}

void AdSystemInterstitials::StartClearPopUpWait()
{
    // With no factory there is nothing to open. ShowClearPopUp is reached only through this wait,
    // which is why it can use m_delegate without a null test.
    if (m_delegate == nullptr) {
        return;
    }
    std::weak_ptr<Alive> alive = m_alive;
    // Each wait lasts 0.5 real seconds and fires once. While an ad or the ad-break offer is up,
    // ShowClearPopUp starts another, so the check repeats until the screen is free or the request
    // is released.
    m_interstitialClearPopUpTask = AfterRealSeconds(INTERSTITIAL_CLEAR_POP_UP_WAIT_TIME, [alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->ShowClearPopUp();
        }
    });
}

void AdSystemInterstitials::ShowClearPopUp()
{
    // Not over an ad or the ad-break offer: it would say there is no ad while one is on screen. It waits for them.
    if (IsAdShowing() || m_adBreakPopupObject) {
        StartClearPopUpWait();
        return;
    }
    std::weak_ptr<Alive> alive = m_alive;
    AdPopUp* popUp = m_delegate->ShowInterstitialClearPopUp([alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->ClearInterstitialAd();
        }
    });
    if (popUp != nullptr) {
        m_clearInterstitialPopUp = popUp->GetGameObject();
    }
}

void AdSystemInterstitials::ClearInterstitialAd()
{
    m_clearInterstitialPopUp = nullptr; // it is closing itself
    CallInterstitialCallback();
    if (m_currentProviderInUse != nullptr) {
        m_currentProviderInUse->ClearInterstitial();
    }
}

void AdSystemInterstitials::CheckProbabilityForConsecutiveAd()
{
    // Reset first, so that missing settings, a disabled system or an unmatched location all mean
    // no second ad.
    m_showConsecutiveAd = false;
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    if (!view || !view->adSettings) {
        return;
    }
    const AdSettings& settings = *view->adSettings;
    Log(fmt::format("DoubleInt - enableDoubleIntSystem: {}", Debugger::FlagText(settings.enableDoubleIntSystem)));
    if (settings.enableDoubleIntSystem) {
        const float roll = Engine::Random::Range(0.0f, 1.0f);
        if (settings.interstitialLocationSettings) {
            for (const InterstitialLocationSetting& entry : *settings.interstitialLocationSettings) {
                // The configured location has to contain the current one, not the reverse: current
                // "shop" matches an entry "shop_exit", but current "shop_exit" does not match an
                // entry "shop". An empty current location matches the first entry.
                if (entry.location.find(m_currentAdLocation) != std::string::npos) {
                    // With a probability of 0.25, a roll of 0.1 allows a second ad and a roll of
                    // 0.25 does not. The first matching entry decides, even if a later one is an
                    // exact match.
                    m_showConsecutiveAd = roll < entry.probability;
                    break;
                }
            }
        }
    }
    Log(fmt::format("DoubleInt - TryToShowInterstitial() m_showConsecutiveAd: {}",
                    Debugger::FlagText(m_showConsecutiveAd)));
}

bool AdSystemInterstitials::CanShowAdBreakPopup(bool permission, bool ready)
{
    Log("[ad_break_popup] Trying to Show Ad Break PopUp");
    // The offer needs a provider ad that is ready. With permission but no such ad, the request
    // goes straight to ShowInterstitialAd, where the Playgap fallback can still serve it.
    if (permission && ready) {
        return true;
    }
    if (permission) {
        Log("[ad_break_popup] There is no interstitial to show, Will not show Ad break popup");
    } else {
        Log("[ad_break_popup] Ad break popup is disabled in game settings");
    }
    return false;
}

void AdSystemInterstitials::ShowAdBreakPopup(const std::string& systemCause, const std::string& mediatorCause)
{
    std::weak_ptr<Alive> alive = m_alive;
    AdBreakPopUp* popUp = m_delegate != nullptr ? m_delegate->ShowAdBreakPopup([alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->ClearAdBreakPopup();
        }
    })
                                                : nullptr;
    if (popUp == nullptr) {
        // Without the pop-up the location still gets its interstitial.
        Log("The ad-break pop-up template is missing from the templates component; showing the interstitial");
        ShowInterstitialAd(systemCause, mediatorCause);
        return;
    }
    m_adBreakPopup = popUp;
    // This reference tells whether the pop-up still exists. m_adBreakPopup is a plain pointer, and
    // CloseAdBreakPopup follows it only after testing this one.
    m_adBreakPopupObject = popUp->GetGameObject();
    // The causes are captured by value because the player's choice can arrive after this method
    // has returned.
    popUp->Initialize(
        [alive, systemCause, mediatorCause] {
            if (auto life = alive.lock(); life && life->self != nullptr) {
                life->self->ShowInterstitialAd(systemCause, mediatorCause);
            }
        },
        [alive] {
            if (auto life = alive.lock(); life && life->self != nullptr) {
                life->self->HandleAdBreakRewardChosen();
            }
        });
}

void AdSystemInterstitials::HandleAdBreakRewardChosen()
{
    // Answers the caller without an interstitial. The wait goes first, so that no clear pop-up
    // appears for a request that has already been settled.
    ClearInterstitialClearPopUp();
    if (m_adCallback) {
        Callback callback = std::move(m_adCallback);
        m_adCallback = nullptr;
        Invoke(callback);
    }
}

void AdSystemInterstitials::ClearAdBreakPopup()
{
    // Destroys the object directly, whereas CloseAdBreakPopup asks the pop-up to close itself.
    // Nulling the reference afterwards also lets ShowClearPopUp stop holding back.
    if (Engine::GameObject* popUp = m_adBreakPopupObject.Get()) {
        Log("ClearAdBreakPopup - Destroying popup");
        Engine::GameObject::Destroy(popUp);
    }
    m_adBreakPopupObject = nullptr;
    m_adBreakPopup = nullptr;
}

void AdSystemInterstitials::CloseAdBreakPopup()
{
    if (m_adBreakPopupObject && m_adBreakPopup != nullptr) {
        AdBreakPopUp* popUp = m_adBreakPopup;
        // Nulled before Close(), because closing may lead back into this system and a second pass
        // must not close the same pop-up again.
        m_adBreakPopup = nullptr;
        popUp->Close();
    }
}

bool AdSystemInterstitials::CanShowSplashAd()
{
    if (m_isSplashAdShowAttempted) {
        return false;
    }
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    if (!view || !view->adSettings || !view->adSettings->splashInterstitialSettings) {
        return false;
    }
    const SplashInterstitialSettings& splash = *view->adSettings->splashInterstitialSettings;
    const int boots = AdEnvironment::GetNumberOfBoots();
    Log(fmt::format("SPLASH - showEveryXBoots: {} - startShowingAfterBoots: {} - Current Boot: {} - Is "
                    "GameStarted: {}",
                    splash.showEveryXBoots, splash.startShowingAfterBoots, boots, Debugger::FlagText(m_isGameStarted)));
    // Zero or less in either setting turns the splash off, and the test keeps a zero divisor out
    // of the remainder below.
    if (splash.showEveryXBoots <= 0 || splash.startShowingAfterBoots <= 0) {
        return false;
    }
    // With showEveryXBoots 3 and startShowingAfterBoots 5, boot 3 is too early, boots 5 and 7 are
    // not multiples of 3, and boots 6 and 9 pass.
    if (boots < splash.startShowingAfterBoots || boots % splash.showEveryXBoots != 0) {
        return false;
    }
    if (!CanShowInterstitial(SPLASH_INTERSTITIAL_LOCATION, true)) {
        return false;
    }
    AdsProviderBase* pick = m_providersWaterfall ? m_providersWaterfall->GetCurrentProviderInUse() : nullptr;
    return pick != nullptr && pick->IsInterstitialReady() && !m_isGameStarted && !IsAdShowing();
}

void AdSystemInterstitials::TryShowSplashAd()
{
    if (CanShowSplashAd()) {
        Log("SPLASH - Try show splash ad");
        // Set before the request, so that another ready event raised meanwhile cannot start a
        // second attempt. A refused attempt uses it up too, since nothing resets the flag.
        m_isSplashAdShowAttempted = true;
        TryToShowInterstitial(SPLASH_INTERSTITIAL_LOCATION, nullptr, true);
    }
}

// Provider and fallback events.

void AdSystemInterstitials::HandleGameStageStarted()
{
    // The first stage start closes the splash window for good, so the handler has no further use
    // and unsubscribes itself.
    m_isGameStarted = true;
    Log("SPLASH - Game has started. No Int on Splash will be shown. ");
    ZRGameCore::Events::GameCoreEvents::GameStageStarted.Unsubscribe(this,
                                                                     &AdSystemInterstitials::HandleGameStageStarted);
}

void AdSystemInterstitials::HandleReady()
{
    Log("Interstitial Ad - ready event");
    // Ready events are the only trigger for the splash: each one checks the conditions again until
    // an attempt is made or the game starts.
    TryShowSplashAd();
}

void AdSystemInterstitials::HandleLoadFailed(const std::string& error)
{
    Log("Interstitial Ad - load fail event error: " + error);
    // Ends the pending request at once, so its caller does not have to wait for the clear pop-up.
    CallInterstitialCallback();
}

void AdSystemInterstitials::HandleShowSucceeded()
{
    Log("Interstitial Ad - show success event");
}

void AdSystemInterstitials::HandleShowFailed(const std::string& error)
{
    Log("Interstitial Ad - show fail event, error: " + error);
    if (!IsXPromoSimulationMode()) {
        CallInterstitialCallback();
        AdEvents::SendAdFailedShowEvent();
    }
}

void AdSystemInterstitials::HandleClicked(const std::string& /*location*/)
{
    Log("Interstitial Ad - clicked event, location: " + m_currentAdLocation);
    SendCorvelAdEvent(AdInteraction::CLICKED, 0);
}

void AdSystemInterstitials::HandleStarted(const CoreAdImpressionData& /*impression*/)
{
    Started();
}

void AdSystemInterstitials::Started()
{
    Log("Interstitial Ad - started event ");
    if (!IsXPromoSimulationMode()) {
        OnAdStarted();
    }
}

void AdSystemInterstitials::HandleFinished(const std::string& /*adUnit*/)
{
    Finished();
}

void AdSystemInterstitials::Finished()
{
    Log("Interstitial Ad - finished event ");
    SendCorvelAdEvent(AdInteraction::CLOSED, 0);
    WatchedAdsCounter::FirebaseAdWatchedEvent();
    if (!IsXPromoSimulationMode()) {
        // These reports read m_currentAdLocation, so they go out before the callback or the second
        // request, either of which can change it.
        ZRCore::Ostrel::IncrementAndSetInt(ZRCore::SaveData::BucketUseStats::INTERSTITIALS_WATCHED, {}, 1);
        AdEvents::SendInterstitialAdShownEvent(m_currentAdLocation);
        AdEvents::SendAdShownEvent(m_currentAdLocation);
        Log(fmt::format("DoubleInt - Try to show second interstitial: {}", Debugger::FlagText(m_showConsecutiveAd)));
        if (m_showConsecutiveAd) {
            // Taken out before the second request, because TryToShowInterstitial starts by running
            // the stored callback. The caller is thus answered after the second ad, not between
            // the two.
            Callback callback = std::move(m_adCallback);
            m_adCallback = nullptr;
            ClearInterstitialClearPopUp();
            // The first ad's request ends here; the second is a request of its own.
            ClearAdShowing();
            // m_showConsecutiveAd is still true here, which the pacing check inside needs to see.
            // The cool-down is not skipped for the second ad.
            TryToShowInterstitial(m_currentAdLocation, std::move(callback), false);
            // Drops the value rolled inside that request, so that roll does not lead to yet
            // another ad.
            m_showConsecutiveAd = false;
        } else {
            CallInterstitialCallback();
        }
    }
    CloseAdBreakPopup();
}

void AdSystemInterstitials::HandlePlaygapStarted()
{
    // Raised before the shared handling and lowered after it in HandlePlaygapClosed, so that
    // base-class code called from Started() and Finished() runs with the flag set.
    m_isPlaygapAd = true;
    Started();
}

void AdSystemInterstitials::HandlePlaygapClosed()
{
    Finished();
    m_isPlaygapAd = false;
}

void AdSystemInterstitials::HandlePlaygapFailed()
{
    HandleShowFailed("Failed from Playgap without error message");
    m_isPlaygapAd = false;
}

} // namespace ZRAds::Ads
