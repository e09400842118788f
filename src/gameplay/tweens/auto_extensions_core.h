/*
 * Offers one-call tweens for position, rotation, scale, colour, alpha and bare numbers, as static
 * functions with no state of their own. Apart from the bare number, each comes as a pair of
 * overloads, picked by whether the easing argument is a Type or a Curve. Because a tween goes on
 * after the call returns, whatever its callbacks capture must live as long as the tween and not
 * just as long as the calling scope. The returned handle is what Stop needs to end a tween early.
 */
#pragma once

#include "core/tween/coroutine_utils.h"
#include "engine/tasks/task.h"

#include <memory>

namespace ZRGameplay {

/// Fire-and-forget tweens: each builds one game-core tween, starts it at once on the core's shared task host and
/// gives back the host's handle. The tween outlives its caller and ends only at its own end, by the handle, or with
/// the host. While the program quits no host is made and the handle is empty.
class AutoExtensionsCore final {
public:
    using Tweens = ZRGameCore::CoroutineUtils;
    using Type = Tweens::Type;
    using Curve = Tweens::Curve;
    using Callback = Tweens::Callback;
    using VectorCallback = Tweens::VectorCallback;
    using ColourCallback = Tweens::ColourCallback;
    using FloatCallback = Tweens::FloatCallback;

    // Where a type and a curve form both could take a default, the type form has it, as in the toolkit.

    static Engine::TaskHandle AutoMoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                         float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The curve has no default, so this form is chosen when the easing argument is a Curve; a call
    // that stops at the duration gets the linear type form. Defaults fill from the right, so
    // reaching unscaledTime means writing out everything before it: AutoMoveTo(t, a, b, 0.5f,
    // curve, {}, {}, true, true) asks for clamping and unscaled time.
    static Engine::TaskHandle AutoMoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                         float duration, Curve curve, VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Takes the same parameter list as AutoMoveTo, so a mix-up of the two compiles without
    // complaint. Check that origin and target are both given in the space this call works in.
    static Engine::TaskHandle AutoMoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                              float duration, Type type = Type::LINEAR,
                                              VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    // A second move on the same transform does not end the first, since a tween stops only at its
    // end, by its handle or with the host. Keep the first handle in a variable, as Stop takes it
    // by non-const reference, and stop it before starting a move that should replace it.
    static Engine::TaskHandle AutoMoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                              float duration, Curve curve, VectorCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // Start and end are both the caller's. To grow from the present size without a jump, read the
    // transform's scale first and pass it as startScale.
    static Engine::TaskHandle AutoScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                          float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                          Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The scales are whole vectors, so an axis is held by giving it the same value at both ends:
    // (1, 1, 1) to (1, 2, 1) asks for a change in y alone.
    static Engine::TaskHandle AutoScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                          float duration, Curve curve, VectorCallback onValueChanged = {},
                                          Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The float is a rotation speed, not a duration, and there is no clamp flag. The flag
    // positions therefore differ from AutoRotateTo: a single true after the finish callback means
    // unscaledTime here and clamp there. Both functions start with a transform, a Vec3 and a
    // float, so swapping one name for the other still compiles but changes what the float and the
    // flag mean.
    static Engine::TaskHandle AutoRotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed,
                                         Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool unscaledTime = false);
    // The caller gives a speed and so does not state how long the turn takes. Work that must
    // follow the turn belongs in finishedCallback, not behind a timer of fixed length.
    static Engine::TaskHandle AutoRotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed,
                                         Curve curve, VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool unscaledTime = false);
    // Only the end rotation is passed, without the start value that the move and scale forms take.
    // A caller that needs a certain start sets the transform's rotation before the call.
    static Engine::TaskHandle AutoRotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                           Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                           Callback finishedCallback = {}, bool clamp = true,
                                           bool unscaledTime = false);
    static Engine::TaskHandle AutoRotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                           Curve curve, VectorCallback onValueChanged = {},
                                           Callback finishedCallback = {}, bool clamp = true,
                                           bool unscaledTime = false);
    // The arguments match AutoRotateTo one for one, so nothing in targetRot tells which space it
    // is meant in; the choice of function decides.
    static Engine::TaskHandle AutoRotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                                Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                                Callback finishedCallback = {}, bool clamp = true,
                                                bool unscaledTime = false);
    static Engine::TaskHandle AutoRotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                                Curve curve, VectorCallback onValueChanged = {},
                                                Callback finishedCallback = {}, bool clamp = true,
                                                bool unscaledTime = false);
    // For a fade alone, AutoLerpAlphaTo takes two floats and spares the caller from building two
    // colours that differ only in alpha.
    static Engine::TaskHandle AutoLerpColourTo(Engine::Graphic& graphic, Engine::Color startColour,
                                               Engine::Color endColour, float duration, Type type = Type::LINEAR,
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    // An object that is used inside either callback should keep the handle and call Stop in its
    // own teardown, or hold a reference in the callback that can be tested, because the callback
    // may otherwise run after the object is gone.
    static Engine::TaskHandle AutoLerpColourTo(Engine::Graphic& graphic, Engine::Color startColour,
                                               Engine::Color endColour, float duration, Curve curve,
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    // The material comes as a shared_ptr by value, so the call receives its own share of
    // ownership, while a graphic or a renderer is only borrowed by reference. A caller that is
    // done with its pointer can std::move it in.
    static Engine::TaskHandle AutoLerpColourTo(std::shared_ptr<Engine::Material> material, Engine::Color startColour,
                                               Engine::Color endColour, float duration, Type type = Type::LINEAR,
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    static Engine::TaskHandle AutoLerpColourTo(std::shared_ptr<Engine::Material> material, Engine::Color startColour,
                                               Engine::Color endColour, float duration, Curve curve,
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    // The type has no default here, the reverse of the other targets: a linear colour tween on a
    // renderer must name Type::LINEAR.
    static Engine::TaskHandle AutoLerpColourTo(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                               Engine::Color endColour, float duration, Type type,
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    // A call that stops at the duration lands here with a default-made curve. Giving the type form
    // a default as well would make that short call ambiguous and stop it compiling, so the default
    // can be moved between the two forms but not added to both.
    static Engine::TaskHandle AutoLerpColourTo(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                               Engine::Color endColour, float duration, Curve curve = {},
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    // Three plain floats follow each other, so a wrong order still compiles. Values 0, 1, 0.25 ask
    // for a fade from 0 to 1 with duration 0.25, while 0, 0.25, 1 ask for a fade that ends at 0.25
    // with duration 1.
    static Engine::TaskHandle AutoLerpAlphaTo(Engine::Graphic& graphic, float startAlpha, float endAlpha,
                                              float duration, Type type = Type::LINEAR,
                                              FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    static Engine::TaskHandle AutoLerpAlphaTo(Engine::Graphic& graphic, float startAlpha, float endAlpha,
                                              float duration, Curve curve, FloatCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // The target's type selects among the alpha overloads, so pass the shared_ptr itself; a
    // dereferenced material matches none of them.
    static Engine::TaskHandle AutoLerpAlphaTo(std::shared_ptr<Engine::Material> material, float startAlpha,
                                              float endAlpha, float duration, Type type = Type::LINEAR,
                                              FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    static Engine::TaskHandle AutoLerpAlphaTo(std::shared_ptr<Engine::Material> material, float startAlpha,
                                              float endAlpha, float duration, Curve curve,
                                              FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    // Here the type form does have the default, unlike the renderer's colour tween.
    // AutoLerpAlphaTo(renderer, 1.0f, 0.0f, 0.5f) is therefore linear by type, while the equally
    // short colour call goes through the curve form.
    static Engine::TaskHandle AutoLerpAlphaTo(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha,
                                              float duration, Type type = Type::LINEAR,
                                              FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    static Engine::TaskHandle AutoLerpAlphaTo(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha,
                                              float duration, Curve curve, FloatCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // A canvas group can only be faded: it has alpha forms and no colour form.
    static Engine::TaskHandle AutoLerpAlphaTo(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha,
                                              float duration, Type type = Type::LINEAR,
                                              FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    static Engine::TaskHandle AutoLerpAlphaTo(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha,
                                              float duration, Curve curve, FloatCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    /// A value tween on scaled time, for callers with nothing to tween but a number.
    static Engine::TaskHandle AutoLerpTo(float startValue, float endValue, float duration,
                                         FloatCallback valueChangedCallback, Callback finishedCallback = {},
                                         Type type = Type::LINEAR, bool clamp = true);

    /// Stops a tween started here; the target keeps the value it last had.
    static void Stop(Engine::TaskHandle& handle);

private:
    // Takes the task by value, so ownership passes in with the call and a freshly built task can
    // be handed over directly. Being private, it cannot be used from outside to put other work on
    // the shared host.
    static Engine::TaskHandle Run(Engine::Task task);
};

} // namespace ZRGameplay
