/*
 * Posting threads append actions to a backlog under a lock, and the main thread swaps that list
 * with its own empty one and runs it unlocked. An atomic flag tells the frame step whether there
 * is anything to swap. Background work goes straight to the engine's shared pool and touches
 * neither list.
 */
#include "core/threading/actions_dispatcher.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/threads/thread_pool.h"

#include <algorithm>
#include <exception>
#include <string>
#include <thread>

namespace ZRCore::Utils {
namespace {

constexpr std::size_t INITIAL_CAPACITY = 8;

std::atomic<ActionsDispatcher*> s_instance = nullptr;
std::once_flag s_created;

} // namespace

ActionsDispatcher::ActionsDispatcher()
{
    m_backlog.reserve(INITIAL_CAPACITY);
    m_actions.reserve(INITIAL_CAPACITY);
}

void ActionsDispatcher::Initialize()
{
    std::call_once(s_created, [] {
        // Kept to the end of the process, so that a late post from a worker never finds it gone.
        static ActionsDispatcher dispatcher;
        s_instance.store(&dispatcher, std::memory_order_release);
        Engine::World::AddStep(Engine::FrameStep::Results, [] { dispatcher.Update(); });
        // What the workers posted for a world that has ended is meant for its services, which are gone.
        Engine::World::AtEnd([] { dispatcher.Forget(); });
    });
}

ActionsDispatcher* ActionsDispatcher::Instance()
{
    return s_instance.load(std::memory_order_acquire);
}

void ActionsDispatcher::RunOnMainThread(Action action)
{
    // The flag is raised under the same lock as the push, so a swap that missed this action cannot
    // lower it afterwards.
    const std::scoped_lock lock(m_lock);
    m_backlog.push_back(std::move(action));
    m_queued.store(true, std::memory_order_release);
}

void ActionsDispatcher::RunAsync(Action action)
{
    Engine::ThreadPool::Shared().Run(std::move(action));
}

void ActionsDispatcher::RunAsync(std::function<void(std::any)> action, std::any state)
{
    Engine::ThreadPool::Shared().Run([action = std::move(action), state = std::move(state)] { action(state); });
}

void ActionsDispatcher::Update()
{
    // Frames with nothing posted take no lock.
    if (!m_queued.load(std::memory_order_acquire)) {
        return;
    }
    SwapBacklog();
    for (Action& action : m_actions) {
        try {
            action();
        } catch (const std::exception& exception) {
            Engine::Log::Error(std::string("A main-thread action failed: ") + exception.what());
        } catch (...) {
            Engine::Log::Error("A main-thread action failed");
        }
    }
    // The list must be empty before the next swap hands it to the posting threads, or its actions
    // would run twice.
    m_actions.clear();
}

void ActionsDispatcher::Forget()
{
    // The dropped actions are destroyed after the lock is released, so a captured object whose
    // destructor posts again does not block on m_lock.
    std::vector<Action> backlog;
    {
        const std::scoped_lock lock(m_lock);
        backlog.swap(m_backlog);
        m_queued.store(false, std::memory_order_release);
    }
}

void ActionsDispatcher::SwapBacklog()
{
    const std::scoped_lock lock(m_lock);
    std::swap(m_backlog, m_actions);
    m_queued.store(false, std::memory_order_relaxed);
}

} // namespace ZRCore::Utils
