#pragma once

#include "core/easing/ease.h"
#include "engine/math/vector.h"
#include "engine/tasks/task.h"

#include <functional>
#include <memory>

namespace Engine {
class Transform;
} // namespace Engine

namespace ZRGameCore {

/// Frame-driven waits and transform tweens for the core's screens. Each call only builds a task; the caller starts
/// it on a runner and keeps the handle to stop it. `finishedCallback` runs once when the task ends normally, never
/// when it is stopped; `onValueChanged` hears each value a tween applies. A tween whose object is destroyed ends
/// quietly.
class CoroutineUtils {
public:
    using Callback = std::function<void()>;
    using VectorCallback = std::function<void(Engine::Vec3)>;
    using Curve = std::shared_ptr<const ZRCore::Easing::EaseCurve>;
    using Type = ZREase::Type;

    /// Waits the seconds of scaled game time, then calls back.
    static Engine::Task Delay(float delayInSeconds, Callback finishedCallback);
    /// Waits the seconds of real time, then calls back.
    static Engine::Task DelayRealtime(float delayInSeconds, Callback finishedCallback);
    /// Calls back `frames` frames after the first step; at once for none.
    static Engine::Task WaitFrames(int frames, Callback finishedCallback);
    /// Calls back at the end of the current frame.
    static Engine::Task WaitForEndOfFrame(Callback finishedCallback);

    /// Moves the world position from origin to target over `duration` seconds.
    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                               Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Curve curve, VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    /// The same on the local position.
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Curve curve, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// Changes the local scale.
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Curve curve, VectorCallback onValueChanged = {},
                                Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// Turns the world rotation to the Euler angles (degrees), covering `rotationSpeed` of the way a second.
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed,
                               Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                               Callback finishedCallback = {}, bool unscaledTime = false);
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed, Curve curve,
                               VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                               bool unscaledTime = false);
    /// Turns the world rotation to the Euler angles (degrees) over `duration` seconds.
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                 Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                 Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                 VectorCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                                 bool unscaledTime = false);
    /// The same on the local rotation.
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                      Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                      Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                      VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
};

} // namespace ZRGameCore

namespace ZRGameplay {

/// The same waits and tweens for the gameplay kit and the game, always on scaled time.
class CoroutineUtils {
public:
    using Callback = std::function<void()>;
    using Curve = std::shared_ptr<const ZRCore::Easing::EaseCurve>;
    using Type = ZREase::Type;
    using Core = ZRGameCore::CoroutineUtils;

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

    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::MoveTo(transform, origin, target, duration, Core::Type(static_cast<int>(type)), {},
                            std::move(finishedCallback), clamp);
    }
    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::MoveTo(transform, origin, target, duration, std::move(curve), {}, std::move(finishedCallback),
                            clamp);
    }
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Type type = Type::LINEAR, Callback finishedCallback = {},
                                    bool clamp = true)
    {
        return Core::MoveToLocal(transform, origin, target, duration, Core::Type(static_cast<int>(type)), {},
                                 std::move(finishedCallback), clamp);
    }
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::MoveToLocal(transform, origin, target, duration, std::move(curve), {}, std::move(finishedCallback),
                                 clamp);
    }
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Type type = Type::LINEAR, Callback finishedCallback = {},
                                bool clamp = true)
    {
        return Core::ScaleTo(transform, startScale, endScale, duration, Core::Type(static_cast<int>(type)), {},
                             std::move(finishedCallback), clamp);
    }
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::ScaleTo(transform, startScale, endScale, duration, std::move(curve), {},
                             std::move(finishedCallback), clamp);
    }
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed,
                               Type type = Type::LINEAR, Callback finishedCallback = {})
    {
        return Core::Rotate(transform, targetRot, rotationSpeed, Core::Type(static_cast<int>(type)), {},
                            std::move(finishedCallback));
    }
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed, Curve curve,
                               Callback finishedCallback = {})
    {
        return Core::Rotate(transform, targetRot, rotationSpeed, std::move(curve), {}, std::move(finishedCallback));
    }
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                 Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateTo(transform, targetRot, duration, Core::Type(static_cast<int>(type)), {},
                              std::move(finishedCallback), clamp);
    }
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                 Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateTo(transform, targetRot, duration, std::move(curve), {}, std::move(finishedCallback), clamp);
    }
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                      Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateToLocal(transform, targetRot, duration, Core::Type(static_cast<int>(type)), {},
                                   std::move(finishedCallback), clamp);
    }
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                      Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateToLocal(transform, targetRot, duration, std::move(curve), {}, std::move(finishedCallback),
                                   clamp);
    }
};

} // namespace ZRGameplay
