#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Task;
struct TaskState;

/// What a suspended task waits for. The scheduler resumes it at the matching step of a frame.
enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, ScaledSeconds, RealSeconds, Predicate, Nested };

/// A running task as its scheduler and handles see it: the innermost frame to resume and what it waits for.
struct TaskState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0; // on the clock the wait kind names
    std::function<bool()> predicate;
    bool running = false; // inside a resume
    bool stopped = false;
    bool finished = false;
    long long frameStarted = 0;

    void Destroy();
};

/// Stops a task and tells whether it still runs. Copies share the task; a handle never keeps a task alive.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(const std::shared_ptr<TaskState>& state) : m_state(state) {}

    bool IsRunning() const;
    /// Safe from inside the task itself: it ends at its next wait.
    void Stop();
    void Reset() { m_state.reset(); }
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<TaskState> m_state;
};

/// A resumable per-frame routine, written as a C++20 coroutine returning Task. It does nothing until started (by a
/// component's StartTask or Tasks::Start) or awaited by another task, whose wait runs its first step at once and which
/// goes on as soon as it ends. Take parameters by value, and write no capturing coroutine lambdas.
class Task {
public:
    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> parent;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }

    // Awaiting a task runs it nested.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend struct TaskScheduler;
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void Release()
    {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    std::coroutine_handle<promise_type> TakeHandle() { return std::exchange(m_handle, {}); }

    std::coroutine_handle<promise_type> m_handle;
};

/// The waits. Each is co_awaited inside a Task.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> self);
    void await_resume() const noexcept {}
};

/// Resumes in the task step of the next frame.
WaitAwaiter NextFrame();
/// Resumes at the end of this frame, after drawing.
WaitAwaiter EndOfFrame();
/// Resumes at the next fixed step.
WaitAwaiter FixedStep();
/// Game time, which the time scale slows; never resumes in the same frame, even for zero.
WaitAwaiter WaitSeconds(double seconds);
/// Real time, which the time scale does not touch; never resumes in the same frame.
WaitAwaiter WaitRealSeconds(double seconds);
/// Checked in each task step, from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

/// Tasks with no owning component.
namespace Tasks {

/// Runs the first step now; the task lives until it ends or is stopped.
TaskHandle Start(Task task);
/// How many tasks are running, for the driver's figures.
int RunningCount();

} // namespace Tasks

} // namespace Engine
