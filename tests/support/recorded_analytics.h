/*
 * Catches analytics events so that a test can look at them afterwards. The constructor puts a sink
 * on a new game object, registers it with the hub, then gives the hub and its validator to the
 * facade. Events that the hub passes on are stored in order of arrival, and tests read them
 * through All or Named.
 */
#pragma once

#include "analytics/events/analytics_manager.h"
#include "analytics/events/event_validator.h"
#include "analytics/events/schemas.h"
#include "core/facade/umbrella.h"
#include "engine/scene/game_object.h"

#include <string>
#include <vector>

namespace Testing {

/// The analytics hub of the facade, with one sink that keeps each event it is handed.
class RecordedAnalytics final {
public:
    struct Event {
        std::string name;
        ZRCore::Json::Table keys;
    };

    RecordedAnalytics()
    {
        m_sink = Engine::GameObject::Create("RecordedAnalytics")->AddComponent<Sink>();
        m_hub.RegisterProvider(m_sink);
        ZRCore::Umbrella::InitialiseAnalyticsUmbrella(&m_hub, &m_validator);
    }

    // This is the live list, which grows as events arrive, while Named returns copies.
    const std::vector<Event>& All() const { return m_sink->events; }
    std::vector<Event> Named(const std::string& name) const
    {
        std::vector<Event> found;
        for (const Event& event : m_sink->events) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    ZRAnalytics::Analytics::AnalyticsManager& Hub() { return m_hub; }

private:
    class Sink final : public ZRAnalytics::Analytics::BaseProvider {
    public:
        void StartSession() override {}
        void FlushSession() override {}
        void LogEventInternal(ZRAnalytics::Analytics::BaseSchema& event) override
        {
            events.push_back({event.GetEventName(), event.GetDataHastable()});
        }
        std::vector<Event> events;
    };

    // Declared before the hub, which takes its address during construction, and so destroyed after
    // it.
    ZRAnalytics::Analytics::EventValidator m_validator;
    ZRAnalytics::Analytics::AnalyticsManager m_hub{&m_validator};
    Sink* m_sink = nullptr;
};

} // namespace Testing
