/*
 * Runs coroutines as tasks that suspend and go on at set points of a frame. A wait writes its
 * kind, deadline or predicate into the shared TaskState; the step functions then pick the tasks
 * whose wait matches and resume the innermost frame. An awaited task shares its parent's TaskState
 * and passes control back when it ends. The running list owns the states while handles only watch
 * them, and nothing here locks, so all calls belong on one thread.
 */
#include "engine/tasks/task.h"

#include "engine/base/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace Engine {
namespace {

std::vector<std::shared_ptr<TaskState>>& Running()
{
    // Never destroyed: tasks still waiting when the program ends keep their frames until the process goes, rather
    // than have them unwound while other statics are already gone.
    static auto* running = new std::vector<std::shared_ptr<TaskState>>();
    return *running;
}

// The old wait is cleared before resuming because the coroutine writes its next one during the
// call. Destroy comes only after resume has returned, as a frame must not be freed while it runs;
// Stop relies on this when a task stops itself.
void Resume(TaskState& state)
{
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.stopped || state.finished) {
        state.Destroy();
    }
}

// The frame check comes first, so even a zero wait begun in frame 10 is due in frame 11 at the
// earliest, and a predicate is not called in the frame that set it. End-of-frame and fixed-step
// waits fall to the default, since their own steps test for them.
bool IsDue(const TaskState& state)
{
    switch (state.wait) {
    case WaitKind::NextFrame:
        return Time::GetFrameCount() > state.frameStarted;
    case WaitKind::ScaledSeconds:
        return Time::GetFrameCount() > state.frameStarted && Time::GetTime() >= state.until;
    case WaitKind::RealSeconds:
        return Time::GetFrameCount() > state.frameStarted && Time::GetUnscaledTime() >= state.until;
    case WaitKind::Predicate:
        return Time::GetFrameCount() > state.frameStarted && state.predicate && state.predicate();
    default:
        return false;
    }
}

template <class Test>
void RunWhere(Test test)
{
    // A snapshot: tasks started during this step have run their first step already.
    const std::vector<std::shared_ptr<TaskState>> snapshot = Running();
    for (const auto& state : snapshot) {
        // Tested at each turn, as a task resumed earlier in the loop may have stopped this one.
        if (!state->stopped && !state->finished && !state->running && test(*state)) {
            Resume(*state);
        }
    }
    std::erase_if(Running(), [](const auto& state) { return state->stopped || state->finished; });
}

} // namespace

void TaskState::Destroy()
{
    if (root) {
        // Root is cleared before the destroy, so a destructor in the frame that reaches Destroy
        // again finds nothing to free. A nested Task held in its parent's frame is unwound with
        // it.
        auto frame = std::exchange(root, {});
        current = {};
        frame.destroy();
    }
}

bool TaskHandle::IsRunning() const
{
    const auto state = m_state.lock();
    return state && !state->stopped && !state->finished;
}

void TaskHandle::Stop()
{
    const auto state = m_state.lock();
    if (!state || state->stopped || state->finished) {
        return;
    }
    state->stopped = true;
    if (!state->running) {
        state->Destroy();
    }
}

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept
{
    promise_type& promise = self.promise();
    TaskState* state = promise.state;
    // Goes straight on in the parent within the same resume, so a nested task's end costs no extra
    // frame. A stopped task skips this and returns to Resume, which unwinds it.
    if (promise.parent && state != nullptr && !state->stopped) {
        state->current = promise.parent;
        state->wait = WaitKind::None;
        return promise.parent;
    }
    if (state != nullptr && !promise.parent) {
        state->finished = true;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception()
{
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(fmt::format("A task stopped on an exception: {}", error.what()));
    } catch (...) {
        Log::Error("A task stopped on an exception");
    }
    if (state != nullptr) {
        // Also keeps FinalAwaiter from resuming a parent, so an exception in a nested task ends
        // the whole task.
        state->stopped = true;
    }
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) noexcept
{
    promise_type& child = m_handle.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    if (child.state != nullptr) {
        child.state->current = m_handle;
        child.state->wait = WaitKind::Nested;
    }
    return m_handle;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> self)
{
    TaskState* state = self.promise().state;
    if (state == nullptr) {
        return;
    }
    state->current = self;
    state->wait = kind;
    state->frameStarted = Time::GetFrameCount();
    state->predicate = std::move(predicate);
    if (kind == WaitKind::ScaledSeconds) {
        // The deadline is fixed at suspension: a 2-second wait begun at 10.5 is due from 12.5.
        state->until = Time::GetTime() + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        state->until = Time::GetUnscaledTime() + seconds;
    }
}

WaitAwaiter NextFrame()
{
    return {WaitKind::NextFrame};
}

WaitAwaiter EndOfFrame()
{
    return {WaitKind::EndOfFrame};
}

WaitAwaiter FixedStep()
{
    return {WaitKind::FixedStep};
}

WaitAwaiter WaitSeconds(double seconds)
{
    return {WaitKind::ScaledSeconds, seconds};
}

WaitAwaiter WaitRealSeconds(double seconds)
{
    return {WaitKind::RealSeconds, seconds};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate)
{
    return {WaitKind::Predicate, 0, std::move(predicate)};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate)
{
    return {WaitKind::Predicate, 0, [predicate = std::move(predicate)] { return !predicate(); }};
}

TaskHandle TaskScheduler::Start(Task task)
{
    if (!task.IsValid()) {
        return {};
    }
    // Takes the frame over from `task`, whose destructor would otherwise destroy it.
    auto handle = task.TakeHandle();
    auto state = std::make_shared<TaskState>();
    state->root = handle;
    state->current = handle;
    handle.promise().state = state.get();
    Running().push_back(state);
    TaskHandle result{state};
    Resume(*state);
    if (state->stopped || state->finished) {
        std::erase(Running(), state);
    }
    return result;
}

void TaskScheduler::RunFrameStep()
{
    RunWhere(IsDue);
}

void TaskScheduler::RunEndOfFrame()
{
    RunWhere([](const TaskState& state) { return state.wait == WaitKind::EndOfFrame; });
}

void TaskScheduler::RunFixedStep()
{
    RunWhere([](const TaskState& state) { return state.wait == WaitKind::FixedStep; });
}

void TaskScheduler::StopAll()
{
    // A frame unwound here may stop or start tasks: take them out first, and go on until none is left.
    for (int round = 0; round < 16 && !Running().empty(); ++round) {
        const std::vector<std::shared_ptr<TaskState>> stopping = std::exchange(Running(), {});
        for (const auto& state : stopping) {
            if (!state->running) {
                // Flagged before unwinding, so handles used by the frame's destructors already see
                // the task as ended.
                state->stopped = true;
                state->Destroy();
            }
        }
    }
}

int TaskScheduler::RunningCount()
{
    return static_cast<int>(Running().size());
}

namespace Tasks {

TaskHandle Start(Task task)
{
    return TaskScheduler::Start(std::move(task));
}

int RunningCount()
{
    return TaskScheduler::RunningCount();
}

} // namespace Tasks

} // namespace Engine
