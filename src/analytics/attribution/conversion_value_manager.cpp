/*
 * Turns one measure of a player, such as ad revenue, impressions, sessions, play time or country,
 * into a small conversion value and reports each rise. The settings choose the measure.
 * SendConversionValue() is the centre: settings updates, paid impressions and application pauses
 * lead to it, and it reads the totals from save data or stats, looks the value up in a table and
 * compares it with the last one saved. Only a higher value is saved, followed by the raw amount to
 * the attribution SDK and an event to analytics. Totals must therefore be updated before it is
 * called.
 */
#include "analytics/attribution/conversion_value_manager.h"

#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/savedata/buckets.h"
#include "core/threading/actions_dispatcher.h"
#include "core/time/time_utils.h"
#include "monetisation/ads/ad_events.h"
#include "platform/attribution.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <fmt/format.h>

namespace ZRAttribution::Attribution {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketAttribution;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::ATTRIBUTION);
}

void SendToSdk(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    // Without an SDK the event is dropped; callers are not told.
    if (Platform::Attribution* sdk = Platform::GetAttribution()) {
        sdk->SendEvent(name, parameters);
    }
}

} // namespace

// The index is the conversion value and the entry is the threshold the metric must exceed, so
// entries must ascend. 64 entries give values 0 to 63. Used for any numeric metric when the
// settings bring no table, not just session time.
const std::array<float, 64>& AppsFlyerConversionValueManager::DEFAULT_SESSION_TIME_CONVERSION_TABLE()
{
    static const std::array<float, 64> s_table{0,   0,   2,    3,    5,    6,    8,    11,   15,   22,   29,   40,  51,
                                               62,  73,  85,   98,   112,  126,  139,  153,  166,  180,  195,  211, 227,
                                               244, 260, 277,  293,  310,  326,  343,  360,  378,  396,  414,  434, 455,
                                               477, 500, 525,  551,  579,  610,  641,  674,  709,  747,  787,  832, 880,
                                               931, 987, 1050, 1121, 1202, 1295, 1402, 1537, 1700, 1914, 2213, 2665};
    return s_table;
}

// The index is the conversion value, so the order is part of the meaning: moving an entry would
// change what a saved or reported value stands for. Index 0 is also the answer for a country that
// is not listed.
const std::array<const char*, 64>& AppsFlyerConversionValueManager::DEFAULT_COUNTRY_CONVERSION_TABLE()
{
    static const std::array<const char*, 64> s_table{
        "OTHER", "US", "GB", "CA", "SA", "RU", "FR", "AU", "JP", "DE", "IT", "MX", "TR", "BR", "IN", "NL",
        "KR",    "SE", "ES", "AE", "KW", "PL", "BE", "DK", "VN", "UA", "TW", "CH", "IE", "IQ", "NO", "IL",
        "RO",    "PH", "NZ", "TH", "CZ", "AT", "MY", "ZA", "CL", "PT", "QA", "CN", "ID", "CO", "PR", "KZ",
        "RS",    "AR", "HK", "IR", "GR", "HU", "BG", "FI", "SG", "OM", "PK", "EG", "LT", "GE", "SK", "AL"};
    return s_table;
}

const char* AppsFlyerConversionValueManager::MethodName(ConversionMethod method)
{
    // Indexed by the enum's number, so the names must keep the enum's order and grow with it.
    static const char* const NAMES[] = {"REVENUE", "IMPRESSION", "SESSION", "SESSION_TIME", "COUNTRY"};
    return NAMES[static_cast<int>(method)];
}

AppsFlyerConversionValueManager::AppsFlyerConversionValueManager()
{
    Log("AppsFlyerConversionValue Initialising");
    // Runs before subscribing, so settings that are already there take effect now and may send a
    // first value from within the constructor.
    UpdateConversionSettings();
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(
        this, &AppsFlyerConversionValueManager::UpdateConversionSettings);
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Subscribe(this,
                                                               &AppsFlyerConversionValueManager::OnRevenuePaidEvent);
}

AppsFlyerConversionValueManager::~AppsFlyerConversionValueManager()
{
    // Both events hold this object's address, so they must let go of it here. The m_alive check
    // covers only work already queued for the main thread.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(
        this, &AppsFlyerConversionValueManager::UpdateConversionSettings);
    ZRAds::Ads::AdEvents::OnMediatorRevenuePaidEvent.Unsubscribe(this,
                                                                 &AppsFlyerConversionValueManager::OnRevenuePaidEvent);
}

void AppsFlyerConversionValueManager::UpdateConversionSettings()
{
    Log("Updating conversion settings");
    const auto settings = ZRCore::GameSettingsAccess::Current();
    // Worked out anew on each update, so settings that lose their AppsFlyer section stop further
    // sends.
    m_appsFlyerSettingsReceived = settings && settings->AppsFlyer;
    // Must come before the send, which picks its metric by the method.
    SetConversionMethod();
    SendConversionValue();
}

// A missing method means country, while a text that matches none of the names leaves the current
// method in force. The flag tested first is what allows the settings to be dereferenced below.
void AppsFlyerConversionValueManager::SetConversionMethod()
{
    if (!m_appsFlyerSettingsReceived) {
        return;
    }
    const auto settings = ZRCore::GameSettingsAccess::Current();
    const std::string text = settings->AppsFlyer->ConversionMethod.value_or("country");
    if (text == "revenue") {
        m_conversionMethod = ConversionMethod::REVENUE;
    } else if (text == "impression") {
        m_conversionMethod = ConversionMethod::IMPRESSION;
    } else if (text == "session") {
        m_conversionMethod = ConversionMethod::SESSION;
    } else if (text == "session_time") {
        m_conversionMethod = ConversionMethod::SESSION_TIME;
    } else if (text == "country") {
        m_conversionMethod = ConversionMethod::COUNTRY;
    }
    Log(std::string("SetConversionMethod() conversionMethod: ") + MethodName(m_conversionMethod));
}

// Finds the highest index whose threshold is strictly below the metric. In the default table 100
// gives 16, since entry 16 is 98 and entry 17 is 112, but exactly 98 gives 15. A metric of 0
// passes no threshold and gives 0, as does an empty configured table; anything above 2665 gives
// 63.
std::int32_t AppsFlyerConversionValueManager::CalculateConversionValue(float metric) const
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    const std::vector<float>* configured = settings && settings->AppsFlyer && settings->AppsFlyer->ConversionTable
                                               ? &*settings->AppsFlyer->ConversionTable
                                               : nullptr;
    const auto lookup = [metric](const auto& table) {
        // Counts down with an unsigned index: the test comes before the decrement, so the loop
        // ends after index 0 without wrapping round.
        for (std::size_t i = table.size(); i-- > 0;) {
            if (table[i] < metric) {
                return static_cast<std::int32_t>(i);
            }
        }
        return std::int32_t{0};
    };
    return configured != nullptr ? lookup(*configured) : lookup(DEFAULT_SESSION_TIME_CONVERSION_TABLE());
}

// An exact, case-sensitive search in which the first match wins: by default `US` gives 1 and `GB`
// gives 2.
std::int32_t AppsFlyerConversionValueManager::CalculateConversionValue(const std::string& country) const
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    if (settings && settings->AppsFlyer && settings->AppsFlyer->ConversionTableWithStrings) {
        const auto& table = *settings->AppsFlyer->ConversionTableWithStrings;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i] == country) {
                return static_cast<std::int32_t>(i);
            }
        }
        // A configured table replaces the default one completely, so a country it lacks gives 0
        // even if the default table knows it.
        return 0;
    }
    const auto& table = DEFAULT_COUNTRY_CONVERSION_TABLE();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (country == table[i]) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

// Safe to call as often as wished, since nothing is sent unless the value rises. It needs received
// settings, save data and an install still inside the attribution window.
void AppsFlyerConversionValueManager::SendConversionValue()
{
    if (!m_appsFlyerSettingsReceived) {
        Log("SendConversionValue() Attribution settings are not received");
        return;
    }
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const ZRCore::Stats::UseStatsManager* stats = ZRAnalytics::AnalyticsContext::s_useStats;
    if (core == nullptr) {
        return;
    }
    const auto settings = ZRCore::GameSettingsAccess::Current();
    const std::int64_t sinceInstall =
        ZRCore::Utils::TimeUtils::GetEpochTimeMills() - (stats != nullptr ? stats->GetInstallTime() : 0);
    // Compared directly with an age in milliseconds, so the configured window must be in
    // milliseconds too. With no stats the age is the whole time since the epoch.
    const std::int64_t window =
        settings && settings->AppsFlyer ? settings->AppsFlyer->AttributionWindow : DEFAULT_ATTRIBUTION_WINDOW;
    if (sinceInstall > window) {
        Log("SendConversionValue() Attribution window is not satisfied");
        return;
    }
    // Stays empty only for the country method, and that is what sends the lookup below to the
    // region instead of a number.
    std::optional<float> metric;
    std::int32_t value = 0;
    switch (m_conversionMethod) {
    case ConversionMethod::REVENUE:
        metric = core->GetFloat(BucketAttribution::TOTAL_REVENUE_KEY, 0);
        break;
    case ConversionMethod::IMPRESSION:
        metric = static_cast<float>(core->GetInt(BucketAttribution::TOTAL_IMPRESSIONS_KEY, 0));
        break;
    case ConversionMethod::SESSION:
        metric = static_cast<float>(stats != nullptr ? stats->GetNumberOfSessions() : 0);
        break;
    case ConversionMethod::SESSION_TIME:
        metric = static_cast<float>(stats != nullptr ? stats->GetAccumulativeSessionTimeSeconds() : 0);
        break;
    case ConversionMethod::COUNTRY:
        break;
    }
    value =
        metric ? CalculateConversionValue(*metric) : CalculateConversionValue(ZRAnalytics::AnalyticsContext::Region());
    Log(std::string("SendConversionValue method: ") + MethodName(m_conversionMethod) + " metricValue: " +
        (metric ? std::to_string(*metric) : std::string("?")) + ", conversionValue: " + std::to_string(value) + ".");
    // The value only ever climbs. The default of -1 lets a first value of 0 through; after that,
    // with 16 saved, 15 or another 16 is ignored. The same key serves each method, so after a
    // change of method the new value must still beat the old one.
    if (value > core->GetInt(BucketAttribution::CURRENT_CV_KEY, -1)) {
        Log("Conversion value changed to: " + std::to_string(value));
        core->SetInt(BucketAttribution::CURRENT_CV_KEY, value);
        SendRawValueSinceLastCVUpdate();
        SendConversionValueUpdatedAnalyticEvent(value, metric);
    }
}

// When the settings forbid sending, it leaves before the running amounts are reset, so they go on
// growing and are sent in full if sending is allowed later.
void AppsFlyerConversionValueManager::SendRawValueSinceLastCVUpdate()
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    if (settings && settings->AppsFlyer && !settings->AppsFlyer->SendConversionData) {
        Log("Will not send data to AppsFlyer, sendDataToAppsFlyer is set to false");
        return;
    }
    // Used below without a null check: SendConversionValue(), the caller, has already returned if
    // there is no save data.
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const ZRCore::Stats::UseStatsManager* stats = ZRAnalytics::AnalyticsContext::s_useStats;
    switch (m_conversionMethod) {
    case ConversionMethod::REVENUE: {
        // The amount since the last send, not the total. With the default table a first 0.01
        // raises the value to 1 and is sent; later revenue gathers here until the total passes 2,
        // then goes out in one event and the counter returns to 0.
        const float revenue = core->GetFloat(BucketAttribution::REVENUE_SINCE_LAST_CV_UPDATE_KEY, 0);
        if (revenue > 0) {
            Log("Sending revenue to AppsFlyer: " + std::to_string(revenue));
            SendRevenueToAppsFlyer(revenue);
            core->SetFloat(BucketAttribution::REVENUE_SINCE_LAST_CV_UPDATE_KEY, 0);
        }
        break;
    }
    case ConversionMethod::IMPRESSION: {
        // Impressions and sessions are sent as totals so far, so unlike revenue there is no
        // counter to reset.
        const int count = core->GetInt(BucketAttribution::TOTAL_IMPRESSIONS_KEY, 0);
        Log("Sending impressions to AppsFlyer: " + std::to_string(count));
        SendToSdk(APPSFLYER_IMPRESSIONS_EVENT, {{APPSFLYER_IMPRESSIONS_PARAM, std::to_string(count)}});
        break;
    }
    case ConversionMethod::SESSION: {
        const int sessions = stats != nullptr ? stats->GetNumberOfSessions() : 0;
        Log("Sending sessions to AppsFlyer: " + std::to_string(sessions));
        SendToSdk(APPSFLYER_SESSIONS_EVENT, {{APPSFLYER_SESSIONS_PARAM, std::to_string(sessions)}});
        break;
    }
    case ConversionMethod::SESSION_TIME: {
        const std::int64_t accumulated = stats != nullptr ? stats->GetAccumulativeSessionTimeSeconds() : 0;
        // Holds the accumulated time as it stood at the last send, not a difference. With 300
        // saved and 420 now, 120 seconds are multiplied by the coefficient and sent as revenue,
        // and 420 is saved for next time.
        const std::int64_t last = core->GetLong(BucketAttribution::SESSION_TIME_SINCE_LAST_CV_UPDATE_KEY, 0);
        const float revenue = static_cast<float>(accumulated - last) * SESSION_TIME_TO_REVENUE_COEFFICIENT;
        Log("Sending session time to AppsFlyer, timeSinceLastUpdate: " + std::to_string(accumulated - last) +
            " revenue: " + std::to_string(revenue));
        SendRevenueToAppsFlyer(revenue);
        core->SetLong(BucketAttribution::SESSION_TIME_SINCE_LAST_CV_UPDATE_KEY, accumulated);
        break;
    }
    case ConversionMethod::COUNTRY:
        Log("Country conversion values will not be send to AppsFlyer by default, country: " +
            ZRAnalytics::AnalyticsContext::Region());
        break;
    }
}

void AppsFlyerConversionValueManager::SendRevenueToAppsFlyer(float revenue)
{
    // Eight decimals, because the revenue of a single impression can be tiny: 0.00000123 would
    // shrink to 0.000001 with the six of std::to_string.
    SendToSdk(APPSFLYER_REVENUE_EVENT, {{APPSFLYER_REVENUE_PARAM, fmt::format("{:.8f}", revenue)}});
}

void AppsFlyerConversionValueManager::SendConversionValueUpdatedAnalyticEvent(std::int32_t conversionValue,
                                                                              std::optional<float> metric)
{
    ZRAnalytics::Analytics::AppsFlyerConversionSchema event("conversion_value");
    event.SetDescription(MethodName(m_conversionMethod));
    event.SetValue(conversionValue);
    // Empty for the country method, which has no numeric metric.
    event.SetCummulativeValue(metric);
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        analytics->AddEvent(&event);
    }
}

void AppsFlyerConversionValueManager::OnAdImpressionPaidEvent(const PaidImpression* impression)
{
    if (impression == nullptr) {
        return;
    }
    // Save data is changed on the main thread only.
    std::weak_ptr<bool> alive = m_alive;
    // Takes a copy, since the caller's impression may be gone by the time the main thread runs
    // this. The weak pointer is tested at that moment, because this manager may be gone as well.
    auto handle = [this, alive, copy = *impression] {
        if (alive.lock()) {
            HandleImpression(copy);
        }
    };
    if (ZRCore::Utils::ActionsDispatcher* dispatcher = ZRCore::Utils::ActionsDispatcher::Instance()) {
        dispatcher->RunOnMainThread(std::move(handle));
    } else {
        // With no dispatcher the work is done at once on the calling thread.
        handle();
    }
}

void AppsFlyerConversionValueManager::HandleImpression(const PaidImpression& impression)
{
    const bool banner = impression.format == PaidAdFormat::Banner;
    Log("OnImpressionPaid() ad revenue received: " +
        (impression.revenue ? std::to_string(*impression.revenue) : std::string()) +
        ", banner: " + (banner ? "True" : "False"));
    // A missing revenue counts as 0. Banners add to the revenue but not to the impression count.
    // Both totals are kept whatever the method, so a later change of method starts from the full
    // history, yet at most one of the two calls leads to a send.
    AddRevenue(static_cast<float>(impression.revenue.value_or(0)));
    if (!banner) {
        AddImpression();
    }
}

void AppsFlyerConversionValueManager::AddRevenue(float revenue)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        return;
    }
    // The total picks the conversion value and the second counter is the amount still to be sent.
    // Both must be saved before SendConversionValue(), or this impression would be left out of its
    // own update.
    core->SetFloat(BucketAttribution::TOTAL_REVENUE_KEY,
                   core->GetFloat(BucketAttribution::TOTAL_REVENUE_KEY, 0) + revenue);
    core->SetFloat(BucketAttribution::REVENUE_SINCE_LAST_CV_UPDATE_KEY,
                   core->GetFloat(BucketAttribution::REVENUE_SINCE_LAST_CV_UPDATE_KEY, 0) + revenue);
    if (m_conversionMethod == ConversionMethod::REVENUE) {
        SendConversionValue();
    }
}

void AppsFlyerConversionValueManager::AddImpression()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        return;
    }
    core->SetInt(BucketAttribution::TOTAL_IMPRESSIONS_KEY,
                 core->GetInt(BucketAttribution::TOTAL_IMPRESSIONS_KEY, 0) + 1);
    if (m_conversionMethod == ConversionMethod::IMPRESSION) {
        SendConversionValue();
    }
}

void AppsFlyerConversionValueManager::DoOnApplicationPause(bool paused)
{
    Log(std::string("DoOnApplicationPause() paused: ") + (paused ? "True" : "False"));
    // Session time is checked on pause and on resume, the session count only on resume. Revenue
    // and impressions are sent as they come in, and country only when settings are applied, so
    // those methods do nothing here.
    if (m_conversionMethod == ConversionMethod::SESSION_TIME ||
        (m_conversionMethod == ConversionMethod::SESSION && !paused)) {
        SendConversionValue();
    }
}

} // namespace ZRAttribution::Attribution
