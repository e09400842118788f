/*
 * Builds the four ad systems, matches the provider names in their settings to provider objects,
 * and passes lifecycle, consent and purchase events on to them. Start-up has two stages:
 * Initialise creates the systems and queues a step, and that step later resolves the providers and
 * initialises the systems. The list of providers in use is filled by that second stage and shared
 * by the systems, so a provider named by two of them is set up once. Show and banner calls go
 * straight to the matching system, with a fallback answer while that system does not exist.
 */
#include "monetisation/ads/ads_manager.h"

#include "analytics/consent/gdpr_events.h"
#include "core/events/core_events.h"
#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/ad_system_banners.h"
#include "monetisation/ads/ad_system_interstitials.h"
#include "monetisation/ads/ad_system_native.h"
#include "monetisation/ads/ad_system_reward_videos.h"

#include <nlohmann/json.hpp>

#include <typeinfo>

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;

constexpr int START_UP_PRIORITY = 3;

void Log(const std::string& line)
{
    Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

// The comma depends on the text built so far, not on the index: {"a", "b"} gives "a,b", one name
// stays bare and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ",") + name;
    }
    return joined;
}

// Subscribing and unsubscribing each build the event here, so both describe the step with the same
// target, method and name.
ZRCore::EventsQueue::Event StartUpStep(AdsManager* manager)
{
    return ZRCore::EventsQueue::Event::Of(manager, &AdsManager::InitialiseAdSystems, "AdsManager.InitialiseAdSystems");
}

} // namespace

AdsProviderChecker::AdsProviderChecker() : m_projectProviders(AdsProviderBase::GetAllProjectProviders()) {}

// The result follows the order of the names, not that of the project's providers, and a name
// listed twice yields the same provider twice. The pointers are borrowed: they stay valid only as
// long as this checker lives.
std::vector<AdsProviderBase*> AdsProviderChecker::GetAvailableProviders(const std::vector<std::string>& names) const
{
    std::vector<AdsProviderBase*> providers;
    for (const std::string& name : names) {
        for (const auto& provider : m_projectProviders) {
            if (provider->GetProviderName() == name) {
                providers.push_back(provider.get());
                break;
            }
        }
    }
    return providers;
}

// Constructor and destructor are defined here because the header only forward-declares the ad
// systems, and unique_ptr needs the complete types to delete them.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Initialise(AdPopUpFactory* adsInterface)
{
    // Must be stored before CreateAdSystems: without a core, that call initialises the systems at
    // once and hands this pointer to them.
    m_adsInterface = adsInterface;
    CreateAdSystems();
    ZRGDPR::GDPREvents::GDPRCanTrackEvent.Subscribe(this, &AdsManager::SetConsent);
    ZRCore::Events::CoreEvents::OnNoAdsPurchased.Subscribe(this, &AdsManager::HandleProductsStateUpdated);
    m_listening = true;
}

void AdsManager::CreateAdSystems()
{
    Log("CreateAdSystems()");
    m_providerChecker = std::make_unique<AdsProviderChecker>();
    m_intsSystem = std::make_unique<AdSystemInterstitials>();
    m_rvsSystem = std::make_unique<AdSystemRewardVideos>();
    m_bannersSystem = std::make_unique<AdSystemBanners>();
    m_nativeSystem = std::make_unique<AdSystemNative>();
    // Borrowed pointers for the loops that treat the systems alike; the unique_ptr members keep
    // ownership. A non-empty list also tells OnStart and OnDestroy that the systems have been
    // created.
    m_adSystems = {m_intsSystem.get(), m_rvsSystem.get(), m_bannersSystem.get(), m_nativeSystem.get()};
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->GetEventsQueue().Subscribe(StartUpStep(this), START_UP_PRIORITY);
    } else {
        Debugger::Error("The ads start-up has no start-up queue; the ad systems start at once");
        InitialiseAdSystems();
    }
}

void AdsManager::InitialiseAdSystems()
{
    if (m_systemsInitialised) {
        return;
    }
    // Set before the work starts, so a repeated or nested call returns at the check above.
    m_systemsInitialised = true;
    Log("InitialiseAdSystems()");
    // The argument is evaluated first, so the providers of a system have had Init called before
    // the system itself is initialised.
    m_intsSystem->Initialise(GetAdSystemProviders(*m_intsSystem), m_adsInterface);
    m_rvsSystem->Initialise(GetAdSystemProviders(*m_rvsSystem), m_adsInterface);
    m_bannersSystem->Initialise(GetAdSystemProviders(*m_bannersSystem), m_adsInterface);
    m_nativeSystem->Initialise(GetAdSystemProviders(*m_nativeSystem), m_adsInterface);
    // Comes after all four systems, since each may add to the list of providers in use that the
    // event reports.
    SendActiveMediatorsAnalyticsEvent();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->GetEventsQueue().Unsubscribe(StartUpStep(this));
    }
}

// A missing or empty waterfall gives an empty list; the system is then still initialised, just
// without providers.
std::vector<AdsProviderBase*> AdsManager::GetAdSystemProviders(AdSystemBase& system)
{
    std::optional<std::vector<std::string>> names = system.GetProvidersWaterfall();
    if (!names || names->empty()) {
        return {};
    }
    Log(system.GetSystemName() + " System checking ad placement providers to use from waterfall: " + Join(*names));
    std::vector<AdsProviderBase*> providers = m_providerChecker->GetAvailableProviders(*names);
    SetAvailableProviders(system, providers);
    return providers;
}

void AdsManager::SetAvailableProviders(AdSystemBase& system, const std::vector<AdsProviderBase*>& providers)
{
    for (AdsProviderBase* provider : providers) {
        if (provider != nullptr) {
            AddProvidersToUse(provider);
            Log(system.GetSystemName() + " System set provider as: " + provider->GetProviderName());
        }
    }
}

void AdsManager::AddProvidersToUse(AdsProviderBase* provider)
{
    for (AdsProviderBase* used : m_providersToUse) {
        // Init runs only for the first provider of a name. If interstitials and rewarded videos
        // both name "X", the second request stops here and both systems share one initialised
        // object.
        if (used->GetProviderName() == provider->GetProviderName()) {
            return;
        }
    }
    m_providersToUse.push_back(provider);
    provider->Init(&GetGameObject());
}

void AdsManager::SendActiveMediatorsAnalyticsEvent()
{
    nlohmann::json table = nlohmann::json::object();
    // This call yields a separate set of provider objects that lasts only for the loop, so
    // matching has to go by name; comparing pointers would never find a match. With "A" in use and
    // "B" not, the table is {"A":1,"B":0}, sent as one string parameter.
    for (const auto& fresh : AdsProviderBase::GetAllProjectProviders()) {
        bool active = false;
        for (AdsProviderBase* used : m_providersToUse) {
            active = active || used->GetProviderName() == fresh->GetProviderName();
        }
        table[fresh->GetProviderName()] = active ? 1 : 0;
    }
    AdEnvironment::SendEvent({"active_mediators", {{"active_mediators", table.dump()}}});
}

void AdsManager::CoreInitialisationCompleted()
{
    for (AdSystemBase* system : m_adSystems) {
        system->CoreInitialisationCompleted();
    }
}

void AdsManager::DoOnApplicationPause(bool isPaused)
{
    for (AdsProviderBase* provider : m_providersToUse) {
        provider->OnAppPause(isPaused);
    }
}

void AdsManager::SetAdsEnabled(bool enabled)
{
    Log(std::string("SetAdsEnabled() enabled: ") + (enabled ? "True" : "False"));
    for (AdSystemBase* system : m_adSystems) {
        system->SetAdsEnabled(enabled);
    }
}

void AdsManager::ConfigureAdsEnabled()
{
    SetAdsEnabled(!ZRCore::Ostrel::HasPurchasedNoAds());
}

void AdsManager::SetConsent(bool canTrack)
{
    Log(std::string("SetConsent() canTrack: ") + (canTrack ? "True" : "False"));
    for (AdsProviderBase* provider : m_providersToUse) {
        // Caught per provider, so one that throws a standard exception does not keep the choice
        // from those after it.
        try {
            provider->SetConsent(canTrack);
        } catch (const std::exception&) {
            Debugger::Error(std::string("Failed to set consent for provider ") + typeid(*provider).name());
        }
    }
}

void AdsManager::HandleProductsStateUpdated()
{
    Log("HandleProductsStateUpdated()");
    // The enabled state is updated first, so the systems already have it when ProductsStateUpdated
    // reaches them.
    ConfigureAdsEnabled();
    for (AdSystemBase* system : m_adSystems) {
        system->ProductsStateUpdated();
    }
}

void AdsManager::OnStart()
{
    // Empty when Initialise has not run yet; there is nothing to switch on or off then.
    if (!m_adSystems.empty()) {
        ConfigureAdsEnabled();
    }
}

void AdsManager::OnEnable()
{
    for (AdsProviderBase* provider : m_providersToUse) {
        provider->OnProviderEnabled();
    }
}

void AdsManager::OnDisable()
{
    for (AdsProviderBase* provider : m_providersToUse) {
        provider->OnProviderDisabled();
    }
}

void AdsManager::OnUpdate()
{
    // Read once, so all providers get the same unscaled step for this frame. Until the start-up
    // step has run, the list is empty and nothing ticks.
    const float time = Engine::Time::GetUnscaledDeltaTime();
    for (AdsProviderBase* provider : m_providersToUse) {
        provider->Tick(time);
    }
}

void AdsManager::OnDestroy()
{
    if (m_listening) {
        m_listening = false;
        // Both listeners go with the manager; a consent change must not reach providers that are gone.
        ZRGDPR::GDPREvents::GDPRCanTrackEvent.Unsubscribe(this, &AdsManager::SetConsent);
        ZRCore::Events::CoreEvents::OnNoAdsPurchased.Unsubscribe(this, &AdsManager::HandleProductsStateUpdated);
    }
    // The queued step holds a raw pointer to this manager, so it must be withdrawn if it has not
    // run. Once it has run, InitialiseAdSystems has already unsubscribed it.
    if (!m_systemsInitialised && !m_adSystems.empty()) {
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->GetEventsQueue().Unsubscribe(StartUpStep(this));
        }
    }
}

bool AdsManager::CanShowInterstitial(const std::string& location, bool skipCoolDown)
{
    return m_intsSystem && m_intsSystem->CanShowInterstitial(location, skipCoolDown);
}

void AdsManager::TryToShowInterstitial(const std::string& location, std::function<void()> onFinish, bool skipCoolDown)
{
    if (m_intsSystem) {
        m_intsSystem->TryToShowInterstitial(location, std::move(onFinish), skipCoolDown);
    } else if (onFinish) {
        // Without a system no ad can show, but the callback still runs so that a caller waiting on
        // it can go on. The check matters because calling an empty std::function throws.
        onFinish();
    }
}

void AdsManager::ShowRewardAdAd(const std::string& location, VideoCallback onFinish)
{
    if (m_rvsSystem) {
        m_rvsSystem->ShowRewardAd(location, std::move(onFinish));
    } else if (onFinish) {
        // The caller gets a definite failure rather than silence, so a flow waiting for the reward
        // result can end.
        onFinish(VideoResult::Failed);
    }
}

void AdsManager::ShowNativeAd(const std::string& location, NativeAdView* view, std::function<void()> onAdShowCompleted)
{
    if (m_nativeSystem) {
        m_nativeSystem->ShowNativeAd(location, view, std::move(onAdShowCompleted));
    } else if (onAdShowCompleted) {
        onAdShowCompleted();
    }
}

void AdsManager::EnableBannerAds(bool enabled)
{
    if (m_bannersSystem) {
        m_bannersSystem->EnableBannerAds(enabled);
    }
}

bool AdsManager::GetBannerAdsEnabled() const
{
    return m_bannersSystem && m_bannersSystem->AdsEnabled();
}

float AdsManager::GetBannersHeight() const
{
    return m_bannersSystem ? m_bannersSystem->GetBannerHeight() : 0;
}

void AdsManager::SetBannerSizeToRegular()
{
    SetBannerSize(BannerSize::REGULAR);
}

void AdsManager::SetBannerSizeToRectangular()
{
    SetBannerSize(BannerSize::RECTANGULAR);
}

void AdsManager::SetBannerSize(BannerSize size)
{
    if (m_bannersSystem) {
        m_bannersSystem->SetBannerSize(size);
    }
}

void AdsManager::SetBannerPosition(BannerPosition position)
{
    if (m_bannersSystem) {
        m_bannersSystem->SetBannerPosition(position);
    }
}

void AdsManager::SetBannerBackgroundColor(Engine::Color colour)
{
    if (m_bannersSystem) {
        m_bannersSystem->SetBannerBackgroundColor(colour);
    }
}

std::optional<std::map<std::string, std::map<std::string, std::string>>> AdsManager::GetProvidersWaterfallStatus()
{
    std::map<std::string, std::map<std::string, std::string>> status;
    for (AdsProviderBase* provider : m_providersToUse) {
        std::map<std::string, std::string> data = provider->GetWaterfallStatusData();
        // Providers with nothing to report are left out, so a returned map never holds an empty
        // entry, and nullopt stands for no data at all.
        if (!data.empty()) {
            status[provider->GetProviderName()] = std::move(data);
        }
    }
    if (status.empty()) {
        return std::nullopt;
    }
    return status;
}

} // namespace ZRAds::Ads
