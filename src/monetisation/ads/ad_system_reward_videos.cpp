/*
 * Carries a rewarded-ad request from its call to a single answer. ShowRewardAd stores the
 * callback, may put up a blocker, and tries the current provider and then the Playgap fallback.
 * What follows arrives as provider or Playgap events, whose handlers send analytics and close the
 * request through CallRewardCallback. The stored callback is the shared state that marks a request
 * as open: once it is emptied, later events find nothing to answer. While an unfinished blocker is
 * up, a failed show leaves the request open for RetryRewardVideo or KillRewardAdBlocker.
 */
#include "monetisation/ads/ad_system_reward_videos.h"

#include "core/logging/debugger.h"
#include "engine/scene/game_object.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/playgap_manager.h"
#include "monetisation/ads/watched_ads_counter.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/ads_provider_waterfall.h"

#include <fmt/format.h>

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;
using Provider = AdsProviderBase;

// Missing settings count as switched off. The local pointer keeps the settings view alive while
// its fields are read.
bool BlockerEnabled()
{
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    return view && view->adSettings && view->adSettings->rewardAdBlockerSettings.enabled;
}

} // namespace

AdSystemRewardVideos::AdSystemRewardVideos() : AdSystemBase("Reward Videos") {}

// Mirrors the subscriptions made in Initialise. The events are static and outlive this object, so
// a handler added there needs its counterpart here, or an event could reach a destroyed system.
AdSystemRewardVideos::~AdSystemRewardVideos()
{
    Provider::OnRewardedVideoAdLoadedEvent.Unsubscribe(this, &AdSystemRewardVideos::HandleLoaded);
    Provider::OnRewardedVideoAdStartedEvent.Unsubscribe(this, &AdSystemRewardVideos::HandleStarted);
    Provider::OnRewardedVideoAdShowFailedEvent.Unsubscribe(this, &AdSystemRewardVideos::HandleShowFailed);
    Provider::OnRewardedVideoAdClickedEvent.Unsubscribe(this, &AdSystemRewardVideos::HandleClicked);
    Provider::OnRewardedVideoAdRewardedEvent.Unsubscribe(this, &AdSystemRewardVideos::HandleRewarded);
    Provider::OnRewardedVideoAdSkippedEvent.Unsubscribe(this, &AdSystemRewardVideos::HandleSkipped);
    PlaygapEvents::OnRewardedVideoAdStarted.Unsubscribe(this, &AdSystemRewardVideos::HandlePlaygapStarted);
    PlaygapEvents::OnRewardedVideoAdClosed.Unsubscribe(this, &AdSystemRewardVideos::HandlePlaygapClosed);
    PlaygapEvents::OnRewardedVideoAdUserRewarded.Unsubscribe(this, &AdSystemRewardVideos::HandlePlaygapRewarded);
    PlaygapEvents::OnRewardedVideoAdFailed.Unsubscribe(this, &AdSystemRewardVideos::HandlePlaygapFailed);
}

void AdSystemRewardVideos::Initialise(const std::vector<AdsProviderBase*>& providers, AdPopUpFactory* popUps)
{
    m_delegate = popUps;
    // Builds the waterfall that ShowRewardAd dereferences, so it has to run before m_initialised
    // opens that method to requests.
    InitialiseProviders(providers);
    Provider::OnRewardedVideoAdLoadedEvent.Subscribe(this, &AdSystemRewardVideos::HandleLoaded);
    Provider::OnRewardedVideoAdStartedEvent.Subscribe(this, &AdSystemRewardVideos::HandleStarted);
    Provider::OnRewardedVideoAdShowFailedEvent.Subscribe(this, &AdSystemRewardVideos::HandleShowFailed);
    Provider::OnRewardedVideoAdClickedEvent.Subscribe(this, &AdSystemRewardVideos::HandleClicked);
    Provider::OnRewardedVideoAdRewardedEvent.Subscribe(this, &AdSystemRewardVideos::HandleRewarded);
    Provider::OnRewardedVideoAdSkippedEvent.Subscribe(this, &AdSystemRewardVideos::HandleSkipped);
    PlaygapEvents::OnRewardedVideoAdStarted.Subscribe(this, &AdSystemRewardVideos::HandlePlaygapStarted);
    PlaygapEvents::OnRewardedVideoAdClosed.Subscribe(this, &AdSystemRewardVideos::HandlePlaygapClosed);
    PlaygapEvents::OnRewardedVideoAdUserRewarded.Subscribe(this, &AdSystemRewardVideos::HandlePlaygapRewarded);
    PlaygapEvents::OnRewardedVideoAdFailed.Subscribe(this, &AdSystemRewardVideos::HandlePlaygapFailed);
    m_initialised = true;
}

void AdSystemRewardVideos::InitialiseProviders(const std::vector<AdsProviderBase*>& providers)
{
    // Created only once: a later call adds its providers to the same waterfall.
    if (!m_providersWaterfall) {
        m_providersWaterfall = std::make_unique<AdsProviderRewardedWaterfall>();
    }
    for (AdsProviderBase* provider : providers) {
        m_providersWaterfall->AddProviderToTheWaterfall(provider);
    }
    DealProviderAd();
}

std::optional<std::vector<std::string>>
AdSystemRewardVideos::GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section)
{
    return section.reward;
}

// Needs the waterfall, so InitialiseProviders has to run first.
void AdSystemRewardVideos::DealProviderAd()
{
    for (AdsProviderBase* provider : m_providersWaterfall->GetListOfProviders()) {
        provider->DealRewards();
    }
}

AdAnalyticsEvent AdSystemRewardVideos::GetNewAdSchema()
{
    // The location is that of the latest ShowRewardAd call.
    return {"ad_reward", {{"mediator", GetMediatorName()}, {"location", m_currentAdLocation}}};
}

void AdSystemRewardVideos::SetAdUniqueIDToSchema(AdAnalyticsEvent& event)
{
    if (m_currentProviderInUse != nullptr) {
        // Without an impression record the event goes out with no ad_unique_id key, rather than
        // with an empty one.
        if (auto record = m_currentProviderInUse->GetCoreRewardImpressionData()) {
            event.values["ad_unique_id"] = record->AdUnitIdentifier;
        }
    }
}

// Sends two reports: the display-failed event carries the system cause alone, while no_fill
// carries both causes and the location.
void AdSystemRewardVideos::SetRejectionCause(const std::string& systemCause, const std::string& mediatorCause)
{
    AdEvents::SendAdDisplayFailedRejectionCauseEvent(AD_UNIT_TYPE_REWARD, systemCause);
    AdEnvironment::SendEvent({"no_fill",
                              {{"ad_unit_format", AD_UNIT_TYPE_REWARD},
                               {"system_cause", systemCause},
                               {"mediator_cause", mediatorCause},
                               {"location", m_currentAdLocation}}});
}

// Before initialisation the callback is answered with Failed at once. Afterwards the request stays
// open until an event or the blocker ends it, except when nothing can be shown and no blocker is
// up: then it fails before this method returns.
void AdSystemRewardVideos::ShowRewardAd(const std::string& location, VideoCallback callback)
{
    if (!m_initialised) {
        Log("ShowRewardAd() reward system is not initialised yet");
        if (callback) {
            callback(VideoResult::Failed);
        }
        return;
    }
    // A new request replaces the one still waiting, and its blocker.
    m_adCallback = std::move(callback);
    RemoveRewardAdBlocker();
    // The blocker goes up before the show is tried, so that it is already there to hold the
    // request open when there is no fill. Its object is kept beside the raw pointer for GetBlocker
    // to test, and Init hands it this system as its delegate.
    if (BlockerEnabled() && m_delegate != nullptr) {
        if (RewardAdBlockerPopUp* blocker = m_delegate->ShowRewardAdBlocker()) {
            m_rewardAdBlocker = blocker;
            m_rewardAdBlockerObject = blocker->GetGameObject();
            blocker->Init(this);
        }
    }
    // Set before the show is tried, because TryShowProviderAd, the retry and the analytics read
    // the location from here.
    m_currentAdLocation = location;
    // The provider is fixed for the whole request: a retry asks this one again and does not
    // consult the waterfall.
    m_currentProviderInUse = m_providersWaterfall->GetCurrentProviderInUse();
    if (TryShowProviderAd()) {
        MarkAdShowing();
        return;
    }
    Log("ShowRewardAd() no fill");
    SetRejectionCause("", "NO_FILL");
    if (GetBlocker() == nullptr) {
        // Nothing will retry this request, so it ends here.
        CallRewardCallback(VideoResult::Failed);
        AdEvents::SendAdFailedShowEvent();
    }
}

// True means that a show was handed over, not that an ad played: a provider can still report
// failure later through HandleShowFailed. The Playgap fallback is asked only when the provider is
// missing or has no video for this location.
bool AdSystemRewardVideos::TryShowProviderAd()
{
    if (m_currentProviderInUse != nullptr && m_currentProviderInUse->IsRewardedVideoAvailable(m_currentAdLocation)) {
        m_currentProviderInUse->ShowRewardedVideo(m_currentAdLocation,
                                                  [this] { SendCorvelAdEvent(AdInteraction::SHOWN, 0); });
        return true;
    }
    PlaygapManager* fallback = PlaygapManager::Instance();
    return fallback != nullptr && fallback->ShowRewardVideo();
}

// The single exit for a request's result. The showing state is cleared even when no callback is
// stored, and a second call for the same request stops at the empty callback.
void AdSystemRewardVideos::CallRewardCallback(VideoResult result)
{
    ClearAdShowing();
    if (!m_adCallback) {
        return;
    }
    // Emptied before the call, so that a request made inside it keeps its own callback.
    VideoCallback callback = std::move(m_adCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly;
    // HasPendingRequest relies on that.
    m_adCallback = nullptr;
    // An exception from the callback stops here, so that the caller's remaining steps, such as
    // RaiseShown in HandleSkipped, still run.
    try {
        callback(result);
    } catch (const std::exception& error) {
        Debugger::Error(std::string("A rewarded-ad callback failed: ") + error.what());
    }
}

// Use this instead of reading m_rewardAdBlocker: once the object reference tests empty, the raw
// pointer beside it is dropped as well.
RewardAdBlockerPopUp* AdSystemRewardVideos::GetBlocker()
{
    if (!m_rewardAdBlockerObject) {
        m_rewardAdBlocker = nullptr;
    }
    return m_rewardAdBlocker;
}

// May be called with no blocker up, in which case it only clears the two fields.
void AdSystemRewardVideos::RemoveRewardAdBlocker()
{
    if (Engine::GameObject* blocker = m_rewardAdBlockerObject.Get()) {
        Engine::GameObject::Destroy(blocker);
    }
    m_rewardAdBlockerObject = nullptr;
    m_rewardAdBlocker = nullptr;
}

// Shows again for the open request, through the provider chosen in ShowRewardAd and without the
// Playgap fallback. If there is no location, provider or video, it returns and leaves the request
// open.
void AdSystemRewardVideos::RetryRewardVideo()
{
    Log("RetryRewardVideo() location: " + m_currentAdLocation);
    if (m_currentAdLocation.empty() || m_currentProviderInUse == nullptr) {
        return;
    }
    if (!m_currentProviderInUse->IsRewardedVideoAvailable(m_currentAdLocation)) {
        return;
    }
    // No shown callback is passed, unlike in TryShowProviderAd, so this call supplies no SHOWN
    // interaction.
    m_currentProviderInUse->ShowRewardedVideo(m_currentAdLocation, nullptr);
    MarkAdShowing();
}

void AdSystemRewardVideos::KillRewardAdBlocker()
{
    Log("KillRewardAdBlocker()");
    // The blocker goes before the callback runs: a callback that requests another ad may put up a
    // new blocker, which a later removal would destroy.
    RemoveRewardAdBlocker();
    CallRewardCallback(VideoResult::Failed);
    AdEvents::SendAdFailedShowEvent();
}

// Provider and fallback events.

void AdSystemRewardVideos::HandleLoaded()
{
    Log("Rewarded Ad - loaded event");
    RewardAdBlockerPopUp* blocker = GetBlocker();
    // A load matters here only while a blocker is waiting; otherwise it is just logged.
    if (blocker == nullptr) {
        return;
    }
    Log("Rewarded Ad - load event, reward ad blocker on.");
    blocker->AdLoaded();
    // Asked after AdLoaded, so that the answer reflects how the blocker took the news.
    if (blocker->IsFinished()) {
        Log("Rewarded Ad - loaded event, rewardAdBlocker finished so removing.");
        RemoveRewardAdBlocker();
        // The blocker gave up waiting, so this late ad cannot answer the request any more.
        if (!IsAdShowing()) {
            CallRewardCallback(VideoResult::Failed);
            AdEvents::SendAdFailedShowEvent();
        }
    } else {
        Log("Rewarded Ad - load event failed, rewardAdBlocker not finished so no ending.");
    }
}

void AdSystemRewardVideos::HandleStarted(const CoreAdImpressionData& /*impression*/)
{
    Started();
}

// Shared by provider and Playgap starts. The blocker comes down once an ad is on screen, but the
// request stays open until a reward, skip or failure. In simulation mode the start is only logged.
void AdSystemRewardVideos::Started()
{
    Log("Rewarded Ad - started event ");
    if (!IsXPromoSimulationMode()) {
        AdEvents::SendAdStartedShowEvent();
        RemoveRewardAdBlocker();
    }
}

void AdSystemRewardVideos::HandleClicked(const std::string& /*location*/)
{
    Log("Rewarded Ad - clicked ");
    SendCorvelAdEvent(AdInteraction::CLICKED, 0);
}

// Exceptions are caught here because HandleRewarded calls this before the reward callback: one
// that escaped would cost the player the reward.
void AdSystemRewardVideos::RaiseShown()
{
    try {
        AdEvents::SendRewardAdShownEvent(m_currentAdLocation);
        AdEvents::SendAdShownEvent(m_currentAdLocation);
    } catch (const std::exception& error) {
        Debugger::Error(std::string("error in game code: - ") + error.what());
    }
}

// Analytics and the watched-ad count also run in simulation mode; the shown events and the
// callback do not. Emptying the callback here lets HandlePlaygapClosed tell a close after the
// reward from a skip.
void AdSystemRewardVideos::HandleRewarded()
{
    Log("Rewarded Ad - rewarded event ");
    SendCorvelAdEvent(AdInteraction::REWARDED, 0);
    WatchedAdsCounter::FirebaseAdWatchedEvent();
    if (!IsXPromoSimulationMode()) {
        RaiseShown();
        CallRewardCallback(VideoResult::Finished);
    }
}

void AdSystemRewardVideos::HandleSkipped()
{
    Log("Rewarded Ad - skipped event ");
    SendCorvelAdEvent(AdInteraction::SKIPPED, 0);
    if (!IsXPromoSimulationMode()) {
        CallRewardCallback(VideoResult::Skipped);
        RaiseShown();
    }
}

// Code 520 removes the blocker and answers FailedNoInternet. With another code, an unfinished
// blocker keeps the request open, while a finished or absent one lets it end as Failed.
void AdSystemRewardVideos::HandleShowFailed(int errorCode, const std::string& errorText)
{
    Log(fmt::format("Rewarded Ad - failed errorCode: {}, desc: {}", errorCode, errorText));
    SendCorvelAdEvent(AdInteraction::FAILED, 0);
    if (IsXPromoSimulationMode()) {
        return;
    }
    VideoResult result = VideoResult::Failed;
    if (errorCode == ERROR_CODE_NO_INTERNET) {
        Log("Rewarded Ad - Failed, killing blocker as no internet.");
        RemoveRewardAdBlocker();
        result = VideoResult::FailedNoInternet;
    } else if (RewardAdBlockerPopUp* blocker = GetBlocker()) {
        blocker->AdShowFailed();
        Log("Rewarded Ad - Failed, reward ad blocker on.");
        if (!blocker->IsFinished()) {
            Log("Rewarded Ad - Failed, rewardAdBlocker not finished so no ending.");
            // CallRewardCallback is not reached on this path, so the showing state is cleared
            // here.
            ClearAdShowing();
            return;
        }
        Log("Rewarded Ad - Failed, rewardAdBlocker finished so removing.");
        RemoveRewardAdBlocker();
    }
    CallRewardCallback(result);
    Log("Reward Video Show Failed - " + errorText);
    AdEvents::SendAdFailedShowEvent();
}

void AdSystemRewardVideos::HandlePlaygapStarted()
{
    // Set before Started, so that what it sends already sees the flag.
    m_isPlaygapAd = true;
    Started();
}

void AdSystemRewardVideos::HandlePlaygapRewarded()
{
    HandleRewarded();
}

void AdSystemRewardVideos::HandlePlaygapClosed()
{
    m_isPlaygapAd = false;
    // Closed before its reward: the request ends as skipped.
    if (HasPendingRequest()) {
        CallRewardCallback(VideoResult::Skipped);
        RaiseShown();
    }
}

// Ends the request at once, without giving the blocker a chance to retry as HandleShowFailed does.
void AdSystemRewardVideos::HandlePlaygapFailed()
{
    m_isPlaygapAd = false;
    RemoveRewardAdBlocker();
    CallRewardCallback(VideoResult::Failed);
    AdEvents::SendAdFailedShowEvent();
}

} // namespace ZRAds::Ads
