#pragma once

#include "engine/tasks/task.h"

#include <atomic>
#include <functional>
#include <thread>

namespace ZRCore::Utils {

/// Runs one task on a new thread of its own and lets a main-thread task wait for it: it keeps waiting while the
/// task runs. The task's results are visible to the waiter once it stops waiting.
class WaitForThreadedTask final {
public:
    /// Accepted for the callers' sake and not applied: the thread runs at the normal priority.
    enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

    explicit WaitForThreadedTask(std::function<void()> task, ThreadPriority priority = ThreadPriority::Normal);
    /// Waits for the task to end.
    ~WaitForThreadedTask();

    WaitForThreadedTask(const WaitForThreadedTask&) = delete;
    WaitForThreadedTask& operator=(const WaitForThreadedTask&) = delete;

    /// True until the task has ended in any way, a failure included.
    bool KeepWaiting() const { return m_isRunning.load(std::memory_order_acquire); }
    /// The wait to co_await in a task; the wait object must outlive it.
    Engine::WaitAwaiter AsWait() const
    {
        return Engine::WaitWhile([this] { return KeepWaiting(); });
    }

private:
    std::atomic<bool> m_isRunning = true;
    std::thread m_thread;
};

} // namespace ZRCore::Utils
