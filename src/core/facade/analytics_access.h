#pragma once

#include "analytics/events/analytics_manager.h"
#include "analytics/events/base_schema.h"

#include <memory>

namespace ZRAnalytics::Analytics {
class EventValidator;
}

namespace ZRCore {

/// The facade's analytics section: instant, open and keyed events for the analytics hub, and the hub's key
/// validator. Made in the first start-up phase, always with its hub; each operation hands straight on to it.
class AnalyticsAccess final {
public:
    using Manager = ZRAnalytics::Analytics::AnalyticsManager;
    using ClosedSchema = ZRAnalytics::Analytics::ClosedSchema;
    using OpenSchema = ZRAnalytics::Analytics::OpenSchema;

    AnalyticsAccess(Manager& analyticsManager, ZRAnalytics::Analytics::EventValidator* eventValidator)
        : m_analyticsManager(analyticsManager), m_eventValidator(eventValidator)
    {
    }

    ZRAnalytics::Analytics::EventValidator* EventValidator() const { return m_eventValidator; }

    void FlushSession() { m_analyticsManager.FlushSession(); }
    void AddEvent(ClosedSchema* event) { m_analyticsManager.AddInstantEvent(event); }
    void AddEvent(std::unique_ptr<OpenSchema> event) { m_analyticsManager.AddOpenEvent(std::move(event)); }
    void AddDebugEvent(std::unique_ptr<OpenSchema> event) { m_analyticsManager.AddOpenDebugEvent(std::move(event)); }
    /// The key under which the event stays open, or -1 when that key is taken.
    int AddEventWithKey(std::unique_ptr<OpenSchema> event)
    {
        return m_analyticsManager.AddOpenEventWithKey(std::move(event));
    }
    int AddDebugEventWithKey(std::unique_ptr<OpenSchema> event)
    {
        return m_analyticsManager.AddOpenDebugEventWithKey(std::move(event));
    }
    /// The open event of class T, opened now when there is none.
    template <class T>
    T& GetOrJoinEvent()
    {
        return m_analyticsManager.GetOpenOrJoinEvent<T>();
    }
    template <class T>
    T& GetOrJoinEventWithKey(int key)
    {
        return m_analyticsManager.GetOpenOrJoinEventWithKey<T>(key);
    }
    template <class T>
    void CloseEvent()
    {
        m_analyticsManager.CloseOpenEvent<T>();
    }
    template <class T>
    void CloseEventWithKey(int key)
    {
        m_analyticsManager.CloseOpenEventWithKey<T>(key);
    }

private:
    Manager& m_analyticsManager;
    ZRAnalytics::Analytics::EventValidator* m_eventValidator;
};

} // namespace ZRCore
