/*
 * Starts tweens as tasks on a shared coroutine host, so that a caller can animate a transform,
 * colour, alpha or plain number without running the task itself. Each Auto function passes its
 * arguments to a function in Tweens, which builds the task, and gives that task to Run, which
 * hands it to the CoroutineHelper instance. The handle that comes back is the caller's means to
 * end the tween early through Stop. No record of running tweens is kept here, so callers must
 * store the handles they need. Most motions come in two forms, one taking a Type and one taking a
 * Curve.
 */
#include "gameplay/tweens/auto_extensions_core.h"

#include "core/singletons/coroutine_helper.h"

namespace ZRGameplay {

// Takes the task by value and gives it up to the host. The Auto functions build their task as the
// argument of this call, so the Tweens function has already been called when the host is looked
// up.
Engine::TaskHandle AutoExtensionsCore::Run(Engine::Task task)
{
    ZRCore::Utils::CoroutineHelper* host = ZRCore::Utils::CoroutineHelper::Instance();
    // With no host the task is dropped when this function returns and the caller gets a
    // default-constructed handle. Nothing here calls the finished callback in that case, so code
    // that waits for it must not take a start for granted.
    return host != nullptr ? host->Run(std::move(task)) : Engine::TaskHandle{};
}

// The handle is a non-const reference, so the caller must keep it in a variable; the result of an
// Auto function can't be passed in directly.
void AutoExtensionsCore::Stop(Engine::TaskHandle& handle)
{
    // Exist is asked first so that Instance is called only when there is a host to stop the task
    // on. Without one, nothing is done and the handle stays as it was.
    if (ZRCore::Utils::CoroutineHelper::Exist()) {
        ZRCore::Utils::CoroutineHelper::Instance()->Stop(handle);
    }
}

// The start comes from the caller and the transform's present position isn't read here. To move
// from where the object stands, pass its current position as origin. Origin and target have the
// same type, so swapping them still compiles and exchanges the two ends of the move.
Engine::TaskHandle AutoExtensionsCore::AutoMoveTo(Engine::Transform& transform, Engine::Vec3 origin,
                                                  Engine::Vec3 target, float duration, Type type,
                                                  VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                                  bool unscaledTime)
{
    // The callbacks are this function's own copies and are used once, so they are moved on rather
    // than copied again. The transform goes by reference, and nothing here extends its life while
    // the task is pending.
    return Run(Tweens::MoveTo(transform, origin, target, duration, type, std::move(onValueChanged),
                              std::move(finishedCallback), clamp, unscaledTime));
}

// Chosen over the form above by the type of the fifth argument alone; the other parameters and
// their order are the same. Keep the two in step when changing either.
Engine::TaskHandle AutoExtensionsCore::AutoMoveTo(Engine::Transform& transform, Engine::Vec3 origin,
                                                  Engine::Vec3 target, float duration, Curve curve,
                                                  VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                                  bool unscaledTime)
{
    // The curve is moved as well, because it is a by-value parameter that is not read again after
    // this call.
    return Run(Tweens::MoveTo(transform, origin, target, duration, std::move(curve), std::move(onValueChanged),
                              std::move(finishedCallback), clamp, unscaledTime));
}

// Differs from AutoMoveTo only in the Tweens function it calls. Both take the same parameter
// types, so the compiler can't catch a position given in the wrong space.
Engine::TaskHandle AutoExtensionsCore::AutoMoveToLocal(Engine::Transform& transform, Engine::Vec3 origin,
                                                       Engine::Vec3 target, float duration, Type type,
                                                       VectorCallback onValueChanged, Callback finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Run(Tweens::MoveToLocal(transform, origin, target, duration, type, std::move(onValueChanged),
                                   std::move(finishedCallback), clamp, unscaledTime));
}

// Curve form of the local move; the origin and target must be in the same space as those of the
// Type form.
Engine::TaskHandle AutoExtensionsCore::AutoMoveToLocal(Engine::Transform& transform, Engine::Vec3 origin,
                                                       Engine::Vec3 target, float duration, Curve curve,
                                                       VectorCallback onValueChanged, Callback finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Run(Tweens::MoveToLocal(transform, origin, target, duration, std::move(curve), std::move(onValueChanged),
                                   std::move(finishedCallback), clamp, unscaledTime));
}

// Both scales are given in full as vectors, and the present scale isn't read here. For example, a
// start of (1, 1, 1) and an end of (2, 2, 2) are passed on unchanged as the two ends.
Engine::TaskHandle AutoExtensionsCore::AutoScaleTo(Engine::Transform& transform, Engine::Vec3 startScale,
                                                   Engine::Vec3 endScale, float duration, Type type,
                                                   VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                                   bool unscaledTime)
{
    // Clamp and unscaledTime are neighbouring bools, so swapping them would compile without a
    // warning. Keep them in this order, clamp first.
    return Run(Tweens::ScaleTo(transform, startScale, endScale, duration, type, std::move(onValueChanged),
                               std::move(finishedCallback), clamp, unscaledTime));
}

// No step here ends a scale tween started earlier on the same transform. A caller that replaces
// one should stop the old handle first, or two tasks may write the same scale.
Engine::TaskHandle AutoExtensionsCore::AutoScaleTo(Engine::Transform& transform, Engine::Vec3 startScale,
                                                   Engine::Vec3 endScale, float duration, Curve curve,
                                                   VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                                   bool unscaledTime)
{
    return Run(Tweens::ScaleTo(transform, startScale, endScale, duration, std::move(curve), std::move(onValueChanged),
                               std::move(finishedCallback), clamp, unscaledTime));
}

// Driven by a speed, where the other tweens here take a duration: a third argument of 90 is a rate
// here but a length of time in AutoRotateTo. There is no clamp either, so the seventh argument is
// unscaledTime, while in AutoRotateTo the seventh is clamp. Check both when changing a call from
// one to the other.
Engine::TaskHandle AutoExtensionsCore::AutoRotate(Engine::Transform& transform, Engine::Vec3 targetRot,
                                                  float rotationSpeed, Type type, VectorCallback onValueChanged,
                                                  Callback finishedCallback, bool unscaledTime)
{
    return Run(Tweens::Rotate(transform, targetRot, rotationSpeed, type, std::move(onValueChanged),
                              std::move(finishedCallback), unscaledTime));
}

// Takes a curve along with the speed; as in the Type form, no duration is passed on.
Engine::TaskHandle AutoExtensionsCore::AutoRotate(Engine::Transform& transform, Engine::Vec3 targetRot,
                                                  float rotationSpeed, Curve curve, VectorCallback onValueChanged,
                                                  Callback finishedCallback, bool unscaledTime)
{
    return Run(Tweens::Rotate(transform, targetRot, rotationSpeed, std::move(curve), std::move(onValueChanged),
                              std::move(finishedCallback), unscaledTime));
}

// Takes only the target rotation. Unlike the move and scale functions it has no parameter for the
// start, so a caller can't choose one through this call.
Engine::TaskHandle AutoExtensionsCore::AutoRotateTo(Engine::Transform& transform, Engine::Vec3 targetRot,
                                                    float duration, Type type, VectorCallback onValueChanged,
                                                    Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::RotateTo(transform, targetRot, duration, type, std::move(onValueChanged),
                                std::move(finishedCallback), clamp, unscaledTime));
}

// Curve form of the timed rotation, with the clamp flag that AutoRotate lacks.
Engine::TaskHandle AutoExtensionsCore::AutoRotateTo(Engine::Transform& transform, Engine::Vec3 targetRot,
                                                    float duration, Curve curve, VectorCallback onValueChanged,
                                                    Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::RotateTo(transform, targetRot, duration, std::move(curve), std::move(onValueChanged),
                                std::move(finishedCallback), clamp, unscaledTime));
}

// Same parameters as AutoRotateTo, but handed to RotateToLocal, so the two are easily mistaken for
// each other at a call.
Engine::TaskHandle AutoExtensionsCore::AutoRotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot,
                                                         float duration, Type type, VectorCallback onValueChanged,
                                                         Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::RotateToLocal(transform, targetRot, duration, type, std::move(onValueChanged),
                                     std::move(finishedCallback), clamp, unscaledTime));
}

// The curve takes the place of the type in fourth position, one place earlier than in the move
// functions, because there is no start value.
Engine::TaskHandle AutoExtensionsCore::AutoRotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot,
                                                         float duration, Curve curve, VectorCallback onValueChanged,
                                                         Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::RotateToLocal(transform, targetRot, duration, std::move(curve), std::move(onValueChanged),
                                     std::move(finishedCallback), clamp, unscaledTime));
}

// The first argument decides what is coloured: a graphic, a shared material or a mesh renderer,
// each with its own function in Tweens. Its callback receives colours, not vectors or floats.
Engine::TaskHandle AutoExtensionsCore::AutoLerpColourTo(Engine::Graphic& graphic, Engine::Color startColour,
                                                        Engine::Color endColour, float duration, Type type,
                                                        ColourCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpGraphicColour(graphic, startColour, endColour, duration, type, std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

Engine::TaskHandle AutoExtensionsCore::AutoLerpColourTo(Engine::Graphic& graphic, Engine::Color startColour,
                                                        Engine::Color endColour, float duration, Curve curve,
                                                        ColourCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpGraphicColour(graphic, startColour, endColour, duration, std::move(curve),
                                         std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// The material comes as a shared pointer, not a reference, so this call holds a share of it. The
// caller's own pointer stays valid, since only the parameter is moved from.
Engine::TaskHandle AutoExtensionsCore::AutoLerpColourTo(std::shared_ptr<Engine::Material> material,
                                                        Engine::Color startColour, Engine::Color endColour,
                                                        float duration, Type type, ColourCallback onValueChanged,
                                                        Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpMaterialColour(std::move(material), startColour, endColour, duration, type,
                                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// Material and curve are both moved on; neither may be read after the call to Tweens.
Engine::TaskHandle AutoExtensionsCore::AutoLerpColourTo(std::shared_ptr<Engine::Material> material,
                                                        Engine::Color startColour, Engine::Color endColour,
                                                        float duration, Curve curve, ColourCallback onValueChanged,
                                                        Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpMaterialColour(std::move(material), startColour, endColour, duration, std::move(curve),
                                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// Takes the renderer by reference, so unlike the material form it holds no ownership, and the
// caller must see to the renderer's lifetime.
Engine::TaskHandle AutoExtensionsCore::AutoLerpColourTo(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                                        Engine::Color endColour, float duration, Type type,
                                                        ColourCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpRendererColour(renderer, startColour, endColour, duration, type, std::move(onValueChanged),
                                          std::move(finishedCallback), clamp, unscaledTime));
}

Engine::TaskHandle AutoExtensionsCore::AutoLerpColourTo(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                                        Engine::Color endColour, float duration, Curve curve,
                                                        ColourCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpRendererColour(renderer, startColour, endColour, duration, std::move(curve),
                                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// The alpha forms all call LerpAlpha, and the type of the first argument picks the overload there.
// A fade-out passes 1 as startAlpha and 0 as endAlpha; the graphic's present alpha isn't read
// here.
Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(Engine::Graphic& graphic, float startAlpha, float endAlpha,
                                                       float duration, Type type, FloatCallback onValueChanged,
                                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(graphic, startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime));
}

Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(Engine::Graphic& graphic, float startAlpha, float endAlpha,
                                                       float duration, Curve curve, FloatCallback onValueChanged,
                                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(graphic, startAlpha, endAlpha, duration, std::move(curve), std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime));
}

// Moving the pointer passes this call's share of the material on to LerpAlpha, as the colour form
// does.
Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(std::shared_ptr<Engine::Material> material, float startAlpha,
                                                       float endAlpha, float duration, Type type,
                                                       FloatCallback onValueChanged, Callback finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime));
}

Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(std::shared_ptr<Engine::Material> material, float startAlpha,
                                                       float endAlpha, float duration, Curve curve,
                                                       FloatCallback onValueChanged, Callback finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, std::move(curve),
                                 std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// A mesh renderer can be passed directly, with no need to fetch its material first.
Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha,
                                                       float duration, Type type, FloatCallback onValueChanged,
                                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(renderer, startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime));
}

Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha,
                                                       float duration, Curve curve, FloatCallback onValueChanged,
                                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(renderer, startAlpha, endAlpha, duration, std::move(curve), std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime));
}

// Takes a canvas group in place of a single graphic; the start and end values are passed on as
// given.
Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(Engine::CanvasGroup& canvasGroup, float startAlpha,
                                                       float endAlpha, float duration, Type type,
                                                       FloatCallback onValueChanged, Callback finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime));
}

Engine::TaskHandle AutoExtensionsCore::AutoLerpAlphaTo(Engine::CanvasGroup& canvasGroup, float startAlpha,
                                                       float endAlpha, float duration, Curve curve,
                                                       FloatCallback onValueChanged, Callback finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Run(Tweens::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, std::move(curve),
                                 std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// Has no target object, so the number reaches the caller only through valueChangedCallback. The
// callbacks come before the type here, the reverse of the other functions, and there is no curve
// form.
Engine::TaskHandle AutoExtensionsCore::AutoLerpTo(float startValue, float endValue, float duration,
                                                  FloatCallback valueChangedCallback, Callback finishedCallback,
                                                  Type type, bool clamp)
{
    // The last argument fixes unscaledTime to false, so a caller can't ask for unscaled time here
    // as in the other functions. A call with 0, 10 and 2 passes those on as start, end and
    // duration.
    return Run(Tweens::LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback),
                                 std::move(finishedCallback), type, clamp, false));
}

} // namespace ZRGameplay
