/*
 * Drives one ad-mediation service for interstitials, rewarded videos and banners, and turns its
 * callbacks into the static events of the base class. Init hands over the user id, the consent and
 * the listener, then posts OnServiceReady, which starts the first load of the ad types dealt by
 * then. From there the fullscreen types run in a loop: load, show, close or fail, take a new
 * wrapper, load again, with failed loads retried after a growing wait. The facts of one attempt
 * live in an ImpressionDataWrapper, which the analytics and revenue reports read. Service
 * callbacks and retry waits reach the provider through a weak Alive handle.
 */
#include "monetisation/providers/ads_provider_mediation.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/gdpr_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/threads/thread_pool.h"
#include "monetisation/ads/ad_environment.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/ad_tasks.h"
#include "monetisation/providers/ads_provider_waterfall.h"
#include "platform/ad_bidding.h"
#include "platform/ad_mediation.h"
#include "platform/ad_quality.h"
#include "platform/attribution.h"
#include "platform/configuration.h"
#include "services/core_services.h"
#include "services/stats/use_stats_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;

void Log(const std::string& line)
{
    Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

// Turns the service's own impression type into the record the wrappers keep. The ab and
// segmentName fields, which the reports also read, are not filled here and keep the defaults of
// AdInformation.
AdInformation ToInformation(const Platform::AdImpression& impression)
{
    AdInformation information;
    information.auctionId = impression.auctionId;
    information.adUnit = impression.adUnit;
    information.country = impression.country;
    information.adNetwork = impression.adNetwork;
    information.instanceName = impression.instanceName;
    information.instanceId = impression.instanceName;
    information.revenue = impression.revenue;
    information.precision = impression.precision;
    information.lifetimeRevenue = impression.lifetimeRevenue;
    return information;
}

// For log lines only: a revenue of 0.25 gives "0.25", and an impression without a revenue gives an
// empty text, so the two cases stay apart from a revenue of zero.
std::string RevenueText(const Platform::AdImpression& impression)
{
    return impression.revenue ? fmt::format("{}", *impression.revenue) : "";
}

/// A key of the settings' mediation section; the build's own value when the settings give none.
std::string MediationKey(std::string MediationSettings::*key, const char* buildKey)
{
    // The shared pointer is held for the whole call, so the section stays alive while the key is
    // tested and copied, even if newer settings take its place.
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    // An empty text counts as not given, so a mediation section that leaves this one key blank
    // still falls through to the build's value.
    if (view && view->mediation && !((*view->mediation).*key).empty()) {
        return (*view->mediation).*key;
    }
    return Platform::Configuration::GetString(buildKey);
}

/// The settings' ad-quality switch; the build's own while the settings have no mediation section.
bool AdQualityEnabled()
{
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    // Unlike the keys, a switch has no blank state: once the section exists its false wins, even
    // over a true in the build configuration.
    return view && view->mediation ? view->mediation->adQuality : Platform::Configuration::GetBool("ads.adQuality");
}

// Subscribe and Unsubscribe must name the same tag along with the same owner, or the destructor
// would leave the handler in place.
constexpr int PLAYER_CREATED_TAG = 0;

// Builds what the ad-started events carry. The cost stays empty when the service gives no revenue,
// so listeners can tell an unknown price from a price of zero.
CoreAdImpressionData StartedRecord(const std::string& location, const ImpressionDataWrapper& wrapper,
                                   const Platform::AdImpression& impression, const std::string& unit)
{
    // Filled by position: location, identifier, cost, unit type. Three of the four members are
    // strings, so reordering them in CoreAdImpressionData would still compile and put the texts in
    // the wrong places.
    CoreAdImpressionData data{location, wrapper.GetAdUniqueID(), std::nullopt, unit};
    if (impression.revenue) {
        data.cost = static_cast<float>(*impression.revenue);
    }
    return data;
}

} // namespace

/// Cleared when the provider goes, so that a retry wait that outlives it does nothing.
struct AdsProviderMediation::Alive {
    // Callbacks hold only a weak pointer to this struct. They lock it first and then test self,
    // which also covers a callback that has locked the struct while the destructor is clearing it.
    AdsProviderMediation* self;
};

// The provider keeps the one lasting strong reference to Alive, so the weak handles given to
// callbacks expire together with it.
AdsProviderMediation::AdsProviderMediation() : m_alive(std::make_shared<Alive>(Alive{this})) {}

// Cuts off what could still call back. The PlayerCreated handler captures the provider itself and
// not the weak handle, so unsubscribing it here is what keeps it from reaching a destroyed object.
AdsProviderMediation::~AdsProviderMediation()
{
    m_alive->self = nullptr;
    m_skipAdWait.Stop();
    ZRCore::Events::CoreEvents::PlayerCreated.Unsubscribe(this, PLAYER_CREATED_TAG);
}

// Doubles the wait with each failure in a row and caps it at the sixth: 1 failure gives 2 seconds,
// 3 give 8, 6 give 64, and 10 still give 64.
double AdsProviderMediation::RetryDelaySeconds(int failures)
{
    return std::pow(2.0, std::min(failures, 6));
}

void AdsProviderMediation::Init(Engine::GameObject* /*parent*/)
{
    // A second call would otherwise start the services again and post a second OnServiceReady,
    // which would replace wrappers already in use.
    if (m_initialised) {
        return;
    }
    // Set before the service is looked up, so it says that Init has run, not that ads can load.
    // Without a service the m_has flags stay false, and they keep the ready checks and banner
    // calls away from the null m_mediation.
    m_initialised = true;
    Log("AdsProviderMediation Init");
    m_mediation = Platform::GetAdMediation();
    if (m_mediation == nullptr) {
        Debugger::Error("No ad-mediation service is installed; no ads will load");
        return;
    }
    // The attribution id is passed on before Initialise so that the service starts with it;
    // without an attribution service, or with an empty id, no user id is set.
    if (Platform::Attribution* attribution = Platform::GetAttribution()) {
        if (const std::string userId = attribution->GetAttributionId(); !userId.empty()) {
            Log("Mediation - setting user Id: " + userId);
            m_mediation->SetUserId(userId);
        }
    }
    const std::string appKey = MediationKey(&MediationSettings::appKeyAndroid, "ads.mediationAppKey");
    // Must come before SetConsent, which forwards the answer to the ad-quality companion only if
    // m_adQualityEnabled has been set here.
    StartAdQuality(appKey);
    // The services learn the player's answer before they start, so that no request goes out without it.
    SetConsent(false);
    StartBidding();
    m_mediation->Initialise(appKey, MakeListener());
    SendSegmentData();
    // The service reports itself ready on a later frame, by when every ad system has dealt its ad type here.
    Engine::MainThread::Post([alive = std::weak_ptr<Alive>(m_alive)] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->OnServiceReady();
        }
    });
}

// Builds the table of callbacks given to the service. Handlers that only forward go through bind;
// the loaded handlers are written out because they must fill the wrapper before the shared
// handling runs.
Platform::AdMediationListener AdsProviderMediation::MakeListener()
{
    std::weak_ptr<Alive> alive = m_alive;
    // Wraps a member function of any signature in a lambda that does nothing once the provider is
    // gone. Arguments are passed on as lvalues, so a handler cannot move from what the service
    // handed in.
    auto bind = [alive](auto method) {
        return [alive, method](auto&&... arguments) {
            if (auto life = alive.lock(); life && life->self != nullptr) {
                (life->self->*method)(arguments...);
            }
        };
    };
    Platform::AdMediationListener listener;
    // Relies on OnServiceReady having made the wrapper before the first load was asked for. The
    // order matters: AdLoaded fills the wrapper, SendCustomImpressionData drops a wrapper that is
    // not loaded, and HandleInterstitialLoaded raises the ready event, whose listeners can then
    // already read the impression data.
    listener.interstitialLoaded = [alive](const Platform::AdImpression& loaded) {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            AdsProviderMediation& self = *life->self;
            Log("Mediation - Interstitial loaded successfully, network: " + loaded.adNetwork +
                ", revenue: " + RevenueText(loaded));
            self.m_pendingInterstitial->AdLoaded(ToInformation(loaded));
            self.SendCustomImpressionData("loaded", self.m_pendingInterstitial.get(), false);
            self.HandleInterstitialLoaded();
        }
    };
    listener.interstitialLoadFailed = bind(&AdsProviderMediation::HandleInterstitialLoadFailed);
    listener.interstitialOpened = bind(&AdsProviderMediation::HandleInterstitialOpened);
    listener.interstitialShowFailed = bind(&AdsProviderMediation::HandleInterstitialShowFailed);
    listener.interstitialClicked = [alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->OnInterstitialAdClicked(life->self->m_interstitialLocation);
        }
    };
    listener.interstitialClosed = bind(&AdsProviderMediation::HandleInterstitialClosed);
    // Same order as for interstitials: fill the wrapper, report it, then raise the loaded event.
    listener.rewardedLoaded = [alive](const Platform::AdImpression& loaded) {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            Log("Mediation - Reward video ad loaded successfully, network: " + loaded.adNetwork +
                ", revenue: " + RevenueText(loaded));
            life->self->m_pendingRewarded->AdLoaded(ToInformation(loaded));
            life->self->SendCustomImpressionData("loaded", life->self->m_pendingRewarded.get(), false);
            life->self->HandleRewardedLoaded();
        }
    };
    listener.rewardedLoadFailed = bind(&AdsProviderMediation::HandleRewardedLoadFailed);
    listener.rewardedOpened = bind(&AdsProviderMediation::HandleRewardedOpened);
    listener.rewardedShowFailed = bind(&AdsProviderMediation::HandleRewardedShowFailed);
    listener.rewardedClicked = [alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->OnRewardedVideoAdClicked(life->self->m_rewardedLocation);
        }
    };
    listener.rewardedEarned = bind(&AdsProviderMediation::HandleRewardedEarned);
    listener.rewardedClosed = bind(&AdsProviderMediation::HandleRewardedClosed);
    // A banner can arrive with no wrapper waiting, as after the direct first load in
    // OnServiceReady, so one is made when needed. StartLoad and AdLoaded follow each other at
    // once, because the banner is already there.
    listener.bannerLoaded = [alive](const Platform::AdImpression& loaded, float height) {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            AdsProviderMediation& self = *life->self;
            if (!self.m_pendingBanner) {
                self.m_pendingBanner = std::make_unique<ImpressionDataWrapper>();
            }
            self.m_pendingBanner->StartLoad();
            self.m_pendingBanner->AdLoaded(ToInformation(loaded));
            self.HandleBannerLoaded(height);
        }
    };
    listener.bannerLoadFailed = bind(&AdsProviderMediation::HandleBannerLoadFailed);
    listener.impressionPaid = bind(&AdsProviderMediation::HandleImpressionPaid);
    // Captures nothing, so it needs no liveness check.
    listener.segmentReceived = [](const std::string& segment) { Log("Mediation - Received segment: " + segment); };
    return listener;
}

// Sends the player facts the service can target by. It runs at Init, after each interstitial
// closes and on each return from pause, so the impression count it carries is refreshed through
// the session.
void AdsProviderMediation::SendSegmentData()
{
    // OnAppPause can lead here before Init has found a service, or when there is none.
    if (m_mediation == nullptr) {
        return;
    }
    const ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    // Without a stats service the player is reported as installed today, with an age of 0 days.
    const int cohortedAge = stats != nullptr ? stats->NumberOfDaysSinceInstall() : 0;
    const int boots = AdEnvironment::GetNumberOfBoots();
    Log(fmt::format("Mediation - SetSegmentData cohortedAge: {0}, bootsCount: {1}, impressionsCount: {2}", cohortedAge,
                    boots, m_impressionsPerSession));
    m_mediation->SetSegment({{"cohortedAge", std::to_string(cohortedAge)},
                             {"bootsCount", std::to_string(boots)},
                             {"impressionsCount", std::to_string(m_impressionsPerSession)}});
}

// Reads the flags set by the Deal calls once. An ad type dealt after this point gets no wrapper
// and no first load here, so dealing has to be done by the time this posted call runs.
void AdsProviderMediation::OnServiceReady()
{
    Log("AdsProviderMediation Initialised successfully");
    m_serviceReady = true;
    if (IsProvidingInterstitials()) {
        m_hasInterstitials = true;
        // The wrapper must exist before LoadInterstitialAd, which uses it without a null check, as
        // do the load callbacks.
        m_pendingInterstitial = std::make_unique<ImpressionDataWrapper>();
        LoadInterstitialAd();
    }
    if (IsProvidingRewardVideo()) {
        m_hasRewarded = true;
        m_pendingRewarded = std::make_unique<ImpressionDataWrapper>();
        LoadRewardedAd();
    }
    if (IsProvidingBanner()) {
        m_hasBanners = true;
        // One unconditional first load, whatever the banner switch says.
        m_mediation->LoadBanner(static_cast<int>(m_bannerSize));
    }
}

// Runs the given load after the wait for this number of failures in a row. Nothing cancels a wait
// when an ad arrives some other way; each load method checks for itself whether there is still
// something to do.
void AdsProviderMediation::RetryLater(int failures, void (AdsProviderMediation::*load)())
{
    std::weak_ptr<Alive> alive = m_alive;
    AfterRealSeconds(RetryDelaySeconds(failures), [alive, load] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            (life->self->*load)();
        }
    });
}

void AdsProviderMediation::StartAdQuality(const std::string& appKey)
{
    // Stored as well as tested, because SetConsent needs the switch later.
    m_adQualityEnabled = AdQualityEnabled();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const std::string playerId = core != nullptr ? core->GetPlayerID() : "";
    Debugger::LogSync(
        fmt::format("Mediation: adQuality Init - enabled: {} Player ID: {}", m_adQualityEnabled, playerId),
        Debugger::Systems::ADS);
    if (!m_adQualityEnabled || Platform::GetAdQuality() == nullptr) {
        return;
    }
    // A returning player has an id already, so the companion starts at once; otherwise the start
    // is left to the PlayerCreated handler below.
    if (!playerId.empty()) {
        InitialiseAdQuality(appKey, playerId);
        return;
    }
    // The companion knows the player by the back end's id, which a first boot has only once the player is created.
    ZRCore::Events::CoreEvents::PlayerCreated.Subscribe(this, PLAYER_CREATED_TAG, [this, appKey] {
        // The access point and the id are read again when the event comes, since the id found
        // during StartAdQuality was empty. The app key is captured by value, as the caller's
        // string is gone by then.
        ZRCore::CoreAccess* created = ZRCore::Umbrella::Core();
        InitialiseAdQuality(appKey, created != nullptr ? created->GetPlayerID() : "");
    });
}

void AdsProviderMediation::InitialiseAdQuality(const std::string& appKey, const std::string& playerId)
{
    Platform::AdQuality* quality = Platform::GetAdQuality();
    if (quality == nullptr) {
        return;
    }
    // Both result callbacks only log and capture nothing, so they may arrive after the provider
    // has been destroyed.
    quality->Initialise(
        appKey, playerId, [] { Debugger::LogSync("Mediation: adQualitySdkInitSuccess", Debugger::Systems::ADS); },
        [](int code, const std::string& message) {
            Debugger::LogSync(fmt::format("Mediation: adQualitySdkInitFailed {} message: {}", code, message),
                              Debugger::Systems::ADS);
        });
}

void AdsProviderMediation::StartBidding()
{
    const std::string key = MediationKey(&MediationSettings::biddingAppKey, "ads.biddingAppKey");
    Platform::AdBidding* bidding = Platform::GetAdBidding();
    // True only with both a key and a service. BidThenLoad counts on this flag when it uses the
    // bidding service without a null check of its own.
    m_biddingStarted = !key.empty() && bidding != nullptr;
    if (m_biddingStarted) {
        bidding->Start(key);
    }
}

// Asks for a bid first and loads when the answer comes, or loads straight away if bidding has not
// started or the slot has no key. The load is a member pointer of the mediation service, so
// interstitials and rewarded videos share this path.
void AdsProviderMediation::BidThenLoad(int slot, const std::string& slotKey, void (Platform::AdMediation::*load)())
{
    if (!m_biddingStarted || slotKey.empty()) {
        (m_mediation->*load)();
        return;
    }
    std::weak_ptr<Alive> alive = m_alive;
    // A failed bid never blocks the load.
    Platform::GetAdBidding()->RequestBid(
        static_cast<Platform::AdBidding::Slot>(slot), slotKey,
        [alive, load](bool success, const std::string& network, const std::string& data) {
            auto life = alive.lock();
            if (!life || life->self == nullptr) {
                return;
            }
            // The bid data has to reach the service before the load call, or the load would go out
            // without it. After a failed bid there is no data to pass, and the load runs as it
            // would without bidding.
            if (success) {
                life->self->m_mediation->SetNetworkData(network, data);
            }
            (life->self->m_mediation->*load)();
        });
}

// Interstitials.

void AdsProviderMediation::LoadInterstitialAd()
{
    Log(fmt::format("Mediation - Load interstitial ad, ad already loaded: {}", m_isInterstitialReady));
    // With an ad in hand this only raises the load event and asks for nothing. Callers that want a
    // fresh ad must therefore clear m_isInterstitialReady first, as the close, show-failed and
    // clear paths do.
    if (m_isInterstitialReady) {
        OnInterstitialAdLoad();
        return;
    }
    // Called before the bid is asked for, so the wait for bidding falls inside the load as the
    // wrapper sees it.
    m_pendingInterstitial->StartLoad();
    BidThenLoad(static_cast<int>(Platform::AdBidding::Slot::INTERSTITIAL),
                MediationKey(&MediationSettings::interstitialKey, "ads.biddingInterstitialSlot"),
                &Platform::AdMediation::LoadInterstitial);
}

// Ends a run of failures: with the counter back at 0, the next failed load waits 2 seconds again
// instead of carrying on from the last wait.
void AdsProviderMediation::HandleInterstitialLoaded()
{
    m_isInterstitialReady = true;
    m_interstitialRetryAttempt = 0;
    OnInterstitialAdReady();
}

void AdsProviderMediation::HandleInterstitialLoadFailed(const std::string& error)
{
    Log("Mediation - Interstitial load failed, error: " + error);
    m_isInterstitialReady = false;
    // Counted before the wait is worked out, so the first failure in a row waits 2 seconds, the
    // second 4 and the third 8.
    ++m_interstitialRetryAttempt;
    OnInterstitialAdLoadFailed(error);
    RetryLater(m_interstitialRetryAttempt, &AdsProviderMediation::LoadInterstitialAd);
}

// Answers from the provider's own flag, which a load sets and which a show, a failure or a clear
// takes away, without asking the service.
bool AdsProviderMediation::IsInterstitialReady()
{
    const bool ready = m_initialised && m_hasInterstitials && m_isInterstitialReady;
    Log(fmt::format("Mediation - IsInterstitialReady() initialised: {}, ready: {}", m_initialised, ready));
    return ready;
}

void AdsProviderMediation::ShowInterstitial(const std::string& location, ShowCalled adShowCalled)
{
    Log("Mediation - ShowInterstitial() location: " + location);
    // A call with no ad ready ends here and adShowCalled does not run, so the caller must not take
    // the return of this method as a sign that an ad is on screen.
    if (!IsInterstitialReady()) {
        return;
    }
    // Kept after the ad closes and its wrapper is replaced, because a paid report may come later
    // and HandleImpressionPaid then takes the location from here.
    m_interstitialLocation = location;
    m_pendingInterstitial->SetAdLocation(location);
    // Cleared before the show, so a second call while this ad is up is turned away by the check
    // above.
    m_isInterstitialReady = false;
    AdEvents::SendFullscreenAdStartedEvent(GetProviderName());
    m_mediation->ShowInterstitial(location);
    if (adShowCalled) {
        adShowCalled();
    }
}

// The price comes from the impression passed in, while the unique id comes from the wrapper, which
// ties the started event to the loaded and paid reports of the same attempt.
void AdsProviderMediation::HandleInterstitialOpened(const Platform::AdImpression& impression)
{
    Log("Mediation - Interstitial ad opened, network: " + impression.adNetwork);
    OnInterstitialAdStarted(StartedRecord(m_interstitialLocation, *m_pendingInterstitial, impression, "interstitial"));
    OnInterstitialAdShowSucceeded();
}

void AdsProviderMediation::HandleInterstitialShowFailed(const std::string& error)
{
    Log("Mediation - Interstitial ad display failed, error: " + error);
    AdEvents::SendFullscreenAdFinishedEvent(AdType::INTERSTITIAL);
    OnInterstitialAdShowFailed(error);
    // The failed ad's facts are dropped only after the events have gone out, so listeners can
    // still read them. The ready flag must be false before the load, or LoadInterstitialAd would
    // report an ad as loaded and request none.
    m_pendingInterstitial = std::make_unique<ImpressionDataWrapper>();
    m_isInterstitialReady = false;
    LoadInterstitialAd();
}

// Ends the attempt and starts the next one. The finished event is raised while the shown ad's
// wrapper is still in place; after that a new wrapper takes its place for the next load.
void AdsProviderMediation::HandleInterstitialClosed()
{
    Log("Mediation - Interstitial ad closed");
    SendSegmentData();
    AdEvents::SendFullscreenAdFinishedEvent(AdType::INTERSTITIAL);
    OnInterstitialAdFinished("");
    m_pendingInterstitial = std::make_unique<ImpressionDataWrapper>();
    m_isInterstitialReady = false;
    LoadInterstitialAd();
}

void AdsProviderMediation::ClearInterstitial()
{
    // False until OnServiceReady, which also means that m_mediation and the wrapper exist beyond
    // this point.
    if (!m_hasInterstitials) {
        return;
    }
    m_pendingInterstitial = std::make_unique<ImpressionDataWrapper>();
    m_isInterstitialReady = false;
    LoadInterstitialAd();
}

// Rewarded videos.

void AdsProviderMediation::LoadRewardedAd()
{
    Log("Mediation - Load reward video ad");
    // Rewarded videos have no ready flag here: the service itself is asked, both before a load and
    // in IsRewardedVideoAvailable. If it already holds an ad, only the load event is raised.
    if (m_mediation->IsRewardedReady()) {
        OnRewardedAdLoad();
        return;
    }
    m_pendingRewarded->StartLoad();
    BidThenLoad(static_cast<int>(Platform::AdBidding::Slot::VIDEO),
                MediationKey(&MediationSettings::rewardKey, "ads.biddingVideoSlot"),
                &Platform::AdMediation::LoadRewarded);
}

void AdsProviderMediation::HandleRewardedLoaded()
{
    m_rewardedRetryAttempt = 0;
    OnRewardedVideoAdLoaded();
}

// Leaves the wrapper in place for the retry, whose StartLoad uses it again.
void AdsProviderMediation::HandleRewardedLoadFailed(const std::string& error)
{
    Log("Mediation - Reward video ad load failed, error: " + error);
    ++m_rewardedRetryAttempt;
    RetryLater(m_rewardedRetryAttempt, &AdsProviderMediation::LoadRewardedAd);
}

bool AdsProviderMediation::IsRewardedVideoAvailable(const std::string& /*location*/)
{
    // The order of the tests matters: m_hasRewarded is set only once a service exists, so the call
    // through m_mediation is not reached without one.
    const bool ready = m_initialised && m_hasRewarded && m_mediation->IsRewardedReady();
    Log(fmt::format("Mediation - IsRewardedVideoReady() initialised: {}, ready: {}", m_initialised, ready));
    return ready;
}

void AdsProviderMediation::ShowRewardedVideo(const std::string& location, ShowCalled adShowCalled)
{
    Log("Mediation - ShowRewardedVideo() location: " + location);
    // As with interstitials, a call without an available ad returns without running adShowCalled.
    if (!IsRewardedVideoAvailable(location)) {
        return;
    }
    if (adShowCalled) {
        adShowCalled();
    }
    // A reward or close left over from an earlier ad must not pay or end this one.
    m_isAdRewarded = false;
    m_isAdClosed = false;
    m_skipAdWait.Stop();
    m_rewardedLocation = location;
    // Must be set on this ad's wrapper before the show, since the opened, paid and error reports
    // read it from there or from m_rewardedLocation.
    m_pendingRewarded->SetAdLocation(location);
    AdEvents::SendFullscreenAdStartedEvent(GetProviderName());
    m_mediation->ShowRewarded(location);
}

void AdsProviderMediation::HandleRewardedOpened(const Platform::AdImpression& impression)
{
    Log("Mediation - Reward video ad opened, network: " + impression.adNetwork);
    OnRewardedVideoAdStarted(StartedRecord(m_rewardedLocation, *m_pendingRewarded, impression, "rewarded_video"));
}

void AdsProviderMediation::HandleRewardedShowFailed(int code, const std::string& error)
{
    Log("Mediation - Reward video ad display failed, error: " + error);
    // Sent before RewardedAttemptCompleted replaces the wrapper, as the report needs the facts of
    // the ad that failed.
    SendCustomImpressionData("error", m_pendingRewarded.get(), false);
    AdEvents::SendFullscreenAdFinishedEvent(AdType::REWARD);
    OnRewardedVideoAdShowFailed(code, error);
    RewardedAttemptCompleted();
}

// The service may report the reward before or after the close. Before it, only the flag is set and
// HandleRewardedClosed pays. After it, the reward is paid here while the wait still runs. Once the
// wait has run out, SkipReward has cleared m_isAdClosed, so a late reward sets only the flag, and
// the next show clears that.
void AdsProviderMediation::HandleRewardedEarned()
{
    Log("Mediation - Reward video ad rewarded");
    m_isAdRewarded = true;
    if (m_isAdClosed && m_skipAdWait.IsRunning()) {
        m_skipAdWait.Stop();
        GiveReward();
    }
}

// A close without a reward is not yet a skip, because the reward may still be on its way. The
// decision is put off by AD_REWARD_MAX_WAIT_TIME seconds, and whichever comes first, the reward or
// the end of the wait, settles it.
void AdsProviderMediation::HandleRewardedClosed()
{
    Log("Mediation - Reward video ad closed");
    m_isAdClosed = true;
    if (m_isAdRewarded) {
        GiveReward();
        return;
    }
    std::weak_ptr<Alive> alive = m_alive;
    // The returned handle has to be kept, because HandleRewardedEarned and ShowRewardedVideo stop
    // the wait through it.
    m_skipAdWait = AfterRealSeconds(AD_REWARD_MAX_WAIT_TIME, [alive] {
        if (auto life = alive.lock(); life && life->self != nullptr) {
            life->self->SkipReward();
        }
    });
}

// The paying end of an attempt; SkipReward is the other, and one attempt should go through just
// one of them. The flags are cleared before the event is raised, so its listeners run with no
// trace of this ad left in them.
void AdsProviderMediation::GiveReward()
{
    AdEvents::SendFullscreenAdFinishedEvent(AdType::REWARD);
    m_isAdRewarded = false;
    m_isAdClosed = false;
    m_skipAdWait.Reset();
    OnRewardedVideoAdRewarded();
    RewardedAttemptCompleted();
}

// Reached only when the wait after the close runs out. It does the same clean-up as GiveReward but
// raises the skipped event, so the player is not paid.
void AdsProviderMediation::SkipReward()
{
    AdEvents::SendFullscreenAdFinishedEvent(AdType::REWARD);
    m_isAdRewarded = false;
    m_isAdClosed = false;
    m_skipAdWait.Reset();
    OnRewardedVideoAdSkipped();
    RewardedAttemptCompleted();
}

void AdsProviderMediation::RewardedAttemptCompleted()
{
    Log("Mediation - Reward video ad attempt completed");
    // Done after the outcome event, so that listeners can still get the shown ad's data from
    // GetCoreRewardImpressionData. The load then gets a wrapper without a location.
    m_pendingRewarded = std::make_unique<ImpressionDataWrapper>();
    LoadRewardedAd();
}

// Banners.

void AdsProviderMediation::LoadBanner()
{
    if (!m_initialised) {
        return;
    }
    // Asked before the service is ready: its first load shows the banner.
    m_bannerAdsEnabled = true;
    if (!m_hasBanners) {
        return;
    }
    Log(fmt::format("Mediation - Show banner + PendingImpressionData: {}", m_pendingBanner == nullptr));
    // The presence of a wrapper stands for a banner that is loaded or being loaded. DestroyBanner
    // removes it, so the next call here loads anew, while a banner that was only hidden is simply
    // shown again.
    if (!m_pendingBanner) {
        LoadBannerAd();
    } else {
        m_mediation->ShowBanner();
    }
}

void AdsProviderMediation::LoadBannerAd()
{
    // Ends the retries once the banner has been destroyed. A first load that fails before anyone
    // wants a banner also stops here, and a later LoadBanner call starts a new one.
    if (!m_bannerAdsEnabled) {
        return;
    }
    m_pendingBanner = std::make_unique<ImpressionDataWrapper>();
    m_mediation->LoadBanner(static_cast<int>(m_bannerSize));
}

void AdsProviderMediation::DestroyBanner()
{
    if (!m_initialised) {
        return;
    }
    // A banner never shown and never loaded has nothing to take down.
    const bool shown = m_bannerAdsEnabled || m_pendingBanner != nullptr;
    // Cleared even when the method returns just below, so a DestroyBanner before the service is
    // ready takes back an earlier LoadBanner. The test for shown has to read the flag before this
    // line.
    m_bannerAdsEnabled = false;
    if (!m_hasBanners || !shown) {
        return;
    }
    m_pendingBanner.reset();
    m_mediation->DestroyBanner();
}

void AdsProviderMediation::HandleBannerLoaded(float height)
{
    Log("Mediation - Banner loaded successfully");
    m_bannerRetryAttempt = 0;
    m_bannerHeightPixels = height;
    // A banner that loads before it is wanted, or after DestroyBanner, is kept but not put on
    // screen.
    if (m_bannerAdsEnabled) {
        m_mediation->ShowBanner();
    }
    OnBannerAdLoaded();
}

void AdsProviderMediation::HandleBannerLoadFailed(const std::string& error)
{
    Log("Mediation - Banner failed to load, error: " + error);
    ++m_bannerRetryAttempt;
    OnBannerAdLoadFailed(error);
    RetryLater(m_bannerRetryAttempt, &AdsProviderMediation::LoadBannerAd);
}

void AdsProviderMediation::SetBannerPosition(BannerPosition position)
{
    Log(fmt::format("Mediation - Set banner position to: {}", static_cast<int>(position)));
}

// Shows or hides without touching m_bannerAdsEnabled or the wrapper, so the loaded banner survives
// being hidden.
void AdsProviderMediation::SetBannersVisible(bool visible)
{
    if (!m_hasBanners) {
        return;
    }
    if (visible) {
        m_mediation->ShowBanner();
    } else {
        m_mediation->HideBanner();
    }
}

float AdsProviderMediation::GetBannerHeight()
{
    // 50 density-independent points at the standard density, rounded up to whole tens of pixels.
    return std::ceil(STANDARD_SCREEN_DPI / STANDARD_SCREEN_DPI * BANNER_HEIGHT_DP * 0.1f) * 10.0f;
}

// Consent, pause and impressions.

void AdsProviderMediation::SetConsent(bool /*canTrack*/)
{
    // The services take the player's own answer to the consent question, not the combined tracking decision; before
    // the player has answered they are told nothing and keep their own default.
    ZRCore::GDPRAccess* gdpr = ZRCore::Umbrella::GDPR();
    // A missing consent service counts as not answered. The next line then stops at its first test
    // and does not touch the null pointer.
    const bool answered = gdpr != nullptr && gdpr->HasAnsweredGDPR();
    const bool consented = answered && gdpr->HasGivenConsent();
    Log(fmt::format("Mediation - Set Consent, answered: {}, consented: {}", answered, consented));
    // Telling the services false here would record a refusal the player has not given. The method
    // has to be called again once there is an answer.
    if (!answered) {
        return;
    }
    if (m_mediation != nullptr) {
        m_mediation->SetConsent(consented);
    }
    if (Platform::AdQuality* quality = Platform::GetAdQuality(); quality != nullptr && m_adQualityEnabled) {
        quality->SetConsent(consented);
    }
}

// Can arrive at any stage, including before Init, so each part is checked. Pauses are passed to
// the two fullscreen wrappers but not to the banner's.
void AdsProviderMediation::OnAppPause(bool isPaused)
{
    if (m_mediation != nullptr) {
        m_mediation->OnPause(isPaused);
    }
    if (m_pendingInterstitial) {
        m_pendingInterstitial->OnAppPause(isPaused);
    }
    if (m_pendingRewarded) {
        m_pendingRewarded->OnAppPause(isPaused);
    }
    if (!isPaused) {
        SendSegmentData();
    }
}

// Finds the wrapper by the ad unit name the service sends, brings its data up to date, then
// reports to analytics and to the revenue event. For a unit name that matches no branch both the
// wrapper and the record stay empty, and nothing is sent.
void AdsProviderMediation::HandleImpressionPaid(const Platform::AdImpression& impression)
{
    std::optional<CoreMediatorImpressionData> record;
    ImpressionDataWrapper* wrapper = nullptr;
    // A report that comes after the close finds the next ad's wrapper, which has no location yet: the paid ad was
    // the one shown at the last location.
    auto placeAt = [](ImpressionDataWrapper& paid, const std::string& location) {
        if (paid.GetAdImpressionLocation().empty() && !location.empty()) {
            paid.SetAdLocation(location);
        }
    };
    if (impression.adUnit == "interstitial" && m_pendingInterstitial) {
        // Only paid interstitials add to the impressionsCount that SendSegmentData reports.
        ++m_impressionsPerSession;
        m_pendingInterstitial->AdPaid(ToInformation(impression));
        // Has to run before SendCustomImpressionData, which takes the location from the wrapper. A
        // location already set on the wrapper is kept.
        placeAt(*m_pendingInterstitial, m_interstitialLocation);
        record = GetCoreInterstitialImpressionData();
        wrapper = m_pendingInterstitial.get();
    } else if (impression.adUnit == "rewarded_video" && m_pendingRewarded) {
        m_pendingRewarded->AdPaid(ToInformation(impression));
        placeAt(*m_pendingRewarded, m_rewardedLocation);
        record = GetCoreRewardImpressionData();
        wrapper = m_pendingRewarded.get();
    } else if (impression.adUnit == "banner") {
        if (!m_pendingBanner) {
            m_pendingBanner = std::make_unique<ImpressionDataWrapper>();
        }
        m_pendingBanner->StartLoad();
        m_pendingBanner->AdLoaded(ToInformation(impression));
        record = GetCoreBannerImpressionData();
        wrapper = m_pendingBanner.get();
    }
    // Flushed at once, unlike the loaded and error reports, so the record of earned money does not
    // wait in the queue.
    SendCustomImpressionData("paid", wrapper, true);
    if (record) {
        AdEvents::SendMediatorRevenuePaidEvent(*record);
    }
}

std::string AdsProviderMediation::ReturnAllCompetitorsAuctionResultJson(ImpressionDataWrapper& wrapper)
{
    std::string text = wrapper.GetCompetitorImpressionData().AllCompetitorsAuctionResultJson;
    // With no auction text from competitors, this provider is written as the only entry: an object
    // with the provider name as its key and the wrapper's own JSON as its value.
    if (text.empty()) {
        text = "{\"" + std::string(MEDIATION_PROVIDER_NAME) + "\":" + wrapper.GetJsonRepresentation() + "}";
    }
    // The limit itself is still allowed: with a cap of 1000, a text of 1000 bytes passes and one
    // of 1001 is replaced. The size in the replacement is that of the text left out.
    const std::int64_t cap = GetMediatorJsonMaxCount();
    // An oversized text is replaced, never cut, so that the column always holds valid JSON.
    if (static_cast<std::int64_t>(text.size()) > cap) {
        return "{\"Error\": \"Json Size Too Big, Size: " + std::to_string(text.size()) + " For " +
               std::string(MEDIATION_PROVIDER_NAME) + " \"}";
    }
    return text;
}

std::int64_t AdsProviderMediation::GetMediatorJsonMaxCount()
{
    // A count of 0 in the settings means not set and gives the waterfall's default, so 0 cannot be
    // used to switch the column off.
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    return view && view->adSettings && view->adSettings->mediatorJsonMaxCount != 0
               ? view->adSettings->mediatorJsonMaxCount
               : AdsProviderWaterfallBase::JSON_MAX_CHARACTER_COUNT;
}

// Sends one analytics event for a wrapper; type names the moment, such as loaded, paid or error.
// Callers may pass a null or unfilled wrapper, in which case nothing is sent.
void AdsProviderMediation::SendCustomImpressionData(const std::string& type, ImpressionDataWrapper* wrapper, bool flush)
{
    Log("Mediation - SendCustomImpressionData() type of T: AdImpressionUnifiedSchema");
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (wrapper == nullptr || !wrapper->IsLoaded() || analytics == nullptr) {
        return;
    }
    // Dereferenced without a check because IsLoaded has just been tested. Both references point
    // into the wrapper, so it must not be replaced before the facts are filled in.
    const AdInformation& information = *wrapper->GetImpressionData();
    const CoreCompetitorImpressionData& competitor = wrapper->GetCompetitorImpressionData();
    ZRAnalytics::Analytics::AdImpressionFacts facts;
    facts.type = type;
    facts.mediatorName = GetProviderName();
    facts.adUnitId = information.adUnit;
    facts.adUnitName = information.instanceName;
    facts.adUnitFormat = GetAdFormatStandard(information.adUnit);
    facts.location = wrapper->GetAdImpressionLocation();
    facts.bid = wrapper->GetRevenue();
    facts.competitorBestBid = competitor.CompetitorBestBid;
    facts.competitorBestMediatorName = competitor.CompetitorName;
    facts.allCompetitorsAuctionResultJson = ReturnAllCompetitorsAuctionResultJson(*wrapper);
    facts.networkName = information.adNetwork;
    facts.networkPlacementId = information.instanceId;
    facts.adUniqueId = wrapper->GetAdUniqueID();
    facts.loadTime = wrapper->GetLoadDuration();
    facts.abGroup = information.ab;
    facts.segmentName = information.segmentName;
    facts.lifetimeRevenue = information.lifetimeRevenue;
    ZRAnalytics::Analytics::AdImpressionUnifiedSchema event(facts);
    Log("Mediation - SendCustomImpressionData() adImpressionSchema type: AdImpressionUnifiedSchema");
    analytics->AddEvent(&event);
    if (flush) {
        analytics->FlushSession();
    }
}

// An empty result means there is no loaded ad, so callers must test it before use. Revenue is
// copied as it stands and may itself be empty in a record that exists.
std::optional<CoreMediatorImpressionData> AdsProviderMediation::BuildRecord(ImpressionDataWrapper* wrapper,
                                                                            AdFormat format) const
{
    if (wrapper == nullptr || !wrapper->IsLoaded()) {
        return std::nullopt;
    }
    const AdInformation& information = *wrapper->GetImpressionData();
    CoreMediatorImpressionData record;
    record.AdUnitIdentifier = wrapper->GetAdUniqueID();
    record.AdFormat = format;
    record.AdFormatStandard = GetAdFormatStandard(information.adUnit);
    record.AdFormatFromProvider = information.adUnit;
    record.Revenue = information.revenue;
    record.JsonRepresentation = wrapper->GetJsonRepresentation();
    record.MediatorName = GetProviderName();
    record.AdNetworkName = information.adNetwork;
    record.AdNetworkPlacementID = information.instanceId;
    record.AdSegmentName = information.segmentName;
    return record;
}

std::optional<CoreMediatorImpressionData> AdsProviderMediation::GetCoreInterstitialImpressionData()
{
    return BuildRecord(m_pendingInterstitial.get(), AdFormat::INTERSTITIAL);
}

std::optional<CoreMediatorImpressionData> AdsProviderMediation::GetCoreRewardImpressionData()
{
    return BuildRecord(m_pendingRewarded.get(), AdFormat::REWARD);
}

std::optional<CoreMediatorImpressionData> AdsProviderMediation::GetCoreBannerImpressionData()
{
    return BuildRecord(m_pendingBanner.get(), AdFormat::BANNER);
}

// Attaches the rival bids to the current attempt only. They are lost when the wrapper is replaced
// after a show, and data that comes before OnServiceReady has made a wrapper is dropped.
void AdsProviderMediation::SetCompetitorDataInterstitial(const CoreCompetitorImpressionData& data)
{
    if (m_pendingInterstitial) {
        m_pendingInterstitial->SetCompetitorImpressionData(data);
    }
}

void AdsProviderMediation::SetCompetitorDataRewarded(const CoreCompetitorImpressionData& data)
{
    if (m_pendingRewarded) {
        m_pendingRewarded->SetCompetitorImpressionData(data);
    }
}

void AdsProviderMediation::SetCompetitorDataBanner(const CoreCompetitorImpressionData& data)
{
    // A banner's wrapper comes and goes with LoadBannerAd, the banner callbacks and DestroyBanner,
    // so data given while no banner is held is dropped.
    if (m_pendingBanner) {
        m_pendingBanner->SetCompetitorImpressionData(data);
    }
}

// The program's providers, in registration order.
std::vector<std::unique_ptr<AdsProviderBase>> AdsProviderBase::GetAllProjectProviders()
{
    // The caller owns the new providers and still has to call Init on them; building one contacts
    // no service.
    std::vector<std::unique_ptr<AdsProviderBase>> providers;
    providers.push_back(std::make_unique<AdsProviderMediation>());
    return providers;
}

bool AdsProviderBase::DoProvidersNamesMatch(const AdsProviderBase* first, const AdsProviderBase* second)
{
    // With at least one pointer null, comparing the pointers gives the answer: two nulls are equal
    // and match, and one null against a real provider does not.
    if (first == nullptr || second == nullptr) {
        return first == second;
    }
    return first->GetProviderName() == second->GetProviderName();
}

} // namespace ZRAds::Ads
