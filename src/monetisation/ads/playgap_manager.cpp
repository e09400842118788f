/*
 * Passes interstitial and rewarded requests to the platform's offline-ads service and turns its
 * callbacks into PlaygapEvents. OnCreate registers the listener and starts the service.
 * ShowInterstitial and ShowRewardVideo then raise a flag for the kind of ad and ask for the show;
 * the service's callbacks do not carry that kind, so the handlers read the flags to choose which
 * event to raise. A completed or failed show clears both flags, which makes the manager ready for
 * the next request.
 */
#include "monetisation/ads/playgap_manager.h"

#include "core/logging/debugger.h"
#include "monetisation/ads/ad_settings.h"
#include "platform/configuration.h"
#include "platform/offline_ads.h"

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;

Engine::Ref<PlaygapManager> s_instance;

void Log(const std::string& line)
{
    Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

} // namespace

/// Lets the service's callbacks find the manager while it lives, and nothing after.
struct PlaygapManager::Alive {
    PlaygapManager* self;
};

PlaygapManager* PlaygapManager::Instance()
{
    return s_instance.Get();
}

bool PlaygapManager::CanShowPlaygap()
{
    // The shared_ptr keeps this settings view alive while it is read. A missing view, missing ad
    // settings, the switch being off or a platform without the service all answer false.
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    return view && view->adSettings && view->adSettings->enablePlaygap && Platform::GetOfflineAds() != nullptr;
}

std::string PlaygapManager::GetAPIKey()
{
    return Platform::Configuration::GetString("ads.offlineAdsApiKey");
}

void PlaygapManager::OnCreate()
{
    // The first manager keeps the slot while its reference holds; a later one still registers its
    // own listener below.
    if (!s_instance) {
        s_instance = Engine::Ref<PlaygapManager>(this);
    }
    // Set before the listener is built, because the callbacks capture a weak reference to it.
    m_alive = std::make_shared<Alive>(Alive{this});
    Platform::OfflineAds* service = Platform::GetOfflineAds();
    if (service == nullptr) {
        return;
    }
    std::weak_ptr<Alive> alive = m_alive;
    auto with = [alive](auto work) {
        return [alive, work](auto&&... arguments) {
            // Two cases are caught: lock() fails once the manager has released its Alive, and self
            // is null once OnDestroy has run. Either way the callback is dropped.
            if (auto life = alive.lock(); life && life->self != nullptr) {
                work(*life->self, arguments...);
            }
        };
    };
    Platform::OfflineAdsListener listener;
    listener.initialisationComplete = with([](PlaygapManager&, const std::string& error) {
        if (error.empty()) {
            Log("Playgap initialisation complete.");
        } else {
            Debugger::Error("Playgap initialisation failed, error - " + error);
        }
    });
    listener.showImpression = with([](PlaygapManager& self, const std::string& id) { self.HandleShowImpression(id); });
    listener.userEarnedReward = with([](PlaygapManager& self, const std::string&) { self.HandleUserEarnedReward(); });
    listener.showFailed = with([](PlaygapManager& self, const std::string& error) { self.HandleShowFailed(error); });
    listener.showCompleted = with([](PlaygapManager& self) { self.HandleShowCompleted(); });
    const std::string key = GetAPIKey();
    // Without a key the service is not initialised and the listener is discarded.
    if (key.empty()) {
        Debugger::Error("Playgap API Key is missing from Core Config!");
        return;
    }
    service->Initialise(key, std::move(listener));
}

void PlaygapManager::OnDestroy()
{
    if (m_alive) {
        m_alive->self = nullptr;
    }
}

bool PlaygapManager::ShowInterstitial()
{
    if (!CanShowPlaygap()) {
        Log("PlaygapManager.ShowInterstitial(): Playgap is not enabled!");
        return false;
    }
    // Raised before the service is called, so a callback made from inside the call already finds
    // it.
    m_isIntplaying = true;
    Platform::GetOfflineAds()->ShowInterstitial();
    return true;
}

bool PlaygapManager::ShowRewardVideo()
{
    if (!CanShowPlaygap()) {
        Log("PlaygapManager.ShowRewardVideo(): Playgap is not enabled!");
        return false;
    }
    m_isRVplaying = true;
    m_rvRewarded = false;
    // CanShowPlaygap has just found the service, so the pointer is used without another check.
    Platform::GetOfflineAds()->ShowRewarded();
    return true;
}

void PlaygapManager::HandleShowImpression(const std::string& impressionId)
{
    Log("Playgap - OnShowImpression, impressionID - " + impressionId);
    if (m_isIntplaying) {
        PlaygapEvents::SendOnInterstitialAdStarted();
    }
    if (m_isRVplaying) {
        PlaygapEvents::SendOnRewardedVideoAdStarted();
    }
}

void PlaygapManager::HandleUserEarnedReward()
{
    Log("Playgap - OnUserEarnedReward");
    m_rvRewarded = true;
    // Raised as soon as the service reports the reward; the closed event comes separately from
    // HandleShowCompleted.
    PlaygapEvents::SendOnRewardedVideoAdUserRewarded();
}

void PlaygapManager::HandleShowFailed(const std::string& error)
{
    Log("Playgap - OnShowFailed, error - " + error);
    // A failed show ends its request, with the flags clear before anyone hears of it.
    const bool wasInterstitial = m_isIntplaying;
    const bool wasRewarded = m_isRVplaying;
    m_isIntplaying = false;
    m_isRVplaying = false;
    if (wasInterstitial) {
        PlaygapEvents::SendOnInterstitialAdFailed();
    }
    if (wasRewarded) {
        PlaygapEvents::SendOnRewardedVideoAdFailed();
    }
}

void PlaygapManager::HandleShowCompleted()
{
    Log("Playgap - OnShowCompleted");
    // The flags are copied and cleared before the events go out. A listener that asks for another
    // ad from inside the event raises a flag again, and clearing afterwards would wipe it.
    const bool wasInterstitial = m_isIntplaying;
    const bool wasRewarded = m_isRVplaying;
    m_isIntplaying = false;
    m_isRVplaying = false;
    if (wasInterstitial) {
        PlaygapEvents::SendOnInterstitialAdClosed();
    }
    if (wasRewarded) {
        PlaygapEvents::SendOnRewardedVideoAdClosed();
    }
}

} // namespace ZRAds::Ads
