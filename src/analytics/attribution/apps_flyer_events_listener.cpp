/*
 * Keeps one persistent component that runs queued work on the main thread. RunOnMainThread fills a
 * backlog under the lock, and OnUpdate takes the whole backlog and runs it. Work queued before
 * Initialize waits until the component exists.
 */
#include "analytics/attribution/apps_flyer_events_listener.h"

#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "engine/scene/game_object.h"
#include "engine/threads/thread_pool.h"

namespace ZRAttribution::Attribution {

namespace {

Engine::Ref<AppsFlyerActionsDispatcher> s_instance;

} // namespace

void AppsFlyerActionsDispatcher::Initialize()
{
    if (s_instance) {
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("AppsFlyerActionsDispatcher");
    object->DontDestroyOnLoad();
    s_instance = object->AddComponent<AppsFlyerActionsDispatcher>();
    ZRCore::Debugging::Debugger::Log("Initialised AppsFlyerActionsDispatcher",
                                     ZRCore::Debugging::SharedSystems::Systems::ATTRIBUTION);
}

AppsFlyerActionsDispatcher* AppsFlyerActionsDispatcher::Instance()
{
    return s_instance.Get();
}

void AppsFlyerActionsDispatcher::RunOnMainThread(Action action)
{
    const std::scoped_lock lock(s_lock);
    s_backlog.push_back(std::move(action));
    s_queued = true;
}

void AppsFlyerActionsDispatcher::RunAsync(Action action)
{
    Engine::ThreadPool::Shared().Run(std::move(action));
}

void AppsFlyerActionsDispatcher::OnUpdate()
{
    {
        const std::scoped_lock lock(s_lock);
        if (!s_queued) {
            return;
        }
        // Swapping keeps the lock short and lets the actions run outside it, so an action may
        // queue more work without a deadlock; that work waits for the next update. Clearing
        // s_actions afterwards hands an empty list to the next swap.
        s_backlog.swap(s_actions);
        s_queued = false;
    }
    for (Action& action : s_actions) {
        action();
    }
    s_actions.clear();
}

} // namespace ZRAttribution::Attribution
