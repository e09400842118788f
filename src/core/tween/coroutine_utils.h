#pragma once

#include "engine/tasks/task.h"

#include <functional>

namespace ZRGameCore {

/// Frame-driven waits for the core's screens. Each call only builds a task; the caller starts it on a runner and
/// keeps the handle to stop it. A callback runs once when the task ends normally, never when it is stopped.
class CoroutineUtils {
public:
    using Callback = std::function<void()>;

    /// Waits the seconds of scaled game time, then calls back.
    static Engine::Task Delay(float delayInSeconds, Callback finishedCallback);
    /// Waits the seconds of real time, then calls back.
    static Engine::Task DelayRealtime(float delayInSeconds, Callback finishedCallback);
    /// Calls back `frames` frames after the first step; at once for none.
    static Engine::Task WaitFrames(int frames, Callback finishedCallback);
    /// Calls back at the end of the current frame.
    static Engine::Task WaitForEndOfFrame(Callback finishedCallback);
};

} // namespace ZRGameCore

namespace ZRGameplay {

/// The same waits for the gameplay kit and the game.
class CoroutineUtils {
public:
    using Callback = std::function<void()>;

    static Engine::Task Delay(float delayInSeconds, Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::Delay(delayInSeconds, std::move(finishedCallback));
    }
    static Engine::Task DelayRealTime(float delayInSeconds, Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::DelayRealtime(delayInSeconds, std::move(finishedCallback));
    }
    static Engine::Task WaitFrames(int frames, Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::WaitFrames(frames, std::move(finishedCallback));
    }
    static Engine::Task WaitForEndOfFrame(Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::WaitForEndOfFrame(std::move(finishedCallback));
    }
};

} // namespace ZRGameplay
