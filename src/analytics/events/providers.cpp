#include "analytics/events/providers.h"

#include "analytics/events/analytic_parameter_types.h"
#include "analytics/events/analytics_context.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/savedata/buckets.h"
#include "core/time/ntp_server_time_manager.h"
#include "core/time/time_utils.h"
#include "engine/net/network.h"
#include "platform/configuration.h"
#include "platform/crash_reporter.h"
#include "platform/services.h"
#include "services/corerequests/core_request.h"
#include "settings/game_settings.h"

#include <cmath>
#include <exception>

namespace ZRAnalytics::Analytics {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRCore::SaveData::BucketAnalyticsProviderLocalStorage;
using ZRCore::SaveData::SubKey;
using ZRCore::Utils::JsonSerializer;
using ZRCore::Utils::TimeUtils;

namespace {

const std::string CREATED{AnalyticParameterTypes::EventInfoCreated::TEXT};
const std::string CREATED_NTP{AnalyticParameterTypes::EventInfoCreatedNTP::TEXT};
const std::string PLAYER_ID{AnalyticParameterTypes::GamePlayerID::TEXT};

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::ANALYTICS_V2);
}

std::string Encode(const Table& table)
{
    return JsonSerializer::JsonEncode(Value(WithoutNonFinite(table))).value_or("{}");
}

std::string CurrentPlayerId()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr ? core->GetPlayerID() : std::string();
}

} // namespace

Table WithoutNonFinite(const Table& table)
{
    Table clean;
    for (const auto& [key, value] : table) {
        const float* single = value.As<float>();
        const double* dbl = value.As<double>();
        if ((single != nullptr && !std::isfinite(*single)) || (dbl != nullptr && !std::isfinite(*dbl))) {
            continue;
        }
        clean.Set(key, value);
    }
    return clean;
}

void AnalyticProviderLocalStorage::EnsureInitialised()
{
    if (!m_initialised) {
        Initialise();
    }
}

void AnalyticProviderLocalStorage::Initialise()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    m_numPages = core != nullptr ? core->GetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 0) : 0;
    m_initialised = true;
}

int AnalyticProviderLocalStorage::GetNumPages()
{
    EnsureInitialised();
    return m_numPages;
}

void AnalyticProviderLocalStorage::SaveEvent(const Table& table)
{
    SaveEvent(std::vector<Table>{table});
}

void AnalyticProviderLocalStorage::SaveEvent(const std::vector<Table>& tables)
{
    EnsureInitialised();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    for (const Table& table : tables) {
        try {
            const std::string json = Encode(table);
            if (core == nullptr) {
                throw std::runtime_error("no save data");
            }
            core->SetString(BucketAnalyticsProviderLocalStorage::ITEM_JSON, json, SubKey(std::to_string(m_numPages)));
            Log("AnalyticProviderLocalStorage SaveEvents() json: " + json +
                ", now pages: " + std::to_string(m_numPages));
        } catch (const std::exception& error) {
            Debugger::Error(std::string("SaveEvents has thrown exception: ") + error.what());
        }
        ++m_numPages;
    }
    Log("AnalyticProviderLocalStorage SaveEvent() m_numPages: " + std::to_string(m_numPages));
    if (core != nullptr) {
        core->SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, m_numPages);
    }
}

std::vector<Table> AnalyticProviderLocalStorage::GetAllEvents(bool clear)
{
    EnsureInitialised();
    Log("AnalyticProviderLocalStorage GetAllEvents()");
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    std::vector<Table> events;
    for (int i = 0; i < m_numPages && core != nullptr; ++i) {
        Log("AnalyticProviderLocalStorage GetAllEvents() start item: " + std::to_string(i));
        const std::string text =
            core->GetString(BucketAnalyticsProviderLocalStorage::ITEM_JSON, "", SubKey(std::to_string(i)));
        Log("AnalyticProviderLocalStorage GetAllEvents() success loaded item, json: " + text);
        const Value decoded = JsonSerializer::JsonDecode(text);
        const Table* table = decoded.As<Table>();
        if (table == nullptr || table->Empty()) {
            Debugger::Error("AnalyticProviderLocalStorage GetAllEvents() hashtable is null or empty");
            continue;
        }
        Log("AnalyticProviderLocalStorage GetAllEvents() success loaded item");
        events.push_back(*table);
    }
    if (clear) {
        m_numPages = 0;
        if (core != nullptr) {
            core->SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 0);
        }
    }
    Log("AnalyticProviderLocalStorage GetAllEvents() done m_numPages: " + std::to_string(m_numPages));
    return events;
}

void RedshiftAnalyticsProvider::LogEventInternal(BaseSchema& event)
{
    CacheEvent(event);
    TryFlushCacheOnNewEvents();
}

void RedshiftAnalyticsProvider::CacheEvent(BaseSchema& event)
{
    Table table = event.GetDataHastable();
    std::string json = Encode(table);
    Log("Firehose CacheEvent() json: " + json);
    const Value* ntp = table.Find(CREATED_NTP);
    const bool noTime =
        (ntp == nullptr || ntp->IsNull()) && !ZRCore::Utils::NTPServerTimeManager::HasExceededMaxRetries();
    if (noTime || !Engine::Network::IsReachable()) {
        m_localStorage.SaveEvent(table);
        return;
    }
    m_eventCache.push_back({std::move(table), std::move(json)});
}

void RedshiftAnalyticsProvider::TryFlushCacheOnNewEvents()
{
    Log("Firehose TryFlushCache()");
    if (m_suspendHasBegun) {
        return;
    }
    const auto settings = ZRCore::GameSettingsAccess::Current();
    if (settings && settings->Analytics &&
        static_cast<std::int64_t>(m_eventCache.size()) < settings->Analytics->CountToSend) {
        return;
    }
    FlushCache();
}

void RedshiftAnalyticsProvider::FlushCache()
{
    Log("Firehose FlushCache() m_eventCache.Count: " + std::to_string(m_eventCache.size()));
    if (m_eventCache.empty()) {
        return;
    }
    SendEventsToHTTP();
}

std::string RedshiftAnalyticsProvider::GetAPIEndPoint()
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    if (settings && settings->Analytics && settings->Analytics->ApiEndPoint &&
        !settings->Analytics->ApiEndPoint->empty()) {
        Debugger::Log("Firehose GetAPIEndPoint() gameSettings.FirehoseSettings.apiEndPoint: " +
                          *settings->Analytics->ApiEndPoint,
                      Systems::ANALYTICS);
        return *settings->Analytics->ApiEndPoint;
    }
    return Platform::Configuration::GetString(QA_API_END_POINT_SETTING);
}

std::string RedshiftAnalyticsProvider::BuildBody(const std::vector<Table>& tables)
{
    std::string body;
    for (const Table& table : tables) {
        body += Encode(table);
    }
    return body;
}

void RedshiftAnalyticsProvider::SendEventsToHTTP()
{
    Log("Firehose SendEventsToHTTP() m_eventCache.Count: " + std::to_string(m_eventCache.size()));
    // Nothing is taken from memory or the page store until there is somewhere to send it.
    const std::string url = GetAPIEndPoint();
    if (url.empty()) {
        Debugger::Error("Firehose SendEventsToHTTP() no api Endpoint");
        return;
    }
    // An event keeps the text it was encoded to while it waited, unless the stamps below change it.
    std::vector<Table> batch;
    std::vector<std::string> encoded;
    batch.reserve(m_eventCache.size());
    encoded.reserve(m_eventCache.size());
    for (CachedEvent& cached : m_eventCache) {
        batch.push_back(std::move(cached.table));
        encoded.push_back(std::move(cached.json));
    }
    m_eventCache.clear();
    for (Table& stored : m_localStorage.GetAllEvents(true)) {
        batch.push_back(std::move(stored));
        encoded.emplace_back();
    }
    const std::int64_t now = TimeUtils::GetEpochTimeMills();
    const std::optional<std::int64_t> ntpNow = TimeUtils::GetEpochTimeMillsNTP();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Table& table = batch[i];
        const Value* ntp = table.Find(CREATED_NTP);
        if (ntp != nullptr && !ntp->IsNull()) {
            continue;
        }
        const Value* created = table.Find(CREATED);
        const std::int64_t createdAt =
            created != nullptr && created->ToDouble() ? static_cast<std::int64_t>(*created->ToDouble()) : now;
        table.Set(CREATED_NTP, ntpNow ? Value(*ntpNow - (now - createdAt)) : Value());
        encoded[i].clear();
    }
    Log("Firehose SendEventsToHTTP() total events with saved events: " + std::to_string(batch.size()));
    const std::string playerId = CurrentPlayerId();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Table& table = batch[i];
        const Value* player = table.Find(PLAYER_ID);
        if (player == nullptr) {
            Debugger::Error("FlushCache() event has no PlayerID field");
            table.Set(PLAYER_ID, playerId);
            encoded[i].clear();
        } else if (player->IsNull() || (player->As<std::string>() != nullptr && player->As<std::string>()->empty())) {
            Log("FlushCache() updating event with PlayerID");
            table.Set(PLAYER_ID, playerId);
            encoded[i].clear();
        }
    }
    std::string body;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        body += encoded[i].empty() ? Encode(batch[i]) : encoded[i];
    }
    ZRCore::CoreRequests::CoreRequest request(
        ZRCore::CoreRequests::RequestMethod::POST, "", url, std::move(body), std::nullopt,
        {ZRCore::CoreRequests::CoreRequestHeader(ZRCore::CoreRequests::RequestHeader::CONTENT_TYPE,
                                                 "application/json")},
        [](const std::string&) {},
        [](const std::string& error) {
            Debugger::Error("EventErrorCallback");
            if (Platform::CrashReporter* reporter = Platform::GetServices().crashReporter) {
                reporter->Log("EventErrorCallback error: " + error + ", vendorID: " + AnalyticsContext::VendorId());
                reporter->RecordException("EventErrorCallback");
            }
        },
        true);
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->AddNewCoreServerRequest(std::move(request));
    }
}

void DebugAnalyticsProvider::LogEventInternal(BaseSchema& event)
{
    if (m_eventList.size() >= EVENTS_KEPT) {
        m_eventList.pop_front();
    }
    m_eventList.push_back(event.GetDataHastable());
    DebugAnalyticSent.Raise(m_eventList.back());
}

} // namespace ZRAnalytics::Analytics
