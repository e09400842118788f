/*
 * Collects analytics events and sends them in batches, with a second, debug provider that just
 * keeps recent ones. An event becomes a table that is either held in memory or, when it cannot be
 * sent yet, written to numbered pages in save data. Reaching the configured count merges both into
 * one batch, fills in missing network times and player ids, and posts it. JSON is encoded by a
 * serial queue on the worker pool; results return through a mutex-guarded outbox, which the main
 * thread empties to write log lines and queue requests.
 */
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
#include "engine/threads/thread_pool.h"
#include "platform/configuration.h"
#include "platform/crash_reporter.h"
#include "platform/services.h"
#include "services/corerequests/core_request.h"
#include "settings/game_settings.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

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

// Non-finite numbers are removed first because JSON has no form for them. If encoding still fails
// the result is an empty object, so callers always get text.
std::string Encode(const Table& table)
{
    return JsonSerializer::JsonEncode(Value(WithoutNonFinite(table))).value_or("{}");
}

std::string CurrentPlayerId()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr ? core->GetPlayerID() : std::string();
}

/// Writes the events' JSON away from the frame: jobs run one at a time, in the order handed over, on the shared
/// worker pool, so that a simulated frame waits for them as it does for the rest of the pool's work.
class DeliveryQueue final {
public:
    /// Made once and kept for the life of the process: the pool's last work may still run it at exit.
    static DeliveryQueue& Shared()
    {
        static DeliveryQueue* s_queue = new DeliveryQueue();
        return *s_queue;
    }

    // Pushing the job and claiming m_running happen under one lock, so at most one RunJobs is
    // active, which is what keeps the jobs in order. Three posts during a running job add three
    // entries but no second pool task.
    void Post(std::function<void()> job)
    {
        bool start = false;
        {
            const std::scoped_lock lock(m_mutex);
            m_jobs.push_back(std::move(job));
            start = !m_running;
            m_running = true;
        }
        // Started after the lock is released, since RunJobs takes the same mutex.
        if (start) {
            Engine::ThreadPool::Shared().Run([this] { RunJobs(); });
        }
    }

    /// Returns once every job handed over before the call has run.
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        // Tests m_running and not an empty deque, because the last job has already left the deque
        // while it is still running. A job must not call this: it would wait for itself.
        m_idle.wait(lock, [this] { return !m_running; });
    }

private:
    void RunJobs()
    {
        while (true) {
            std::function<void()> job;
            {
                const std::scoped_lock lock(m_mutex);
                if (m_jobs.empty()) {
                    // Cleared under the lock that saw the deque empty. A Post then either adds its
                    // job before this test or finds m_running false and starts a new run, so no
                    // job is left behind.
                    m_running = false;
                    m_idle.notify_all();
                    return;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // The job runs without the lock, so the main thread can go on posting meanwhile. An
            // exception must not leave the loop: m_running would stay true, later jobs would never
            // start and Wait would not return.
            try {
                job();
            } catch (...) {
                // A job that fails loses its own line or batch, never those after it.
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;
};

// Neither callback captures anything, so the answer may arrive after the provider is gone.
void QueueBatch(const std::string& url, std::string body)
{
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

} // namespace

// Carries finished work from the workers to the main thread. Jobs share ownership of it and never
// refer to the provider, so they can finish after the provider is destroyed. The mutex guards both
// items and closed.
struct RedshiftAnalyticsProvider::Outbox {
    /// One finished job: a line for the log, or a batch to post when it has an address.
    struct Item {
        std::string line;
        std::string url;
        std::string body;
    };

    /// From a worker; the items are handed on at the start of the next frame.
    static void Add(const std::shared_ptr<Outbox>& outbox, Item item)
    {
        {
            const std::scoped_lock lock(outbox->mutex);
            outbox->items.push_back(std::move(item));
        }
        // Posted after the item is stored, so the call finds it. The weak pointer keeps a waiting
        // call from prolonging the outbox's life.
        Engine::MainThread::Post([weak = std::weak_ptr<Outbox>(outbox)] {
            if (const std::shared_ptr<Outbox> alive = weak.lock()) {
                alive->HandOn();
            }
        });
    }

    /// Main thread: logs the lines and queues the batches, in the order the jobs finished.
    void HandOn()
    {
        std::vector<Item> finished;
        {
            const std::scoped_lock lock(mutex);
            if (closed) {
                return;
            }
            // Takes all items at once and lets go of the lock before logging and queuing, so
            // workers are not held up. One call is posted per item: with three waiting, the first
            // call handles all three and the other two find nothing.
            finished.swap(items);
        }
        for (Item& item : finished) {
            // An empty address marks a log line, so a batch must be added with a non-empty one.
            if (item.url.empty()) {
                Log(item.line);
            } else {
                QueueBatch(item.url, std::move(item.body));
            }
        }
    }

    /// Main thread, as the provider goes: what is still on its way is dropped with it, like its memory cache.
    void Close()
    {
        // Taken under the lock because a worker may be adding at this moment. Items added later
        // stay unhandled, since HandOn returns on closed, and are freed with the last reference.
        const std::scoped_lock lock(mutex);
        closed = true;
        items.clear();
    }

    std::mutex mutex;
    std::vector<Item> items;
    bool closed = false;
};

// Leaves the key out instead of writing null: a table with a = 1.5 and b = NaN becomes one with
// just a. The table's direct values are tested; what lies inside nested lists or tables is copied
// as it is.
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

// Reads the count again even if it was read before. That is harmless once events have been saved,
// because SaveEvent writes the new count back.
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

// The count doubles as the number of the next free page: with 3 pages stored, two events go to
// pages 3 and 4 and the count becomes 5.
void AnalyticProviderLocalStorage::SaveEvent(const std::vector<Table>& tables)
{
    EnsureInitialised();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    for (const Table& table : tables) {
        try {
            const std::string json = Encode(table);
            if (core == nullptr) {
                // Thrown so that missing save data is reported by the same handler as a failed
                // write.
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
        // Written after the pages, since readers stop at the count: a page becomes visible only
        // once its text has been stored.
        core->SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, m_numPages);
    }
}

// Pages are read from 0 up to the count. One that does not decode to a table with content is
// logged and skipped, so the result can be shorter than the count.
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
        Value decoded = JsonSerializer::JsonDecode(text);
        Table* table = decoded.As<Table>();
        if (table == nullptr || table->Empty()) {
            Debugger::Error("AnalyticProviderLocalStorage GetAllEvents() hashtable is null or empty");
            continue;
        }
        Log("AnalyticProviderLocalStorage GetAllEvents() success loaded item");
        events.push_back(std::move(*table));
    }
    if (clear) {
        // Only the count is reset. The page texts remain in save data until later saves, starting
        // again at page 0, write over them.
        m_numPages = 0;
        if (core != nullptr) {
            core->SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 0);
        }
    }
    Log("AnalyticProviderLocalStorage GetAllEvents() done m_numPages: " + std::to_string(m_numPages));
    return events;
}

RedshiftAnalyticsProvider::RedshiftAnalyticsProvider() : m_outbox(std::make_shared<Outbox>()) {}

// Jobs may still hold the outbox at this point, so it is closed here instead of being left to its
// own destruction.
RedshiftAnalyticsProvider::~RedshiftAnalyticsProvider()
{
    m_outbox->Close();
}

void RedshiftAnalyticsProvider::LogEventInternal(BaseSchema& event)
{
    CacheEvent(event);
    TryFlushCacheOnNewEvents();
}

// Chooses where an event waits. Parked events are encoded and saved at once on the calling thread;
// the others go to memory and are encoded by a worker.
void RedshiftAnalyticsProvider::CacheEvent(BaseSchema& event)
{
    auto table = std::make_shared<const Table>(event.GetDataHastable());
    const Value* ntp = table->Find(CREATED_NTP);
    // A missing network time parks the event only while one may still be obtained. After the
    // retries are used up it goes to memory without it, and SendEventsToHTTP fills the field.
    const bool noTime =
        (ntp == nullptr || ntp->IsNull()) && !ZRCore::Utils::NTPServerTimeManager::HasExceededMaxRetries();
    if (noTime || !Engine::Network::IsReachable()) {
        Log("Firehose CacheEvent() json: " + Encode(*table));
        m_localStorage.SaveEvent(*table);
        return;
    }
    auto json = std::make_shared<std::string>();
    // The job captures shared pointers, not the provider. The text is written here and read only
    // by a later job of the same serial queue, so it needs no lock of its own; the main thread
    // must not read it.
    DeliveryQueue::Shared().Post([outbox = m_outbox, table, json] {
        *json = Encode(*table);
        Outbox::Add(outbox, {.line = "Firehose CacheEvent() json: " + *json});
    });
    m_eventCache.push_back({std::move(table), std::move(json)});
}

// Counts the events in memory, not the parked pages: with CountToSend at 10, the tenth event in
// memory starts a batch. Without settings there is no threshold, and an event in memory is sent
// straight away.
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
    // Stored pages alone do not start a batch; they go along with the next one that has an event
    // in memory.
    if (m_eventCache.empty()) {
        return;
    }
    SendEventsToHTTP();
}

// The address in the game settings wins; the configuration value is used when the settings are
// absent or leave it empty. The result can still be empty, which SendEventsToHTTP tests for.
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

// No separator is written: two tables give {"a":1}{"b":2}. The job in SendEventsToHTTP builds the
// same layout.
std::string RedshiftAnalyticsProvider::BuildBody(const std::vector<Table>& tables)
{
    std::string body;
    for (const Table& table : tables) {
        body += Encode(table);
    }
    return body;
}

void RedshiftAnalyticsProvider::AwaitDelivery()
{
    // The order matters: once Wait returns, the jobs have put their results in the outbox, and
    // HandOn delivers them now instead of on the next frame. The calls already posted for that
    // frame then find it empty.
    DeliveryQueue::Shared().Wait();
    m_outbox->HandOn();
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
    // An event keeps the text it was encoded to while it waited, unless the stamps below change it: then it is
    // copied, so that the table a worker may still be reading stays as it was.
    struct Part {
        std::shared_ptr<const Table> table;
        std::shared_ptr<const std::string> json;
        std::shared_ptr<Table> changed;
    };
    // Copies on the first change and returns the same copy after that, so an event that needs both
    // stamps is copied once. The earlier text no longer matches, so it is dropped and the batch
    // job encodes the table again.
    const auto change = [](Part& part) -> Table& {
        if (!part.changed) {
            part.changed = std::make_shared<Table>(*part.table);
            part.table = part.changed;
            part.json.reset();
        }
        return *part.changed;
    };
    std::vector<Part> batch;
    batch.reserve(m_eventCache.size());
    for (CachedEvent& cached : m_eventCache) {
        batch.push_back({std::move(cached.table), std::move(cached.json), nullptr});
    }
    m_eventCache.clear();
    for (Table& stored : m_localStorage.GetAllEvents(true)) {
        auto table = std::make_shared<Table>(std::move(stored));
        // A table from the page store is known to no worker, so it counts as already changed and
        // is stamped in place. It has no text yet; the batch job writes it.
        batch.push_back({table, nullptr, table});
    }
    // Both clocks are read once, before the loop, so that all events in the batch are shifted by
    // the same offset.
    const std::int64_t now = TimeUtils::GetEpochTimeMills();
    const std::optional<std::int64_t> ntpNow = TimeUtils::GetEpochTimeMillsNTP();
    for (Part& part : batch) {
        const Value* ntp = part.table->Find(CREATED_NTP);
        if (ntp != nullptr && !ntp->IsNull()) {
            continue;
        }
        const Value* created = part.table->Find(CREATED);
        // Without a usable creation time the event is treated as created now. The number is taken
        // out before change() replaces the table that created points into.
        const std::int64_t createdAt =
            created != nullptr && created->ToDouble() ? static_cast<std::int64_t>(*created->ToDouble()) : now;
        // Takes the event's age by the device clock and subtracts it from network time: created at
        // 1000, now 6000 and network time 6200 give 6200 - 5000 = 1200. Without network time the
        // field is set to null.
        change(part).Set(CREATED_NTP, ntpNow ? Value(*ntpNow - (now - createdAt)) : Value());
    }
    Log("Firehose SendEventsToHTTP() total events with saved events: " + std::to_string(batch.size()));
    const std::string playerId = CurrentPlayerId();
    for (Part& part : batch) {
        const Value* player = part.table->Find(PLAYER_ID);
        // A missing field is reported as an error, while a null or empty id is filled in quietly,
        // as for an event recorded before the id was known.
        if (player == nullptr) {
            Debugger::Error("FlushCache() event has no PlayerID field");
            change(part).Set(PLAYER_ID, playerId);
        } else if (player->IsNull() || (player->As<std::string>() != nullptr && player->As<std::string>()->empty())) {
            Log("FlushCache() updating event with PlayerID");
            change(part).Set(PLAYER_ID, playerId);
        }
    }
    // The body is written by the workers after every event's own text, and queued from the main thread.
    DeliveryQueue::Shared().Post([outbox = m_outbox, url, batch = std::move(batch)] {
        std::string body;
        for (const Part& part : batch) {
            // The text is empty if its own job threw before writing it; the event is then encoded
            // here, so it still reaches the batch.
            body += part.json && !part.json->empty() ? *part.json : Encode(*part.table);
        }
        Outbox::Add(outbox, {.url = url, .body = std::move(body)});
    });
}

void DebugAnalyticsProvider::LogEventInternal(BaseSchema& event)
{
    // Dropped before the push, so the list never exceeds EVENTS_KEPT: event 257 pushes out the
    // first.
    if (m_eventList.size() >= EVENTS_KEPT) {
        m_eventList.pop_front();
    }
    m_eventList.push_back(event.GetDataHastable());
    // Listeners get a reference into the deque. Later pushes do not move it, but it ends when the
    // event is dropped, so a listener that needs it longer has to copy it.
    DebugAnalyticSent.Raise(m_eventList.back());
}

} // namespace ZRAnalytics::Analytics
