#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace ZRCore::Utils {

/// Hands actions from any thread to the main thread, which runs them at its next frame step, and starts work on the
/// engine's thread pool. There is one for the process; it lives until the process ends.
class ActionsDispatcher final {
public:
    using Action = std::function<void()>;

    /// Creates the dispatcher when there is none yet and hangs its Update on the frame's results step. Call it on the
    /// main thread at start-up, before anything posts; calling it again does nothing.
    static void Initialize();
    /// The live dispatcher, or none before Initialize.
    static ActionsDispatcher* Instance();

    /// From any thread: runs the action on the main thread at the next frame step.
    void RunOnMainThread(Action action);
    /// Runs the action on a thread-pool thread. It may reach main-thread state only through RunOnMainThread.
    void RunAsync(Action action);
    void RunAsync(std::function<void(std::any)> action, std::any state);

    /// The per-frame step, on the main thread: runs, in posting order, what was posted before it began. Actions
    /// posted meanwhile wait for the next step. An action that throws is reported and the rest still run.
    void Update();
    /// Exchanges the backlog with the run list.
    void SwapBacklog();
    /// Drops what was posted and has not run; the world ends it.
    void Forget();

private:
    ActionsDispatcher();

    std::atomic<bool> m_queued = false;
    std::mutex m_lock;
    std::vector<Action> m_backlog;
    std::vector<Action> m_actions;
};

} // namespace ZRCore::Utils
