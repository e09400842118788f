/*
 * Builds the tasks that move, scale and turn a transform frame by frame, and the waits that end in
 * a callback. Each public tween swaps its Transform& for a reference to the owning object at the
 * call, then passes through an outer coroutine that turns the Type or Curve into an ease function
 * and awaits an inner task. Positions and scales go through TweenSteps::TimedStep, while the
 * rotations run their own loops here. Both rotation loops test the owner again after each frame
 * wait, before they touch its transform, so a destroyed object ends the tween without the
 * finishing callback.
 */
#include "core/tween/coroutine_utils.h"

#include "core/tween/timed_step.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace ZRGameCore {
namespace {

using Engine::Quat;
using Engine::Vec3;
using Ease = ZRCore::Easing::EaseFunction;

// Callbacks are optional and default to empty; calling an empty std::function would throw, so the
// tweens and waits here go through this test.
template <class Callback, class... Arguments>
void Call(const Callback& callback, Arguments... arguments)
{
    if (callback) {
        callback(arguments...);
    }
}

using TweenSteps::Clamp01;
using TweenSteps::FrameTime;

/// Interpolates along the shorter arc and normalises.
Quat Nlerp(Quat from, Quat to, float t)
{
    // q and -q are the same rotation, but a negative dot product means the straight blend would
    // take the long way round; flipping the sign of one end picks the short way.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    // Blending the four parts shortens the quaternion, so it must be scaled back to length 1.
    // Halfway from (w 1, x 0) to (w 0, x 1) is (0.5, 0.5) with length about 0.707, which
    // normalises to a 90 degree turn about x.
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                               from.z + (to.z - from.z) * t));
}

// Selects the setter that Apply uses, so that one tween body serves world moves, local moves and
// scaling.
enum class Target { Position, LocalPosition, LocalScale };

void Apply(Engine::Transform& transform, Target target, Vec3 value)
{
    switch (target) {
    case Target::Position:
        transform.SetPosition(value);
        break;
    case Target::LocalPosition:
        transform.SetLocalPosition(value);
        break;
    case Target::LocalScale:
        transform.SetLocalScale(value);
        break;
    }
}

/// The move and scale tweens: the shared step rule on a transform, whose end action sets the end exactly.
Engine::Task TimedVectorTween(Engine::Ref<Engine::GameObject> owner, Target target, Vec3 start, Vec3 end,
                              float duration, Ease function, CoroutineUtils::VectorCallback onValueChanged,
                              CoroutineUtils::Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Returns whether the tween may go on. The owner is tested a second time at the end because
    // onValueChanged is outside code that may destroy the object during the call.
    const auto apply = [owner, target, onValueChanged](Vec3 value) {
        if (!owner) {
            return false;
        }
        Apply(owner->GetTransform(), target, value);
        Call(onValueChanged, value);
        return static_cast<bool>(owner);
    };
    // Writes the given end value itself, so no rounding or overshoot from the easing remains. It
    // does not call onValueChanged.
    const auto endAction = [owner, target, end] {
        if (!owner) {
            return false;
        }
        Apply(owner->GetTransform(), target, end);
        return true;
    };
    // This function is no coroutine: it returns the task that TimedStep builds, and the lambdas
    // hold their own copies of the owner and the end value.
    return TweenSteps::TimedStep(start, end, duration, std::move(function), apply, endAction,
                                 std::move(finishedCallback), clamp, unscaledTime);
}

// Turns from the rotation found when the body first runs to targetRot within a set time. Each step
// adds the frame's time before easing, so the first one already shows one frame of progress. With
// duration 0.1 and frames of 0.04 s, elapsed goes 0.04, 0.08, 0.12, and the frame after that sets
// the end and finishes.
Engine::Task RotateToInternal(bool isLocal, Engine::Ref<Engine::GameObject> owner, Vec3 targetRot, float duration,
                              Ease function, CoroutineUtils::VectorCallback onValueChanged,
                              CoroutineUtils::Callback finishedCallback, bool clamp, bool unscaledTime)
{
    if (!owner) {
        co_return;
    }
    // One setter for both spaces; it must match the getter chosen for the start below, or the
    // tween would blend a local rotation with a world one.
    const auto set = [isLocal](Engine::Transform& transform, Quat rotation) {
        isLocal ? transform.SetLocalRotation(rotation) : transform.SetRotation(rotation);
    };
    const Quat start = isLocal ? owner->GetTransform().GetLocalRotation() : owner->GetTransform().GetRotation();
    const Quat end = Engine::FromEuler(targetRot);
    float elapsed = 0;
    while (owner) {
        // Tested before the division below, so a duration of 0 or less sets the end in the first
        // step and never divides by zero. The negated form also finishes when the comparison
        // involves NaN.
        if (!(elapsed < duration)) {
            set(owner->GetTransform(), end);
            Call(finishedCallback);
            co_return;
        }
        elapsed += FrameTime(unscaledTime);
        const float eased = function(elapsed / duration);
        // The clamp acts on the eased value, not on the time ratio. In the last moving step the
        // ratio can pass 1, as in 0.12 / 0.1 = 1.2, and a curve that overshoots on purpose is
        // flattened too unless clamp is false.
        const Quat rotation = Nlerp(start, end, clamp ? Clamp01(eased) : eased);
        set(owner->GetTransform(), rotation);
        Call(onValueChanged, Engine::ToEuler(rotation));
        co_await Engine::NextFrame();
    }
}

// Progress t grows by frame time times rotationSpeed, so the turn lasts about 1 / rotationSpeed
// seconds whatever its angle: speed 2 takes half a second. The speed must be positive for t to
// reach 1 and the task to finish by itself.
Engine::Task RotateInternal(Engine::Ref<Engine::GameObject> owner, Vec3 targetRot, float rotationSpeed, Ease function,
                            CoroutineUtils::VectorCallback onValueChanged, CoroutineUtils::Callback finishedCallback,
                            bool unscaledTime)
{
    if (!owner) {
        co_return;
    }
    const Quat start = owner->GetTransform().GetRotation();
    const Quat end = Engine::FromEuler(targetRot);
    float t = 0;
    while (owner) {
        // Fetched anew on each pass and not used after the wait, since the object may be gone by
        // then.
        Engine::Transform& transform = owner->GetTransform();
        // The first pass applies the ease at t = 0, before any time has been added. The eased
        // value goes in without a clamp, so an overshooting curve is passed on as it is.
        transform.SetRotation(Engine::Slerp(start, end, function(t)));
        // Reports the rotation read back from the transform, not the value that was handed to it.
        Call(onValueChanged, Engine::ToEuler(transform.GetRotation()));
        co_await Engine::NextFrame();
        t += FrameTime(unscaledTime) * rotationSpeed;
        // The owner may have gone during the wait, so it is tested before the end is written; if
        // it has, the loop condition ends the task. Since t of 1 or more leaves here, the ease is
        // never asked for such a value: speed 2 with 0.2 s frames applies 0, 0.4 and 0.8, then the
        // exact end.
        if (!(t < 1) && owner) {
            owner->GetTransform().SetRotation(end);
            Call(finishedCallback);
            co_return;
        }
    }
}

// This overload pair lets the templates below take either a Type or a Curve and still give the
// inner tasks one kind of function.
Ease Resolve(CoroutineUtils::Type type)
{
    return ZREase::GetEase(type);
}

Ease Resolve(const CoroutineUtils::Curve& curve)
{
    return ZREase::GetEase(curve);
}

// clang-tidy 14 reads a coroutine's moved parameters as used again at the await: no value is used after its move.
// NOLINTBEGIN(bugprone-use-after-move)

/// The outer task of a tween: resolves the ease at its first step and runs the inner task nested.
template <class Easing>
Engine::Task Vector(Engine::Ref<Engine::GameObject> owner, Target target, Vec3 start, Vec3 end, float duration,
                    Easing easing, CoroutineUtils::VectorCallback onValueChanged,
                    CoroutineUtils::Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The arguments live in this coroutine's frame, so they can be moved on to the inner task; the
    // await keeps this task unfinished until the inner one ends.
    co_await TimedVectorTween(std::move(owner), target, start, end, duration, Resolve(easing),
                              std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

// The outer task for turns of fixed duration; isLocal travels through unchanged to choose the
// space.
template <class Easing>
Engine::Task RotationTo(bool isLocal, Engine::Ref<Engine::GameObject> owner, Vec3 targetRot, float duration,
                        Easing easing, CoroutineUtils::VectorCallback onValueChanged,
                        CoroutineUtils::Callback finishedCallback, bool clamp, bool unscaledTime)
{
    co_await RotateToInternal(isLocal, std::move(owner), targetRot, duration, Resolve(easing),
                              std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

// The outer task for turns given by speed. It carries no clamp flag because RotateInternal has
// none.
template <class Easing>
Engine::Task Rotation(Engine::Ref<Engine::GameObject> owner, Vec3 targetRot, float rotationSpeed, Easing easing,
                      CoroutineUtils::VectorCallback onValueChanged, CoroutineUtils::Callback finishedCallback,
                      bool unscaledTime)
{
    co_await RotateInternal(std::move(owner), targetRot, rotationSpeed, Resolve(easing), std::move(onValueChanged),
                            std::move(finishedCallback), unscaledTime);
}
// NOLINTEND(bugprone-use-after-move)

Engine::Ref<Engine::GameObject> OwnerOf(Engine::Transform& transform)
{
    // Reads the transform at once, so it must be alive when a tween is requested; from then on the
    // tween holds just the object reference.
    return &transform.GetGameObject();
}

} // namespace

// An ordinary function, so OwnerOf runs during the call and the Transform& does not have to
// outlive it. The caller supplies the origin; the current position is not read.
Engine::Task CoroutineUtils::MoveTo(Engine::Transform& transform, Vec3 origin, Vec3 target, float duration, Type type,
                                    VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                    bool unscaledTime)
{
    return Vector(OwnerOf(transform), Target::Position, origin, target, duration, type, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::MoveTo(Engine::Transform& transform, Vec3 origin, Vec3 target, float duration, Curve curve,
                                    VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                    bool unscaledTime)
{
    return Vector(OwnerOf(transform), Target::Position, origin, target, duration, std::move(curve),
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::MoveToLocal(Engine::Transform& transform, Vec3 origin, Vec3 target, float duration,
                                         Type type, VectorCallback onValueChanged, Callback finishedCallback,
                                         bool clamp, bool unscaledTime)
{
    return Vector(OwnerOf(transform), Target::LocalPosition, origin, target, duration, type, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::MoveToLocal(Engine::Transform& transform, Vec3 origin, Vec3 target, float duration,
                                         Curve curve, VectorCallback onValueChanged, Callback finishedCallback,
                                         bool clamp, bool unscaledTime)
{
    return Vector(OwnerOf(transform), Target::LocalPosition, origin, target, duration, std::move(curve),
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::ScaleTo(Engine::Transform& transform, Vec3 startScale, Vec3 endScale, float duration,
                                     Type type, VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                     bool unscaledTime)
{
    return Vector(OwnerOf(transform), Target::LocalScale, startScale, endScale, duration, type,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::ScaleTo(Engine::Transform& transform, Vec3 startScale, Vec3 endScale, float duration,
                                     Curve curve, VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                     bool unscaledTime)
{
    return Vector(OwnerOf(transform), Target::LocalScale, startScale, endScale, duration, std::move(curve),
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

// Unlike the moves, no start is passed: the inner task reads the rotation when it first runs, so
// turns made between building and starting the task count.
Engine::Task CoroutineUtils::Rotate(Engine::Transform& transform, Vec3 targetRot, float rotationSpeed, Type type,
                                    VectorCallback onValueChanged, Callback finishedCallback, bool unscaledTime)
{
    return Rotation(OwnerOf(transform), targetRot, rotationSpeed, type, std::move(onValueChanged),
                    std::move(finishedCallback), unscaledTime);
}

Engine::Task CoroutineUtils::Rotate(Engine::Transform& transform, Vec3 targetRot, float rotationSpeed, Curve curve,
                                    VectorCallback onValueChanged, Callback finishedCallback, bool unscaledTime)
{
    return Rotation(OwnerOf(transform), targetRot, rotationSpeed, std::move(curve), std::move(onValueChanged),
                    std::move(finishedCallback), unscaledTime);
}

Engine::Task CoroutineUtils::RotateTo(Engine::Transform& transform, Vec3 targetRot, float duration, Type type,
                                      VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                      bool unscaledTime)
{
    return RotationTo(false, OwnerOf(transform), targetRot, duration, type, std::move(onValueChanged),
                      std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::RotateTo(Engine::Transform& transform, Vec3 targetRot, float duration, Curve curve,
                                      VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                      bool unscaledTime)
{
    return RotationTo(false, OwnerOf(transform), targetRot, duration, std::move(curve), std::move(onValueChanged),
                      std::move(finishedCallback), clamp, unscaledTime);
}

// The leading true selects the local getter and setter pair; RotateTo passes false to the same
// code.
Engine::Task CoroutineUtils::RotateToLocal(Engine::Transform& transform, Vec3 targetRot, float duration, Type type,
                                           VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                           bool unscaledTime)
{
    return RotationTo(true, OwnerOf(transform), targetRot, duration, type, std::move(onValueChanged),
                      std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::RotateToLocal(Engine::Transform& transform, Vec3 targetRot, float duration, Curve curve,
                                           VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                           bool unscaledTime)
{
    return RotationTo(true, OwnerOf(transform), targetRot, duration, std::move(curve), std::move(onValueChanged),
                      std::move(finishedCallback), clamp, unscaledTime);
}

// The callback is a by-value parameter and so lives in the coroutine frame across the wait. A task
// stopped while waiting never gets to the call.
Engine::Task CoroutineUtils::Delay(float delayInSeconds, Callback finishedCallback)
{
    co_await Engine::WaitSeconds(delayInSeconds);
    Call(finishedCallback);
}

Engine::Task CoroutineUtils::DelayRealtime(float delayInSeconds, Callback finishedCallback)
{
    co_await Engine::WaitRealSeconds(delayInSeconds);
    Call(finishedCallback);
}

// A count of 0 or less skips the loop, so the callback runs within the first step; a count of 3
// waits for three frames first.
Engine::Task CoroutineUtils::WaitFrames(int frames, Callback finishedCallback)
{
    for (int counter = 0; counter < frames; ++counter) {
        co_await Engine::NextFrame();
    }
    Call(finishedCallback);
}

Engine::Task CoroutineUtils::WaitForEndOfFrame(Callback finishedCallback)
{
    co_await Engine::EndOfFrame();
    Call(finishedCallback);
}

} // namespace ZRGameCore
