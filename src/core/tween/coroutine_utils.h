/*
 * Declares two layers of the same toolkit of waits and tweens. The ZRGameCore class is the full
 * interface, with per-value callbacks and a choice of scaled or unscaled time. The ZRGameplay
 * class holds no logic of its own: each inline call rearranges its arguments and returns the task
 * built by the core class, leaving the unscaled flag at its default of false. Tweens come in
 * pairs, one taking a named ease Type and one a shared Curve. Nothing moves until the returned
 * task is run, so dropping the result of a call means no tween.
 */
#pragma once

#include "core/easing/ease.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tasks/task.h"

#include <functional>
#include <memory>

namespace Engine {
// Names alone are enough for these engine types, because the signatures below use them by
// reference or through shared_ptr. Files that include this header need the full definitions just
// where they touch the objects themselves.
class CanvasGroup;
class Graphic;
// The gameplay wrappers move and destroy shared_ptr<Material> inline, yet need no more than this
// declaration: a shared_ptr fixes its deleter when it first takes ownership. A unique_ptr here
// would need the complete type.
class Material;
class MeshRenderer;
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
    // The curve has no default value here while the Type overload defaults to LINEAR, so a call
    // that names no easing resolves to the Type form. Giving both a default would make such a call
    // ambiguous.
    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Curve curve, VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    /// The same on the local position.
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Origin and target are values for the local position, so mixing in a world position read
    // elsewhere would send the object to the wrong place whenever the two spaces differ.
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Curve curve, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// Changes the local scale.
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Both ends come from the caller and the current scale is not read. To continue from wherever
    // the object is, pass its present scale as startScale.
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Curve curve, VectorCallback onValueChanged = {},
                                Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// Turns the world rotation to the Euler angles (degrees), covering `rotationSpeed` of the way a second.
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed,
                               Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                               Callback finishedCallback = {}, bool unscaledTime = false);
    // The time taken does not depend on the angle: at speed 0.5 a turn of 10 degrees and one of
    // 170 degrees both last about two seconds. There is no clamp parameter, so a curve that goes
    // above 1 is used unclamped.
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed, Curve curve,
                               VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                               bool unscaledTime = false);
    /// Turns the world rotation to the Euler angles (degrees) over `duration` seconds.
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                 Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                 Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The start is the rotation the object has when the task first runs, not when this is called.
    // Two such tweens built together but run one after the other therefore join up, the second
    // starting where the first ended.
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                 VectorCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                                 bool unscaledTime = false);
    /// The same on the local rotation.
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                      Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                      Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Start, steps and end all use the local rotation, so the parent may turn meanwhile without
    // disturbing the blend.
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                      VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);

    using FloatCallback = std::function<void(float)>;
    using ColourCallback = std::function<void(Engine::Color)>;

    /// Hands each value from start to end to `valueChangedCallback`; the step that ends reports nothing more.
    static Engine::Task LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  Callback finishedCallback = {}, Type type = Type::LINEAR, bool clamp = true,
                                  bool unscaledTime = false);
    // The finishing callback comes before the easing here, the reverse of the vector and colour
    // tweens. It cannot have a default, since the curve after it has none; pass {} when no notice
    // is wanted.
    static Engine::Task LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  Callback finishedCallback, Curve curve, bool clamp = true, bool unscaledTime = false);
    // The easing precedes the finishing callback, so LerpFloat arguments cannot simply be copied
    // over. No transform is involved; valueChangedCallback is the way the values get out.
    static Engine::Task LerpVector(Engine::Vec3 startValue, Engine::Vec3 endValue, float duration,
                                   VectorCallback valueChangedCallback, Type type = Type::LINEAR,
                                   Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Unlike the MoveTo pair, this takes no object whose destruction could end it. A caller whose
    // callback captures an object has to stop the task before that object goes.
    static Engine::Task LerpVector(Engine::Vec3 startValue, Engine::Vec3 endValue, float duration,
                                   VectorCallback valueChangedCallback, Curve curve, Callback finishedCallback = {},
                                   bool clamp = true, bool unscaledTime = false);
    // The callback takes the complete Color, so alpha is among the values handed over; use
    // LerpAlpha when red, green and blue should stay fixed.
    static Engine::Task LerpColour(Engine::Color startColour, Engine::Color endColour, float duration,
                                   ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                   Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The curve is shared and const: several tweens can use one curve at the same time, and none
    // can change it through this pointer.
    static Engine::Task LerpColour(Engine::Color startColour, Engine::Color endColour, float duration,
                                   ColourCallback valueChangedCallback, Curve curve, Callback finishedCallback = {},
                                   bool clamp = true, bool unscaledTime = false);

    /// Colour tweens that write a target's colour each step; a target that goes away ends the tween quietly.
    static Engine::Task LerpGraphicColour(Engine::Graphic& graphic, Engine::Color startColour, Engine::Color endColour,
                                          float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                          Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The tween writes the colour itself, so onValueChanged is an optional extra listener here,
    // whereas in LerpColour the callback is the whole output.
    static Engine::Task LerpGraphicColour(Engine::Graphic& graphic, Engine::Color startColour, Engine::Color endColour,
                                          float duration, Curve curve, ColourCallback onValueChanged = {},
                                          Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// The material's main colour ("_Color").
    static Engine::Task LerpMaterialColour(std::shared_ptr<Engine::Material> material, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Type type = Type::LINEAR,
                                           ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                           bool clamp = true, bool unscaledTime = false);
    // The material arrives as a shared_ptr and not as a reference like the graphic and the
    // renderer, so a caller holding a bare Material& cannot use this form.
    static Engine::Task LerpMaterialColour(std::shared_ptr<Engine::Material> material, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Curve curve,
                                           ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                           bool clamp = true, bool unscaledTime = false);
    /// The renderer's own colour, which tints its material.
    static Engine::Task LerpRendererColour(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Type type,
                                           ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                           bool clamp = true, bool unscaledTime = false);
    // Here the default sits on the curve and the Type form has none, the reverse of the other
    // pairs. A call that names no easing therefore lands on this overload with an empty curve
    // pointer, not on Type::LINEAR.
    static Engine::Task LerpRendererColour(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Curve curve = {},
                                           ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                           bool clamp = true, bool unscaledTime = false);

    /// Colours of `color`'s red, green and blue with the alpha going from start to end; `color`'s own alpha is unused.
    static Engine::Task LerpAlpha(Engine::Color color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, Curve curve, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    // Gives out whole colours through a ColourCallback, whereas the overloads that take a target
    // report a FloatCallback value. This is the form chosen when the call names no easing.
    static Engine::Task LerpAlpha(Engine::Color color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                  Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// Fades a target. Red, green and blue are read now, at the call, and written back with every step's alpha.
    static Engine::Task LerpAlpha(Engine::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The colour snapshot is taken when the task is built, not when it is run. A hue changed on
    // the graphic in between, or while the fade runs, is overwritten by the next step.
    static Engine::Task LerpAlpha(Engine::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                  Curve curve, FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    // The type of the first argument alone tells the target overloads apart. Passing a material
    // therefore fades that material, and other objects drawn with the same one fade along with it.
    static Engine::Task LerpAlpha(std::shared_ptr<Engine::Material> material, float startAlpha, float endAlpha,
                                  float duration, Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Build this task after any change to the material's red, green and blue, as those are
    // captured at the call and not at the first step.
    static Engine::Task LerpAlpha(std::shared_ptr<Engine::Material> material, float startAlpha, float endAlpha,
                                  float duration, Curve curve, FloatCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Fades the colour belonging to the renderer, so a material shared with other renderers is not
    // what gets written; choose the material overload to fade them together.
    static Engine::Task LerpAlpha(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Start and end alpha are both explicit, and the present alpha is not taken as the start. To
    // fade on from a half-finished fade, read the present alpha and pass it as startAlpha.
    static Engine::Task LerpAlpha(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                  Curve curve, FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    /// The group's shared opacity, as one value tween with no outer task.
    static Engine::Task LerpAlpha(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // A group has one opacity and no colour here, so there is no red, green or blue to capture,
    // and colour changes on its members during the fade are left alone.
    static Engine::Task LerpAlpha(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha, float duration,
                                  Curve curve, FloatCallback onValueChanged = {}, Callback finishedCallback = {},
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

    // A plain function, not a coroutine: it returns the core's own task, so no extra task is
    // wrapped around it and stopping the returned handle stops the wait itself.
    static Engine::Task Delay(float delayInSeconds, Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::Delay(delayInSeconds, std::move(finishedCallback));
    }
    // Counts real seconds, so the scaled-time rule of this class does not hold for it. The core
    // spells its method DelayRealtime, with a small t.
    static Engine::Task DelayRealTime(float delayInSeconds, Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::DelayRealtime(delayInSeconds, std::move(finishedCallback));
    }
    // Measured in frames and not in seconds, so the time it takes varies with the frame rate: 30
    // frames last one second at 30 frames a second and half a second at 60.
    static Engine::Task WaitFrames(int frames, Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::WaitFrames(frames, std::move(finishedCallback));
    }
    // The finishing callback has no default here, but an empty one is accepted, because the core
    // tests it before calling. Passing {} gives a bare wait to await or chain.
    static Engine::Task WaitForEndOfFrame(Callback finishedCallback)
    {
        return ZRGameCore::CoroutineUtils::WaitForEndOfFrame(std::move(finishedCallback));
    }

    // This layer offers no per-value callback for tweens that write to an object. Code that needs
    // to follow each position has to call the core version.
    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        // The {} fills the core's onValueChanged parameter so that finishedCallback lands in its
        // own place. The unscaledTime argument is left out and takes its default of false.
        return Core::MoveTo(transform, origin, target, duration, Core::Type(static_cast<int>(type)), {},
                            std::move(finishedCallback), clamp);
    }
    // The curve is taken by value and then moved, so a caller passing a temporary hands over its
    // share without further reference counting.
    static Engine::Task MoveTo(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target, float duration,
                               Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::MoveTo(transform, origin, target, duration, std::move(curve), {}, std::move(finishedCallback),
                            clamp);
    }
    // Differs from MoveTo just in the property the core writes; origin and target must both be
    // local positions.
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Type type = Type::LINEAR, Callback finishedCallback = {},
                                    bool clamp = true)
    {
        // Both Type aliases name ZREase::Type, so the trip through int gives back the same value;
        // CoreType below performs the same conversion.
        return Core::MoveToLocal(transform, origin, target, duration, Core::Type(static_cast<int>(type)), {},
                                 std::move(finishedCallback), clamp);
    }
    // The curve receives elapsed time divided by duration, so one curve fits any length: halfway
    // through a two-second or a ten-second move it is asked for 0.5.
    static Engine::Task MoveToLocal(Engine::Transform& transform, Engine::Vec3 origin, Engine::Vec3 target,
                                    float duration, Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::MoveToLocal(transform, origin, target, duration, std::move(curve), {}, std::move(finishedCallback),
                                 clamp);
    }
    // Defaults to clamp = true, which suits plain growth or shrinkage. A bounce that should pass
    // endScale before settling needs clamp = false, or the overshoot is cut off at the end value.
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Type type = Type::LINEAR, Callback finishedCallback = {},
                                bool clamp = true)
    {
        return Core::ScaleTo(transform, startScale, endScale, duration, Core::Type(static_cast<int>(type)), {},
                             std::move(finishedCallback), clamp);
    }
    // Either way the end action of the core writes endScale exactly, so the curve's last value
    // need not be precisely 1 for the object to finish at the right size.
    static Engine::Task ScaleTo(Engine::Transform& transform, Engine::Vec3 startScale, Engine::Vec3 endScale,
                                float duration, Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::ScaleTo(transform, startScale, endScale, duration, std::move(curve), {},
                             std::move(finishedCallback), clamp);
    }
    // The third number is a rate, not a time: 2 here finishes in about half a second, while 2
    // given to RotateTo takes two seconds. Swapping the two calls without converting the number
    // changes the speed without any compile error.
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed,
                               Type type = Type::LINEAR, Callback finishedCallback = {})
    {
        return Core::Rotate(transform, targetRot, rotationSpeed, Core::Type(static_cast<int>(type)), {},
                            std::move(finishedCallback));
    }
    // No clamp is passed on, because the core method has no such parameter; adding one here alone
    // would have no effect.
    static Engine::Task Rotate(Engine::Transform& transform, Engine::Vec3 targetRot, float rotationSpeed, Curve curve,
                               Callback finishedCallback = {})
    {
        return Core::Rotate(transform, targetRot, rotationSpeed, std::move(curve), {}, std::move(finishedCallback));
    }
    // Angles are handed on as they are and become a quaternion in the core, which then takes the
    // shorter way round. A target of 350 degrees from 0 thus turns back by 10, and a target of 360
    // does not spin at all.
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                 Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateTo(transform, targetRot, duration, Core::Type(static_cast<int>(type)), {},
                              std::move(finishedCallback), clamp);
    }
    // With clamp true the curve may still run backwards or pause between 0 and 1; it is just the
    // part outside that range that is cut off.
    static Engine::Task RotateTo(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                 Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateTo(transform, targetRot, duration, std::move(curve), {}, std::move(finishedCallback), clamp);
    }
    // An empty finishing callback is the default, so a turn can be run for its effect alone; the
    // object ends on the exact target either way.
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration,
                                      Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateToLocal(transform, targetRot, duration, Core::Type(static_cast<int>(type)), {},
                                   std::move(finishedCallback), clamp);
    }
    // The rotation to start from is read in local space once the task runs, so parenting the
    // object elsewhere before that changes the start but not targetRot.
    static Engine::Task RotateToLocal(Engine::Transform& transform, Engine::Vec3 targetRot, float duration, Curve curve,
                                      Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::RotateToLocal(transform, targetRot, duration, std::move(curve), {}, std::move(finishedCallback),
                                   clamp);
    }

    using FloatCallback = Core::FloatCallback;
    using VectorCallback = Core::VectorCallback;
    using ColourCallback = Core::ColourCallback;

    // Keeps the core's unusual order, with the finishing callback ahead of the easing. Here
    // valueChangedCallback is passed through and not replaced by {}, since without it the tween
    // would have no output.
    static Engine::Task LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  Callback finishedCallback = {}, Type type = Type::LINEAR, bool clamp = true)
    {
        return Core::LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback),
                               std::move(finishedCallback), CoreType(type), clamp);
    }
    // To use a curve without a finishing callback, write {} in its place; the curve cannot move
    // forward a position, as it would not convert to a Callback.
    static Engine::Task LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  Callback finishedCallback, Curve curve, bool clamp = true)
    {
        return Core::LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback),
                               std::move(finishedCallback), std::move(curve), clamp);
    }
    // Takes the easing before the finishing callback, unlike LerpFloat just above. The callback
    // types differ from the easing types, so arguments in the wrong order are rejected by the
    // compiler.
    static Engine::Task LerpVector(Engine::Vec3 startValue, Engine::Vec3 endValue, float duration,
                                   VectorCallback valueChangedCallback, Type type = Type::LINEAR,
                                   Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpVector(startValue, endValue, duration, std::move(valueChangedCallback), CoreType(type),
                                std::move(finishedCallback), clamp);
    }
    // A free value tween: the vector may stand for a position, a scale or anything else the
    // callback does with it, and nothing is written unless the callback writes it.
    static Engine::Task LerpVector(Engine::Vec3 startValue, Engine::Vec3 endValue, float duration,
                                   VectorCallback valueChangedCallback, Curve curve, Callback finishedCallback = {},
                                   bool clamp = true)
    {
        return Core::LerpVector(startValue, endValue, duration, std::move(valueChangedCallback), std::move(curve),
                                std::move(finishedCallback), clamp);
    }
    // The colour goes to the callback alone. For a graphic, material or renderer the matching
    // method below writes the target and needs no callback.
    static Engine::Task LerpColour(Engine::Color startColour, Engine::Color endColour, float duration,
                                   ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                   Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpColour(startColour, endColour, duration, std::move(valueChangedCallback), CoreType(type),
                                std::move(finishedCallback), clamp);
    }
    // The value callback is moved into the task, so anything it captures by reference must stay
    // alive until the task has ended or been stopped.
    static Engine::Task LerpColour(Engine::Color startColour, Engine::Color endColour, float duration,
                                   ColourCallback valueChangedCallback, Curve curve, Callback finishedCallback = {},
                                   bool clamp = true)
    {
        return Core::LerpColour(startColour, endColour, duration, std::move(valueChangedCallback), std::move(curve),
                                std::move(finishedCallback), clamp);
    }
    // The graphic is passed by reference and must exist when this is called. The {} drops the
    // core's colour listener, leaving the finishing callback as the one notice a caller gets.
    static Engine::Task LerpGraphicColour(Engine::Graphic& graphic, Engine::Color startColour, Engine::Color endColour,
                                          float duration, Type type = Type::LINEAR, Callback finishedCallback = {},
                                          bool clamp = true)
    {
        return Core::LerpGraphicColour(graphic, startColour, endColour, duration, CoreType(type), {},
                                       std::move(finishedCallback), clamp);
    }
    // A curve must be named to get here; without one the call goes to the LINEAR default of the
    // overload above.
    static Engine::Task LerpGraphicColour(Engine::Graphic& graphic, Engine::Color startColour, Engine::Color endColour,
                                          float duration, Curve curve, Callback finishedCallback = {},
                                          bool clamp = true)
    {
        return Core::LerpGraphicColour(graphic, startColour, endColour, duration, std::move(curve), {},
                                       std::move(finishedCallback), clamp);
    }
    // Takes the pointer by value and moves it on, so the caller's own copy is untouched unless it
    // was moved in. Everything drawn with this material changes colour together.
    static Engine::Task LerpMaterialColour(std::shared_ptr<Engine::Material> material, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Type type = Type::LINEAR,
                                           Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpMaterialColour(std::move(material), startColour, endColour, duration, CoreType(type), {},
                                        std::move(finishedCallback), clamp);
    }
    // Moving the material and the curve is sound because neither is used again here, and each is
    // moved into a separate parameter of the core call.
    static Engine::Task LerpMaterialColour(std::shared_ptr<Engine::Material> material, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Curve curve,
                                           Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpMaterialColour(std::move(material), startColour, endColour, duration, std::move(curve), {},
                                        std::move(finishedCallback), clamp);
    }
    // The Type has no default, matching the core, which leaves the short call without an easing to
    // the overload below. Adding a default here would make that short call ambiguous.
    static Engine::Task LerpRendererColour(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Type type,
                                           Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpRendererColour(renderer, startColour, endColour, duration, CoreType(type), {},
                                        std::move(finishedCallback), clamp);
    }
    // Passes the empty default on unchanged, so the core receives the same empty curve as it would
    // from a direct call without easing.
    static Engine::Task LerpRendererColour(Engine::MeshRenderer& renderer, Engine::Color startColour,
                                           Engine::Color endColour, float duration, Curve curve = {},
                                           Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpRendererColour(renderer, startColour, endColour, duration, std::move(curve), {},
                                        std::move(finishedCallback), clamp);
    }
    // The curve is required here, so the short form of this fade goes to the Type overload that
    // follows, which has the LINEAR default.
    static Engine::Task LerpAlpha(Engine::Color color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, Curve curve, Callback finishedCallback = {},
                                  bool clamp = true)
    {
        return Core::LerpAlpha(color, startAlpha, endAlpha, duration, std::move(valueChangedCallback), std::move(curve),
                               std::move(finishedCallback), clamp);
    }
    // Nothing is written to a target: the callback receives finished colours, which suits
    // something that has a colour but none of the target types below.
    static Engine::Task LerpAlpha(Engine::Color color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                  Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(color, startAlpha, endAlpha, duration, std::move(valueChangedCallback), CoreType(type),
                               std::move(finishedCallback), clamp);
    }
    // Replaces the core's FloatCallback with {}; a caller that wants to follow the alpha needs the
    // core version, or the colour form above with its own write.
    static Engine::Task LerpAlpha(Engine::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(graphic, startAlpha, endAlpha, duration, CoreType(type), {}, std::move(finishedCallback),
                               clamp);
    }
    // Passing the Color of a graphic where the graphic itself was meant selects another overload,
    // one that expects a value callback in this position, so the mistake does not compile.
    static Engine::Task LerpAlpha(Engine::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                  Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(graphic, startAlpha, endAlpha, duration, std::move(curve), {},
                               std::move(finishedCallback), clamp);
    }
    // Takes part in overload choice as a shared_ptr<Material>; a fade through it reaches each
    // renderer that uses the material, not one object.
    static Engine::Task LerpAlpha(std::shared_ptr<Engine::Material> material, float startAlpha, float endAlpha,
                                  float duration, Type type = Type::LINEAR, Callback finishedCallback = {},
                                  bool clamp = true)
    {
        return Core::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, CoreType(type), {},
                               std::move(finishedCallback), clamp);
    }
    // The pointer is moved into the core call, which reads the colour there; the pointer must
    // therefore refer to a material already when this is called.
    static Engine::Task LerpAlpha(std::shared_ptr<Engine::Material> material, float startAlpha, float endAlpha,
                                  float duration, Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, std::move(curve), {},
                               std::move(finishedCallback), clamp);
    }
    // Unlike LerpRendererColour, this pair puts the default on the Type, so leaving out the easing
    // gives a linear fade.
    static Engine::Task LerpAlpha(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(renderer, startAlpha, endAlpha, duration, CoreType(type), {},
                               std::move(finishedCallback), clamp);
    }
    // Captures the renderer's tint at the call. When a colour tween and a fade should follow one
    // another, build the fade after the colour tween has finished, or it brings back the earlier
    // tint.
    static Engine::Task LerpAlpha(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                  Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(renderer, startAlpha, endAlpha, duration, std::move(curve), {},
                               std::move(finishedCallback), clamp);
    }
    // Fades what the group covers through one shared value, so there is no need to run a separate
    // tween for each graphic in it.
    static Engine::Task LerpAlpha(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, CoreType(type), {},
                               std::move(finishedCallback), clamp);
    }
    // As with the other fades, clamp true keeps the alpha between startAlpha and endAlpha even
    // when the curve overshoots.
    static Engine::Task LerpAlpha(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha, float duration,
                                  Curve curve, Callback finishedCallback = {}, bool clamp = true)
    {
        return Core::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, std::move(curve), {},
                               std::move(finishedCallback), clamp);
    }

private:
    // Converts by number, so if the two Type aliases ever named different enums, equal numbers
    // would have to mean equal eases. As both name ZREase::Type, the value comes through
    // unchanged.
    static Core::Type CoreType(Type type) { return Core::Type(static_cast<int>(type)); }
};

} // namespace ZRGameplay
