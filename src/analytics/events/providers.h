#pragma once

#include "analytics/events/analytics_manager.h"
#include "engine/events/event.h"
#include "engine/scene/schema.h"

#include <deque>
#include <memory>
#include <vector>

namespace ZRAnalytics::Analytics {

/// The offline page store: one event table a page, kept in save data until a batch takes them all. The page count
/// is read on first use, so that an event parked before the provider started never overwrites a stored page.
class AnalyticProviderLocalStorage final {
public:
    using Table = ZRCore::Json::Table;

    void Initialise();
    void SaveEvent(const Table& table);
    void SaveEvent(const std::vector<Table>& tables);
    /// Every stored event in page order; with `clear` the store counts as empty afterwards.
    std::vector<Table> GetAllEvents(bool clear);
    int GetNumPages();

private:
    void EnsureInitialised();

    int m_numPages = 0;
    bool m_initialised = false;
};

/// The provider that reaches the analytics service: events wait in memory and go as one POST through the core
/// request queue once the settings' count is reached, never while the app is suspended; what cannot be sent yet
/// (no network, or no network time while it may still come) is parked in the page store.
///
/// Writing the events' JSON (for their log lines and for the batch body) is done on the shared worker pool, one job
/// at a time in the order they were asked for; the finished lines and batches come back to the main thread in that
/// order, on the next frame or at the latest when the app pauses or quits.
class RedshiftAnalyticsProvider final : public BaseProvider {
public:
    /// The configuration value that holds the analytics service's address when the settings name none.
    static constexpr const char* QA_API_END_POINT_SETTING = "hosts.analytics";

    static void Describe(Engine::Schema<RedshiftAnalyticsProvider>& /*schema*/) {}

    RedshiftAnalyticsProvider();
    ~RedshiftAnalyticsProvider() override;

    void StartSession() override {}
    void FlushSession() override { FlushCache(); }
    void LogEventInternal(BaseSchema& event) override;
    void AppSuspendHasBegun(bool suspend) override { m_suspendHasBegun = suspend; }
    /// Waits for the JSON still being written, then logs the lines and queues every batch, in order.
    void AwaitDelivery() override;

    std::size_t CachedCount() const { return m_eventCache.size(); }
    AnalyticProviderLocalStorage& GetLocalStorage() { return m_localStorage; }
    static std::string GetAPIEndPoint();
    /// The events' JSON objects back to back.
    static std::string BuildBody(const std::vector<ZRCore::Json::Table>& tables);

private:
    void OnStart() override { m_localStorage.Initialise(); }
    void CacheEvent(BaseSchema& event);
    void TryFlushCacheOnNewEvents();
    void FlushCache();
    void SendEventsToHTTP();

    /// An event waiting in memory. Its table is not changed once taken, so that a worker may read it; its JSON text
    /// is written there, before any batch that holds the event is built, so it is encoded once.
    struct CachedEvent {
        std::shared_ptr<const ZRCore::Json::Table> table;
        std::shared_ptr<std::string> json;
    };
    /// What the workers have finished and the main thread has not handed on yet.
    struct Outbox;

    AnalyticProviderLocalStorage m_localStorage;
    std::vector<CachedEvent> m_eventCache;
    bool m_suspendHasBegun = false;
    std::shared_ptr<Outbox> m_outbox;
};

/// Keeps the latest events it is given, for a debug view. Older ones are dropped so that a long session stays
/// within its memory.
class DebugAnalyticsProvider final : public BaseProvider {
public:
    static constexpr std::size_t EVENTS_KEPT = 256;
    static inline Engine::Event<const ZRCore::Json::Table&> DebugAnalyticSent;

    void StartSession() override {}
    void FlushSession() override {}
    void LogEventInternal(BaseSchema& event) override;

    /// Oldest first.
    const std::deque<ZRCore::Json::Table>& GetEventList() const { return m_eventList; }

private:
    std::deque<ZRCore::Json::Table> m_eventList;
};

/// The table without values that cannot be written (NaN or infinite numbers).
ZRCore::Json::Table WithoutNonFinite(const ZRCore::Json::Table& table);

} // namespace ZRAnalytics::Analytics
