/*
 * Sends game, purchase and advert happenings to the attribution SDK as named events, as far as the
 * game settings allow. Most paths end in SendAppsFlyerEvent, which checks the settings entry and
 * keeps numbered events from being sent twice. Two tasks run beside the subscriptions: one counts
 * gameplay seconds, the other sets that count back when the player is idle. Paid impressions are
 * moved to the main thread, added up towards revenue steps and, if switched on, reported in full.
 */
#include "analytics/attribution/apps_flyer_events_manager.h"

#include "analytics/attribution/attribution_manager.h"
#include "analytics/events/analytics_context.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/threading/actions_dispatcher.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/impression_data.h"
#include "platform/attribution.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ZRAttribution::Attribution {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRCore::Utils::JsonSerializer;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::ATTRIBUTION);
}

// Null means no settings, no AppsFlyer section or no entry of that name. The result points into
// the settings, so the caller must hold on to them while it uses the entry. With duplicate names
// the first one counts.
const ZRGameSettings::AppsFlyerCustomEvents* FindEntry(const ZRGameSettings::GameSettings* settings,
                                                       const std::string& name)
{
    if (settings == nullptr || !settings->AppsFlyer) {
        return nullptr;
    }
    for (const auto& entry : settings->AppsFlyer->CustomEvents) {
        if (entry.EventName && *entry.EventName == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Puts the number in place of three characters where the placeholder first stands. A name without
// the placeholder comes back unchanged.
std::string Formed(const std::string& name, std::int32_t value)
{
    std::string text = name;
    const std::size_t at = text.find(AppsFlyerEventsManager::PLACEHOLDER);
    return at == std::string::npos ? text : text.replace(at, 3, std::to_string(value));
}

// A table that cannot be encoded becomes an empty JSON object, so the parameter is still valid
// JSON.
std::string Encode(const Table& table)
{
    return JsonSerializer::JsonEncode(Value(table)).value_or("{}");
}

} // namespace

// An impression without a format leaves the format unset, which later counts as not full screen
// and is reported as an empty ad unit.
PaidImpression ToPaidImpression(const ZRAds::Ads::CoreMediatorImpressionData& impression)
{
    PaidImpression paid;
    paid.revenue = impression.Revenue;
    if (impression.AdFormat) {
        switch (*impression.AdFormat) {
        case ZRAds::Ads::AdFormat::INTERSTITIAL:
            paid.format = PaidAdFormat::Interstitial;
            break;
        case ZRAds::Ads::AdFormat::REWARD:
            paid.format = PaidAdFormat::Rewarded;
            break;
        case ZRAds::Ads::AdFormat::BANNER:
            paid.format = PaidAdFormat::Banner;
            break;
        case ZRAds::Ads::AdFormat::NATIVE:
            paid.format = PaidAdFormat::Native;
            break;
        case ZRAds::Ads::AdFormat::MREC:
            paid.format = PaidAdFormat::Other;
            break;
        }
    }
    paid.mediatorName = impression.MediatorName;
    paid.networkName = impression.AdNetworkName;
    paid.placement = impression.AdNetworkPlacementID;
    paid.segment = impression.AdSegmentName;
    return paid;
}

// Every subscription here needs its counterpart in the destructor. The revenue switch is read once
// directly, since the settings event only tells of later changes.
AppsFlyerEventsManager::AppsFlyerEventsManager()
{
    Log("AppsFlyerEventsManager initialised");
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Subscribe(this, &AppsFlyerEventsManager::OnLevelCompleted);
    ReadRevenueSwitch();
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, &AppsFlyerEventsManager::ReadRevenueSwitch);
    using Provider = ZRAds::Ads::AdsProviderBase;
    Provider::OnInterstitialAdShowSucceededEvent.Subscribe(this, &AppsFlyerEventsManager::OnInterstitialShown);
    Provider::OnInterstitialAdClickedEvent.Subscribe(this, &AppsFlyerEventsManager::OnInterstitialClicked);
    Provider::OnRewardedVideoAdStartedEvent.Subscribe(this, &AppsFlyerEventsManager::OnRewardedShown);
    Provider::OnRewardedVideoAdClickedEvent.Subscribe(this, &AppsFlyerEventsManager::OnRewardedClicked);
    ZRAds::Ads::AdEvents::AdStartedShow.Subscribe(this, &AppsFlyerEventsManager::OnAdStarted);
    ZRAds::Ads::AdEvents::OnFullscreenAdFinishedEvent.Subscribe(this, &AppsFlyerEventsManager::OnAdFinished);
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Subscribe(this, &AppsFlyerEventsManager::OnRevenuePaidEvent);
    // Both tasks get a weak token beside the bare pointer, and test it before they touch the
    // manager after a wait.
    m_gameplayTask = Engine::Tasks::Start(GameplayTime(this, m_alive));
    m_idleTask = Engine::Tasks::Start(IdleReset(this, m_alive));
    m_deviceCategory = {
        {"os_version", "linux"}, {"device_model", "desktop"}, {"app_name", "Quillo"}, {"sdk_version", "9.1.1"}};
}

// The events are static and outlive this object, so a subscription left behind would call into
// freed memory.
AppsFlyerEventsManager::~AppsFlyerEventsManager()
{
    m_gameplayTask.Stop();
    m_idleTask.Stop();
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Unsubscribe(this, &AppsFlyerEventsManager::OnLevelCompleted);
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this,
                                                                        &AppsFlyerEventsManager::ReadRevenueSwitch);
    using Provider = ZRAds::Ads::AdsProviderBase;
    Provider::OnInterstitialAdShowSucceededEvent.Unsubscribe(this, &AppsFlyerEventsManager::OnInterstitialShown);
    Provider::OnInterstitialAdClickedEvent.Unsubscribe(this, &AppsFlyerEventsManager::OnInterstitialClicked);
    Provider::OnRewardedVideoAdStartedEvent.Unsubscribe(this, &AppsFlyerEventsManager::OnRewardedShown);
    Provider::OnRewardedVideoAdClickedEvent.Unsubscribe(this, &AppsFlyerEventsManager::OnRewardedClicked);
    ZRAds::Ads::AdEvents::AdStartedShow.Unsubscribe(this, &AppsFlyerEventsManager::OnAdStarted);
    ZRAds::Ads::AdEvents::OnFullscreenAdFinishedEvent.Unsubscribe(this, &AppsFlyerEventsManager::OnAdFinished);
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Unsubscribe(this, &AppsFlyerEventsManager::OnRevenuePaidEvent);
}

// Missing settings or a missing AppsFlyer section turn revenue reports off. It runs again on each
// settings update, so the switch can change during play.
void AppsFlyerEventsManager::ReadRevenueSwitch()
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    m_shouldLogAdRevenue = settings && settings->AppsFlyer && settings->AppsFlyer->SendRevenueData;
    Log(std::string("AppsFlyerEventsManager - sendRevenueData: ") + (m_shouldLogAdRevenue ? "True" : "False"));
}

// An event goes out only if the settings list it and enable it. The value matters only for names
// with the placeholder. True means that the event passed these checks, even where the platform has
// no attribution SDK.
bool AppsFlyerEventsManager::SendAppsFlyerEvent(const std::string& eventName, const Parameters& parameters,
                                                std::int32_t value)
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    const ZRGameSettings::AppsFlyerCustomEvents* entry = FindEntry(settings.get(), eventName);
    if (entry == nullptr || !entry->Enabled) {
        Log("AppsFlyerEventsManager event is turned off and will not be sent: " + eventName);
        return false;
    }
    std::string name = eventName;
    if (eventName.find(PLACEHOLDER) != std::string::npos) {
        name = Formed(eventName, value);
        const bool listed = entry->EventValues && std::find(entry->EventValues->begin(), entry->EventValues->end(),
                                                            value) != entry->EventValues->end();
        // A numbered event is sent for listed values only, and once per finished name. With 5 and
        // 10 listed, a value of 7 is refused, the first 5 is sent and a second 5 is refused. An
        // entry without values refuses every number.
        if (!listed || std::find(m_completedEvents.begin(), m_completedEvents.end(), name) != m_completedEvents.end()) {
            return false;
        }
        // Noted before the event is raised below, so a listener that asks for the same event again
        // is refused.
        m_completedEvents.push_back(name);
    }
    Log("AppsFlyerEventsManager - Sending event: " + name);
    if (Platform::Attribution* sdk = Platform::GetAttribution()) {
        sdk->SendEvent(name, parameters);
    }
    // Raised with the finished name, number included, and also when there is no SDK.
    AppsFlyerEvents::AppsFlyerRegisteredEvent.Raise(name, parameters);
    return true;
}

// A restored purchase brings in no new money and sends nothing. The price is written with five
// decimals, so 1.99 becomes "1.99000"; the content type is left out when the category is empty.
void AppsFlyerEventsManager::SendPurchaseEvent(const std::string& productId, float price, bool isRestored,
                                               std::int32_t quantity, const std::string& productCategory,
                                               const std::string& currencyCode)
{
    if (isRestored) {
        return;
    }
    Parameters parameters{{"af_content_id", productId},
                          {"af_revenue", fmt::format("{:.5f}", price)},
                          {"af_currency", currencyCode},
                          {"af_quantity", std::to_string(quantity)}};
    if (!productCategory.empty()) {
        parameters["af_content_type"] = productCategory;
    }
    SendAppsFlyerEvent("af_purchase", parameters, 0);
}

// Takes a level counted from zero. Level 4 is sent as "4" in the general event, while the numbered
// event gets 5 and goes out only if the settings list 5.
void AppsFlyerEventsManager::SendLevelAchievedEvent(std::int32_t level, std::optional<float> score)
{
    Parameters parameters{{"af_level", std::to_string(level)}};
    if (score) {
        parameters["af_score"] = fmt::format("{:.8f}", *score);
    }
    SendAppsFlyerEvent("af_level_achieved", parameters, 0);
    SendAppsFlyerEvent(X_LEVEL_ACHIEVED, {}, level + 1);
}

void AppsFlyerEventsManager::OnLevelCompleted()
{
    // The progress service has already moved on to the next level when it announces a completed one.
    ZRGameCore::GameCoreAccess* gameCore = ZRCore::Umbrella::GameCore();
    const int level = gameCore != nullptr ? gameCore->ProgressManager().GetCurrentLevel() : 0;
    SendLevelAchievedEvent(level - 1, std::nullopt);
}

void AppsFlyerEventsManager::OnInterstitialShown()
{
    SendAppsFlyerEvent(APPSFLYER_AD_VIEW_EVENT,
                       {{APPSFLYER_AD_TYPE_PARAM, INTERSTITIAL_TYPE_NAME}, {"af_currency", "USD"}}, 0);
}

void AppsFlyerEventsManager::OnRewardedShown(const ZRAds::Ads::CoreAdImpressionData& /*impression*/)
{
    SendAppsFlyerEvent(APPSFLYER_AD_VIEW_EVENT, {{APPSFLYER_AD_TYPE_PARAM, REWARD_TYPE_NAME}, {"af_currency", "USD"}},
                       0);
}

void AppsFlyerEventsManager::OnInterstitialClicked(const std::string& /*location*/)
{
    SendAppsFlyerEvent(APPSFLYER_AD_CLICK_EVENT, {{APPSFLYER_AD_TYPE_PARAM, INTERSTITIAL_TYPE_NAME}}, 0);
}

void AppsFlyerEventsManager::OnRewardedClicked(const std::string& /*location*/)
{
    SendAppsFlyerEvent(APPSFLYER_AD_CLICK_EVENT, {{APPSFLYER_AD_TYPE_PARAM, REWARD_TYPE_NAME}}, 0);
}

// Whatever the type of advert, its end lets the gameplay count and the idle clock run on.
void AppsFlyerEventsManager::OnAdFinished(ZRAds::AdType /*type*/)
{
    m_adShowing = false;
}

// A second under an advert is skipped, not reset. At each full minute the event gets the number of
// minutes, so the second full minute gives 2. After a reset the count passes the same minutes
// again, but those already sent are refused by their finished names.
void AppsFlyerEventsManager::CountGameplaySecond()
{
    if (m_adShowing) {
        return;
    }
    ++m_gameplayTime;
    if (m_gameplayTime % MINUTE_LENGTH_SECONDS == 0) {
        SendAppsFlyerEvent(X_MINS_GAMEPLAY, {}, m_gameplayTime / MINUTE_LENGTH_SECONDS);
    }
}

// Waits in real seconds, so the game's time scale does not stretch or stop the count. The token is
// tested again after the wait because the manager may have been destroyed meanwhile.
Engine::Task AppsFlyerEventsManager::GameplayTime(AppsFlyerEventsManager* manager, std::weak_ptr<bool> alive)
{
    while (alive.lock()) {
        co_await Engine::WaitRealSeconds(1);
        if (alive.lock()) {
            manager->CountGameplaySecond();
        }
    }
}

// The threshold is read once, when the task starts, so a later settings update does not change it.
// A value below 1 turns the idle reset off altogether.
Engine::Task AppsFlyerEventsManager::IdleReset(AppsFlyerEventsManager* manager, std::weak_ptr<bool> alive)
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    const int threshold =
        settings && settings->AppsFlyer ? settings->AppsFlyer->IdleThresholdSeconds : DEFAULT_IDLE_THRESHOLD;
    if (threshold < 1) {
        co_return;
    }
    double idle = 0;
    while (alive.lock()) {
        co_await Engine::NextFrame();
        // While an advert shows, the idle time is kept as it is. If the manager is gone, continue
        // leads back to the loop's test, which ends the task.
        if (!alive.lock() || manager->m_adShowing) {
            continue;
        }
        idle += Engine::Time::GetUnscaledDeltaTime();
        // A held button counts as activity as well as a fresh press. The test follows the
        // addition, so a frame with input leaves the idle time at exactly 0.
        if (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetMouseButton(0)) {
            idle = 0;
        }
        // With a threshold of 30, thirty seconds without a press set the gameplay count back to 0.
        // The idle time starts afresh too, otherwise the reset would repeat on every following
        // frame.
        if (idle >= threshold) {
            Log("Idle observed - Resetting non idle gameplay timer");
            idle = 0;
            manager->m_gameplayTime = 0;
        }
    }
}

// A pause while an advert shows keeps the gameplay count, since a full-screen advert can itself
// pause the app. Coming back from a pause changes nothing.
void AppsFlyerEventsManager::DoOnApplicationPause(bool pause)
{
    if (pause && !m_adShowing) {
        Log("Pause observed - Resetting non idle gameplay timer");
        m_gameplayTime = 0;
    }
}

void AppsFlyerEventsManager::OnMediatorRevenuePaid(const PaidImpression& impression)
{
    // Counters and the SDK are touched on the main thread only.
    std::weak_ptr<bool> alive = m_alive;
    // The impression is captured by copy because the caller's reference may be gone when the
    // dispatcher runs this. The token keeps a late call from touching a destroyed manager.
    auto handle = [this, alive, impression] {
        if (alive.lock()) {
            HandlePaidImpression(impression);
        }
    };
    if (ZRCore::Utils::ActionsDispatcher* dispatcher = ZRCore::Utils::ActionsDispatcher::Instance()) {
        dispatcher->RunOnMainThread(std::move(handle));
    } else {
        handle();
    }
}

// Adds up revenue for the step events first and reports the single impression second. In-house
// adverts take part in neither; an impression without a mediator name is logged as an error and
// handled all the same.
void AppsFlyerEventsManager::HandlePaidImpression(const PaidImpression& impression)
{
    if (impression.mediatorName.empty()) {
        Debugger::Error("AppsFlyerEventsManager - an impression without a mediator name");
    }
    if (impression.mediatorName == IN_HOUSE_MEDIATOR) {
        return;
    }
    // Banners, native adverts and impressions of unknown format do not add to the total, but are
    // still reported further down.
    const bool fullScreen =
        impression.format == PaidAdFormat::Interstitial || impression.format == PaidAdFormat::Rewarded;
    if (fullScreen) {
        m_totalRevenue += impression.revenue.value_or(0);
        Log("AppsFlyerEventsManager - totalRevenue: " + std::to_string(m_totalRevenue));
        // The total is rounded to whole cents before it is divided into steps: 0.127 is 12.7 cents
        // and becomes 13.
        const float cents = static_cast<float>(m_totalRevenue) * 100.0f;
        const int roundedCents = static_cast<int>(std::nearbyint(cents));
        const auto settings = ZRCore::GameSettingsAccess::Current();
        const ZRGameSettings::AppsFlyerCustomEvents* entry = FindEntry(settings.get(), X_C_ADS);
        if (entry != nullptr && entry->EventValues) {
            for (const std::int32_t step : *entry->EventValues) {
                // The number of times the step fits into the total so far: 13 cents with a step of
                // 5 make 2, and the third event falls due at 15. A step of 0 is never due, which
                // also avoids a division by zero.
                const int due = step == 0 ? 0 : roundedCents / step;
                int& fired = m_monetaryEventsFired[step];
                // One large payment can cross a step several times, and each crossing sends its
                // own event. The count goes up even if the event is switched off, so crossings
                // from that time are not made up later.
                while (fired < due) {
                    SendAppsFlyerEvent(X_C_ADS, {}, step);
                    // Forgets the finished name, as the once-per-name rule in SendAppsFlyerEvent
                    // would otherwise refuse the same step the next time it is crossed.
                    std::erase(m_completedEvents, Formed(X_C_ADS, step));
                    ++fired;
                }
            }
        }
    }
    // The switch governs only the report of single impressions; the revenue steps above have been
    // handled by now.
    if (!m_shouldLogAdRevenue) {
        return;
    }
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // Without the core section the install and player identifiers are empty strings, and the
    // report still goes out.
    const Table customer{{"app_install_id", core != nullptr ? core->GetInstallID() : std::string()},
                         {"game_player_id", core != nullptr ? core->GetPlayerID() : std::string()},
                         {"vendorID", ZRAnalytics::AnalyticsContext::VendorId()}};
    Table device;
    for (const auto& [key, value] : m_deviceCategory) {
        device.Set(key, value);
    }
    // The ad layer's format names in lower case, in the order of PaidAdFormat (its Other is the MREC).
    static const char* const FORMATS[] = {"interstitial", "reward", "banner", "native", "mrec"};
    // The two tables go in as JSON text because the parameters hold plain strings. The format's
    // number is the index into FORMATS, so a new PaidAdFormat value needs its name added there at
    // the same position.
    const Parameters parameters{{"customer_user_id", Encode(customer)},
                                {"ad_unit", impression.format ? FORMATS[static_cast<int>(*impression.format)] : ""},
                                {"placement", impression.placement},
                                {"segment", impression.segment},
                                {"device_category", Encode(device)}};
    // A missing revenue is reported as 0. The log line after this is written whether or not there
    // is an SDK.
    if (Platform::Attribution* sdk = Platform::GetAttribution()) {
        sdk->LogAdRevenue(impression.networkName, impression.mediatorName, "USD", impression.revenue.value_or(0),
                          parameters);
    }
    Log("Logging AppsFlyer ad impression: " + impression.networkName + " / " + impression.mediatorName + " / " +
        std::to_string(impression.revenue.value_or(0)));
}

} // namespace ZRAttribution::Attribution
