#pragma once

#include "core/easing/ease.h"
#include "engine/tasks/task.h"
#include "engine/time/time.h"

#include <functional>

namespace ZRGameCore::TweenSteps {

inline float FrameTime(bool unscaledTime)
{
    return unscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
}

/// Limits to [0, 1]; a value that is not a number counts as past the end.
inline float Clamp01(float value)
{
    return value < 0 ? 0 : value < 1 ? value : 1;
}

/// The step rule every timed move, scale and value tween shares. Each step first ends the tween once the elapsed
/// time is past the duration (or cannot be compared with it): `endAction`, then `finishedCallback`. Otherwise it adds
/// the frame time, eases the progress and hands start + (end - start) x eased to `apply`, then waits a frame. `apply`
/// and `endAction` answer false when their target has gone, which ends the tween without a call back.
template <class Value, class Apply, class EndAction>
Engine::Task TimedStep(Value start, Value end, float duration, ZRCore::Easing::EaseFunction function, Apply apply,
                       EndAction endAction, std::function<void()> finishedCallback, bool clamp, bool unscaledTime)
{
    float elapsed = 0;
    for (;;) {
        if (!(elapsed <= duration)) {
            if (endAction() && finishedCallback) {
                finishedCallback();
            }
            co_return;
        }
        elapsed += FrameTime(unscaledTime);
        float progress = elapsed / duration;
        progress = clamp ? Clamp01(progress) : progress;
        float eased = function(progress);
        eased = clamp ? Clamp01(eased) : eased;
        if (!apply(start + (end - start) * eased)) {
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

} // namespace ZRGameCore::TweenSteps
