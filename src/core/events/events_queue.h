#pragma once

#include "engine/events/event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ZRCore {

/// Makes the start-up steps that want the player's attention (the consent prompt, the ads' start, the notification
/// permission) take turns: each is queued under a priority, nothing runs before the splash has completed, then they
/// run one at a time, lowest first, and each must unsubscribe itself before the next one starts on a later frame.
class EventsQueue final {
public:
    /// A queued step: an operation of an object. Two steps are equal when they name the same operation of the same
    /// object, so a step built again from the same pair matches the queued one.
    struct Event {
        template <class C>
        static Event Of(C* object, void (C::*method)(), std::string name)
        {
            return {Engine::MakeListenerKey(object, method), [object, method] { (object->*method)(); },
                    std::move(name)};
        }

        Engine::ListenerKey key;
        std::function<void()> call;
        /// The operation's name, for the log.
        std::string name;

        friend bool operator==(const Event& a, const Event& b) { return a.key == b.key; }
    };

    EventsQueue();
    ~EventsQueue();
    EventsQueue(const EventsQueue&) = delete;
    EventsQueue& operator=(const EventsQueue&) = delete;

    /// Queues the step; one that is queued and active while nothing runs starts inside this call. Priorities are
    /// unique: a different step under a taken priority is refused with an error.
    void Subscribe(const Event& event, int priority);
    /// Ends the running step, whose successor then starts on the dispatcher's next pass, or withdraws a queued one.
    void Unsubscribe(const Event& event);
    void OnSplashScreenCompleted(bool comingFromSplash);
    void TriggerQueue();

    bool IsActive() const { return m_isQueueActive; }
    bool IsRunning(const Event& event) const { return m_activeEvent && *m_activeEvent == event; }
    int QueuedCount() const { return static_cast<int>(m_priorityQueue.size()); }

private:
    bool IsQueued(const Event& event) const;

    std::map<int, Event> m_priorityQueue;
    bool m_isQueueActive = false;
    std::optional<Event> m_activeEvent;
    /// Lets a trigger posted to the main thread see whether the queue still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRCore
