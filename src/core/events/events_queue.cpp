/*
 * Keeps waiting steps in a map sorted by priority and moves one at a time into the active slot.
 * Subscribe, the splash's end and the end of a step all lead to TriggerQueue, which returns while
 * the slot is filled. A step keeps the slot until Unsubscribe receives an equal event, even after
 * its call returns.
 */
#include "core/events/events_queue.h"

#include "core/events/core_events.h"
#include "core/logging/debugger.h"
#include "core/threading/actions_dispatcher.h"

#include <fmt/format.h>

namespace ZRCore {

using Debugging::Debugger;
using Systems = Debugging::SharedSystems::Systems;

EventsQueue::EventsQueue()
{
    Events::CoreEvents::OnSplashScreenCompleted.Subscribe(this, &EventsQueue::OnSplashScreenCompleted);
}

EventsQueue::~EventsQueue()
{
    *m_alive = false;
    Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &EventsQueue::OnSplashScreenCompleted);
}

void EventsQueue::Subscribe(const Event& event, int priority)
{
    Debugger::Log("Event Queue - Subscribed " + event.name, Systems::CORE);
    const auto taken = m_priorityQueue.find(priority);
    if (taken != m_priorityQueue.end()) {
        // A step already queued, under this or another priority, is dropped here without an error.
        if (!IsQueued(event)) {
            Debugger::Error(fmt::format("Event Queue - priority {} is taken by {}; {} is not queued", priority,
                                        taken->second.name, event.name));
        }
        return;
    }
    m_priorityQueue.emplace(priority, event);
    TriggerQueue();
}

void EventsQueue::Unsubscribe(const Event& event)
{
    Debugger::Log("Event Queue - Unsubscribed " + event.name, Systems::CORE);
    if (IsRunning(event)) {
        m_activeEvent.reset();
        Utils::ActionsDispatcher::Initialize();
        // The next step starts on a later pass, never inside the call stack of the one that just ended.
        Utils::ActionsDispatcher::Instance()->RunOnMainThread([this, alive = m_alive] {
            // The action shares the flag and can outlive the queue, so the flag is tested before
            // `this` is used.
            if (*alive) {
                TriggerQueue();
            }
        });
        return;
    }
    for (auto at = m_priorityQueue.begin(); at != m_priorityQueue.end(); ++at) {
        if (at->second == event) {
            m_priorityQueue.erase(at);
            return;
        }
    }
}

void EventsQueue::OnSplashScreenCompleted(bool /*comingFromSplash*/)
{
    Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &EventsQueue::OnSplashScreenCompleted);
    // Stays true from here on, so later steps can start inside Subscribe.
    m_isQueueActive = true;
    TriggerQueue();
}

void EventsQueue::TriggerQueue()
{
    // A step subscribed before a posted trigger runs may already fill the slot; that trigger then
    // ends here.
    if (!m_isQueueActive || m_activeEvent || m_priorityQueue.empty()) {
        return;
    }
    auto first = m_priorityQueue.begin();
    m_activeEvent = std::move(first->second);
    // Erased before the call, so the running step's priority can be taken again.
    m_priorityQueue.erase(first);
    const std::function<void()> call = m_activeEvent->call; // the step may unsubscribe, which resets the slot
    call();
}

bool EventsQueue::IsQueued(const Event& event) const
{
    for (const auto& [priority, queued] : m_priorityQueue) {
        if (queued == event) {
            return true;
        }
    }
    return false;
}

} // namespace ZRCore
