/*
 * Keeps a registry of existing events, joined on construction and left on destruction, so that
 * ClearAll can empty them all.
 */
#include "engine/events/event.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

std::mutex s_mutex;

/// Never destroyed: a static event may go after it at exit.
std::vector<EventBase*>& Live()
{
    static auto* live = new std::vector<EventBase*>();
    return *live;
}

} // namespace

EventBase::EventBase()
{
    const std::scoped_lock lock(s_mutex);
    Live().push_back(this);
}

EventBase::EventBase(const EventBase&) : EventBase() {}

EventBase::~EventBase()
{
    const std::scoped_lock lock(s_mutex);
    std::erase(Live(), this);
}

void EventBase::ClearAll()
{
    std::vector<EventBase*> live;
    {
        const std::scoped_lock lock(s_mutex);
        live = Live();
    }
    // Runs without the lock, because dropping a handler destroys its captures, and constructing an
    // event there would lock s_mutex again.
    for (EventBase* event : live) {
        event->ClearListeners();
    }
}

} // namespace Engine
