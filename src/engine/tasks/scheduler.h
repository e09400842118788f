#pragma once

#include "engine/tasks/task.h"

#include <memory>
#include <vector>

namespace Engine {

/// Keeps every running task and resumes those whose wait is over, at the frame steps the world calls.
struct TaskScheduler {
    static TaskHandle Start(Task task);
    /// The task step: next-frame, time and predicate waits.
    static void RunFrameStep();
    static void RunEndOfFrame();
    static void RunFixedStep();
    static int RunningCount();
    /// Stops every task still waiting, as the world ends; their frames are unwound here.
    static void StopAll();
};

} // namespace Engine
