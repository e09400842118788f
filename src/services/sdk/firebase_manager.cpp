/*
 * Feeds the platform's crash reporter with log lines, custom keys, a player id and ad revenue
 * events once a dependency check has passed. The constructor subscribes to ad and level events and
 * starts the check; the answer is moved to the main thread, where OnDependencies opens reporting
 * and hooks up the log sink, the timer and the revenue event. Ad, pause and level handlers update
 * state and rewrite the keys through RefreshKeys. The static s_isInitialised flag gates keys, log
 * lines and exceptions, while m_alive tells the pending answer and the timer that the manager has
 * gone.
 */
#include "services/sdk/firebase_manager.h"

#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "core/events/core_events.h"
#include "core/facade/ads_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json.h"
#include "core/logging/debugger.h"
#include "core/singletons/coroutine_helper.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/impression_data.h"
#include "platform/crash_reporter.h"
#include "platform/services.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"

#include <fmt/format.h>

namespace ZRCore::Firebase {

using Debugging::Debugger;

namespace {

Platform::CrashReporter* Reporter()
{
    return Platform::GetServices().crashReporter;
}

} // namespace

// The ad and level events are subscribed here and not in OnDependencies, so an ad that starts
// during the check is still remembered in m_currentAdType and written by the first RefreshKeys.
FirebaseManager::FirebaseManager()
{
    using Provider = ZRAds::Ads::AdsProviderBase;
    Provider::OnInterstitialAdStartedEvent.Subscribe(this, &FirebaseManager::HandleInterstitialStarted);
    Provider::OnRewardedVideoAdStartedEvent.Subscribe(this, &FirebaseManager::HandleRewardedStarted);
    Provider::OnInterstitialAdFinishedEvent.Subscribe(this, &FirebaseManager::HandleInterstitialFinished);
    Provider::OnRewardedVideoAdRewardedEvent.Subscribe(this, &FirebaseManager::HandleRewarded);
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Subscribe(this, &FirebaseManager::HandleLevelCompleted);
    Start();
}

FirebaseManager::~FirebaseManager()
{
    using Provider = ZRAds::Ads::AdsProviderBase;
    Provider::OnInterstitialAdStartedEvent.Unsubscribe(this, &FirebaseManager::HandleInterstitialStarted);
    Provider::OnRewardedVideoAdStartedEvent.Unsubscribe(this, &FirebaseManager::HandleRewardedStarted);
    Provider::OnInterstitialAdFinishedEvent.Unsubscribe(this, &FirebaseManager::HandleInterstitialFinished);
    Provider::OnRewardedVideoAdRewardedEvent.Unsubscribe(this, &FirebaseManager::HandleRewarded);
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Unsubscribe(this, &FirebaseManager::HandleLevelCompleted);
    // This event and the revenue event below are subscribed in OnDependencies, so a manager
    // destroyed before the check succeeds has subscribed to neither.
    Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &FirebaseManager::HandlePlayerUpdated);
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Unsubscribe(&FirebaseManager::LogRevenueImpression);
}

void FirebaseManager::Start()
{
    Platform::CrashReporter* reporter = Reporter();
    if (m_initialisationStarted || reporter == nullptr) {
        return;
    }
    // Set only when a reporter exists and not cleared again, so one manager asks for the check at
    // most once.
    m_initialisationStarted = true;
    // The callbacks below hold a raw this; the weak token expires with the manager without keeping
    // it alive.
    std::weak_ptr<bool> alive = m_alive;
    reporter->CheckDependencies([this, alive](Platform::CrashReporter::Status status) {
        // The answer may come from any thread; the services are read on the main one.
        Engine::MainThread::Post([this, alive, status] {
            // Tested in the posted task and not in the reporter's callback, because the manager
            // can be destroyed between the posting and the run.
            if (!alive.expired()) {
                OnDependencies(status == Platform::CrashReporter::Status::Available);
            }
        });
    });
}

void FirebaseManager::OnDependencies(bool available)
{
    if (!available) {
        Debugger::Error("Could not resolve all Firebase dependencies: Unavailable");
        return;
    }
    // The flag is shared by all managers, so a second one stops here and adds no further timer or
    // revenue subscription, which would report each paid impression twice.
    if (s_isInitialised) {
        return;
    }
    Platform::CrashReporter* reporter = Reporter();
    reporter->SetCollectionEnabled(true);
    CoreAccess* core = Umbrella::Core();
    // A player who is already known gives the id at once; otherwise HandlePlayerUpdated sends it
    // when one appears.
    if (core != nullptr && core->HasPlayer()) {
        reporter->SetUserId(core->GetPlayerID());
    } else {
        Events::CoreEvents::PlayerUpdated.Subscribe(this, &FirebaseManager::HandlePlayerUpdated);
    }
    // Must come before the sink and RefreshKeys below: both check this flag, and the first set of
    // keys would be dropped if it were still false.
    s_isInitialised = true;
    // Every log line from here on goes to the reporter's log.
    Debugger::SetSink([](std::string_view line) { LogMessage(line); });
    RefreshKeys();
    if (Utils::CoroutineHelper* host = Utils::CoroutineHelper::Instance()) {
        host->Run(KeepTime(m_alive));
    }
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Subscribe(&FirebaseManager::LogRevenueImpression);
}

// Rewrites the uptime key about once per real second, so a report carries a recent value even when
// no event calls RefreshKeys. It is static and holds only the weak token, so it touches no member
// and ends at the first wake-up after the manager is destroyed.
Engine::Task FirebaseManager::KeepTime(std::weak_ptr<bool> alive)
{
    while (!alive.expired()) {
        if (Platform::CrashReporter* reporter = Reporter()) {
            reporter->SetCustomKey(TIME_SINCE_STARTUP, fmt::format("{:.1f}", Engine::Time::GetRealtimeSinceStartup()));
        }
        co_await Engine::WaitRealSeconds(1);
    }
}

// Stays subscribed through updates that come without a player, then sends the id once and
// unsubscribes itself.
void FirebaseManager::HandlePlayerUpdated()
{
    CoreAccess* core = Umbrella::Core();
    if (core != nullptr && core->HasPlayer() && Reporter() != nullptr) {
        Reporter()->SetUserId(core->GetPlayerID());
        Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &FirebaseManager::HandlePlayerUpdated);
    }
}

// Static, so the log sink installed in OnDependencies needs no manager instance.
void FirebaseManager::LogMessage(std::string_view message)
{
    if (s_isInitialised && Reporter() != nullptr) {
        Reporter()->Log(message);
    }
}

void FirebaseManager::LogException(std::string_view what)
{
    if (s_isInitialised && Reporter() != nullptr) {
        Reporter()->RecordException(what);
    }
}

// The status is stored even while reporting is closed; RefreshKeys then returns early, and the
// value goes out with the next refresh after initialisation.
void FirebaseManager::SetAdStatus(const std::string& adStatus)
{
    m_currentAdType = adStatus;
    RefreshKeys();
}

void FirebaseManager::DoOnApplicationPause(bool paused)
{
    m_isApplicationPaused = paused;
    RefreshKeys();
}

// Writes the whole set of keys from current state instead of only the one that changed, so values
// without a handler here, such as the session ids and the stage, are brought up to date by any ad,
// pause or level event.
void FirebaseManager::RefreshKeys()
{
    Platform::CrashReporter* reporter = Reporter();
    if (!s_isInitialised || reporter == nullptr) {
        return;
    }
    reporter->SetCustomKey(TIME_SINCE_STARTUP, fmt::format("{:.1f}", Engine::Time::GetRealtimeSinceStartup()));
    reporter->SetCustomKey(CURRENT_AD_TYPE, m_currentAdType);
    reporter->SetCustomKey(APP_IN_BACKGROUND, m_isApplicationPaused ? "True" : "False");
    reporter->SetCustomKey(DEVICE_ID, ZRAnalytics::AnalyticsContext::VendorId());
    reporter->SetCustomKey(APP_SESSION_ID, ZRAnalytics::Analytics::AnalyticsManager::GetEngineSessionID());
    reporter->SetCustomKey(GAME_SESSION_ID, ZRAnalytics::Analytics::AnalyticsManager::GetGameSessionID());
    if (ZRGameCore::GameCoreAccess* gameCore = Umbrella::GameCore()) {
        reporter->SetCustomKey(LEVEL, std::to_string(gameCore->ProgressManager().GetCurrentLevel()));
        reporter->SetCustomKey(STAGE, std::to_string(gameCore->ProgressManager().GetCurrentStage()));
    }
    if (AdsAccess* ads = Umbrella::Ads()) {
        const auto waterfalls = ads->GetProvidersWaterfallStatus();
        // With no waterfall data the key is not written, so an earlier value is not overwritten.
        // Otherwise the value is a JSON object of objects, provider first and then that provider's
        // own entries; a failed encoding gives an empty string.
        if (waterfalls && !waterfalls->empty()) {
            Json::Table table;
            for (const auto& [provider, status] : *waterfalls) {
                Json::Table entries;
                for (const auto& [key, value] : status) {
                    entries.Set(key, value);
                }
                table.Set(provider, std::move(entries));
            }
            reporter->SetCustomKey(WATERFALL_STATUS, JSON::JsonEncode(table).value_or(""));
        }
    }
}

void FirebaseManager::HandleInterstitialStarted(const ZRAds::Ads::CoreAdImpressionData&)
{
    SetAdStatus("Interstitial");
    LogMessage("Interstitial Ad started.");
}

void FirebaseManager::HandleRewardedStarted(const ZRAds::Ads::CoreAdImpressionData&)
{
    SetAdStatus("Reward");
    LogMessage("Rewarded video ad started.");
}

void FirebaseManager::HandleInterstitialFinished(const std::string& adUnit)
{
    SetAdStatus("None");
    LogMessage("Interstitial ad finished for Ad unit " + adUnit);
}

void FirebaseManager::HandleRewarded()
{
    SetAdStatus("None");
    LogMessage("Rewarded video ad finished");
}

void FirebaseManager::HandleLevelCompleted()
{
    RefreshKeys();
    // The progress manager has moved on to the next level by now.
    ZRGameCore::GameCoreAccess* gameCore = Umbrella::GameCore();
    // With the current level already at 8, for example, the line logged is "User completed level
    // 7".
    const int level = gameCore != nullptr ? gameCore->ProgressManager().GetCurrentLevel() : 0;
    LogMessage("User completed level " + std::to_string(level - 1));
}

void FirebaseManager::LogRevenueImpression(const ZRAds::Ads::CoreMediatorImpressionData& impression)
{
    Debugger::Log(fmt::format("Logging Firebase ad impression: {}", impression.Revenue.value_or(0.0)),
                  Debugging::SharedSystems::Systems::ATTRIBUTION);
    Platform::CrashReporter* reporter = Reporter();
    // Tests whether a revenue is present, not its size: a revenue of 0 is still sent as an event,
    // while a missing one appears as 0 in the log line above and goes no further.
    if (!impression.Revenue || reporter == nullptr) {
        return;
    }
    reporter->LogEvent("ad_impression", {{"ad_platform", impression.MediatorName},
                                         {"ad_source", impression.AdNetworkName},
                                         {"ad_unit_name", impression.AdUnitIdentifier},
                                         {"ad_format", impression.AdFormatStandard},
                                         {"value", fmt::format("{}", *impression.Revenue)},
                                         {"currency", "USD"}});
}

} // namespace ZRCore::Firebase
