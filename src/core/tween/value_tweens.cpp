// The value, colour and alpha tweens of the game-core toolkit, on the step rule of the transform tweens.
#include "core/tween/coroutine_utils.h"
#include "core/tween/timed_step.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <variant>

namespace ZRGameCore {
namespace {

using Engine::Color;
using Engine::Vec3;
using Ease = ZRCore::Easing::EaseFunction;
using Callback = CoroutineUtils::Callback;

// Lerp and ColourOnto call Resolve(easing) on a template parameter, so the argument's type picks
// the overload. A further kind of easing needs its own Resolve here before those templates will
// accept it.
Ease Resolve(CoroutineUtils::Type type)
{
    return ZREase::GetEase(type);
}

Ease Resolve(const CoroutineUtils::Curve& curve)
{
    return ZREase::GetEase(curve);
}

/// The inner value task: every applied value goes to the callback; the end reports nothing more.
template <class Value>
Engine::Task LerpInternal(Value start, Value end, float duration, Ease function,
                          std::function<void(Value)> valueChangedCallback, Callback finishedCallback, bool clamp,
                          bool unscaledTime)
{
    // LerpInternal is a plain function that returns at once, while the task goes on stepping. The
    // callback is therefore captured by copy, and TimedStep takes the lambda by value, so nothing
    // refers back to this call's parameters.
    const auto apply = [valueChangedCallback](Value value) {
        if (valueChangedCallback) {
            valueChangedCallback(value);
        }
        // There is no target to lose on this path, so each step reports success, even with an
        // empty callback. The tween then ends only through its duration.
        return true;
    };
    // With clamp, a linear ease, start 0, end 10, duration 1 and frames of 0.4, progress runs 0.4,
    // 0.8, then 1.2 cut to 1, and the values are 4, 8 and 10. The finished callback comes one step
    // later, when elapsed 1.2 is found past the duration. Without clamp the third value would be
    // 12.
    return TweenSteps::TimedStep(
        start, end, duration, std::move(function), apply, [] { return true; }, std::move(finishedCallback), clamp,
        unscaledTime);
}

/// The outer task: resolves the ease at its first step and runs the inner one nested.
template <class Value, class Easing>
Engine::Task Lerp(Value start, Value end, float duration, Easing easing, std::function<void(Value)> callback,
                  Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // NOLINTNEXTLINE(bugprone-use-after-move): clang-tidy 14 misreads moves into an awaited task
    co_await LerpInternal<Value>(start, end, duration, Resolve(easing), std::move(callback),
                                 std::move(finishedCallback), clamp, unscaledTime);
}

/// A setter that stops the tween once its target has gone.
template <class Value, class Write>
Engine::Task LerpOnto(Value start, Value end, float duration, Ease function, Write write, Callback finishedCallback,
                      bool clamp, bool unscaledTime)
{
    // The writer is used twice, as the step action and inside the end check, so it is copied
    // rather than moved: the order in which arguments are evaluated is not fixed, and a move could
    // empty it before the other use. The end check matters when the target goes during the last
    // wait, since the finished callback is then withheld.
    return TweenSteps::TimedStep(
        start, end, duration, std::move(function), write, [write] { return write.Alive(); },
        std::move(finishedCallback), clamp, unscaledTime);
}

/// Writes a whole colour to a graphic, then reports it.
struct GraphicColour {
    // Tested again at every step rather than once at the start, because the graphic may go away
    // while the task waits between frames.
    Engine::Ref<Engine::Graphic> graphic;
    // May be empty. Callers fill these structs by position in braces, target first and callback
    // second, so the member order must stay as it is.
    CoroutineUtils::ColourCallback onValueChanged;

    // Serves as the end action in LerpOnto, where it decides whether the finished callback runs.
    // It writes nothing.
    bool Alive() const { return static_cast<bool>(graphic); }
    bool operator()(Color colour) const
    {
        // Under LerpOnto a false here stops the tween for good. Under AlphaSetter it only keeps
        // the alpha from being reported.
        if (!graphic) {
            return false;
        }
        // The write comes before the report, so a callback that reads the graphic finds the new
        // colour already set.
        graphic->SetColor(colour);
        if (onValueChanged) {
            onValueChanged(colour);
        }
        return true;
    }
};

// Writes a colour into a material's property set and then reports it, with the same call shape as
// GraphicColour so that LerpOnto and AlphaSetter can take either.
struct MaterialColour {
    // Shared ownership keeps the material in existence for as long as the tween holds this writer.
    // The pointer is therefore null only if the caller passed null, not because the material went
    // away midway.
    std::shared_ptr<Engine::Material> material;
    CoroutineUtils::ColourCallback onValueChanged;

    bool Alive() const { return material != nullptr; }
    bool operator()(Color colour) const
    {
        // A null material fails at the first step, so a colour tween on it ends with neither a
        // value report nor a finished callback.
        if (!material) {
            return false;
        }
        // This is the same property that MainColour reads, so a fade starts from the colour it
        // will overwrite. The two names must change together.
        material->properties.SetColor("_Color", colour);
        if (onValueChanged) {
            onValueChanged(colour);
        }
        return true;
    }
};

// The mesh renderer form of the writer: the colour goes through the renderer's own SetColor, not
// through a material's properties.
struct RendererColour {
    Engine::Ref<Engine::MeshRenderer> renderer;
    CoroutineUtils::ColourCallback onValueChanged;

    bool Alive() const { return static_cast<bool>(renderer); }
    bool operator()(Color colour) const
    {
        // The test must come before the write, because the renderer can disappear between two
        // steps.
        if (!renderer) {
            return false;
        }
        renderer->SetColor(colour);
        if (onValueChanged) {
            onValueChanged(colour);
        }
        return true;
    }
};

// Unlike the colour writers this one takes a float, so the group's alpha is tweened directly as a
// number and no base colour has to be read or kept.
struct GroupAlpha {
    Engine::Ref<Engine::CanvasGroup> group;
    CoroutineUtils::FloatCallback onValueChanged;

    bool Alive() const { return static_cast<bool>(group); }
    bool operator()(float alpha) const
    {
        if (!group) {
            return false;
        }
        // Set first and reported second, so the callback sees the group at its new alpha.
        group->SetAlpha(alpha);
        if (onValueChanged) {
            onValueChanged(alpha);
        }
        return true;
    }
};

// Shared by the graphic, material and renderer colour tweens. It is a coroutine, so the easing
// lives in its frame while the inner task is awaited, and the ease is resolved when the body runs.
// Going through LerpOnto is what lets a missing target end the tween early.
template <class Write, class Easing>
Engine::Task ColourOnto(Write write, Color start, Color end, float duration, Easing easing, Callback finishedCallback,
                        bool clamp, bool unscaledTime)
{
    // NOLINTNEXTLINE(bugprone-use-after-move): clang-tidy 14 misreads moves into an awaited task
    co_await LerpOnto(start, end, duration, Resolve(easing), std::move(write), std::move(finishedCallback), clamp,
                      unscaledTime);
}

/// The colour form of the fade: the outer task builds the two colours and runs the colour tween nested.
template <class Easing>
Engine::Task Fade(Color color, float startAlpha, float endAlpha, float duration,
                  CoroutineUtils::ColourCallback callback, Easing easing, Callback finishedCallback, bool clamp,
                  bool unscaledTime)
{
    // Red, green and blue are equal at both ends, so their difference is zero and only alpha
    // moves. Alpha from 0.2 to 1 at an eased 0.5 gives 0.2 + 0.8 x 0.5 = 0.6. The alpha of the
    // incoming colour is ignored.
    const Color start{color.r, color.g, color.b, startAlpha};
    const Color end{color.r, color.g, color.b, endAlpha};
    // NOLINTNEXTLINE(bugprone-use-after-move): clang-tidy 14 misreads moves into an awaited task
    co_await Lerp<Color>(start, end, duration, std::move(easing), std::move(callback), std::move(finishedCallback),
                         clamp, unscaledTime);
}

// Finds the colour a material fade keeps while its alpha changes. The property can be absent or
// hold another kind of value, so each case is tested and white is the fallback.
Color MainColour(const Engine::Material& material)
{
    const Engine::PropertyValue* value = material.properties.Find("_Color");
    if (value != nullptr) {
        if (const Color* colour = std::get_if<Color>(value)) {
            return *colour;
        }
        // A colour may also be stored as a plain four-part vector, read in the order red, green,
        // blue, alpha.
        if (const Engine::Vec4* vector = std::get_if<Engine::Vec4>(value)) {
            return {vector->x, vector->y, vector->z, vector->w};
        }
    }
    return Engine::WHITE;
}

/// Writes the colour read at the call with each step's alpha, then reports the alpha.
template <class Write>
CoroutineUtils::ColourCallback AlphaSetter(Write write, CoroutineUtils::FloatCallback onValueChanged)
{
    // A failed write skips the report but does not stop the fade: the callback returns nothing, so
    // LerpInternal keeps stepping and the finished callback still runs at the end. The lambda's
    // captures are const, which is why the writers' call operators must be const too.
    return [write = std::move(write), onValueChanged = std::move(onValueChanged)](Color colour) {
        if (write(colour) && onValueChanged) {
            onValueChanged(colour.a);
        }
    };
}

} // namespace

// The first reported value already includes one frame of progress, not the bare start value. From
// 0 to 10 over 2 seconds with a linear ease, a first frame of 0.5 reports 2.5.
Engine::Task CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                       FloatCallback valueChangedCallback, Callback finishedCallback, Type type,
                                       bool clamp, bool unscaledTime)
{
    return Lerp<float>(startValue, endValue, duration, type, std::move(valueChangedCallback),
                       std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                       FloatCallback valueChangedCallback, Callback finishedCallback, Curve curve,
                                       bool clamp, bool unscaledTime)
{
    // The curve is moved into the outer task's frame, which outlives the nested tween. Resolve
    // then reads it there by reference.
    return Lerp<float>(startValue, endValue, duration, std::move(curve), std::move(valueChangedCallback),
                       std::move(finishedCallback), clamp, unscaledTime);
}

// Any value type works on this path if it supports a difference, a product with a float and a sum,
// since TimedStep computes nothing else with it.
Engine::Task CoroutineUtils::LerpVector(Vec3 startValue, Vec3 endValue, float duration,
                                        VectorCallback valueChangedCallback, Type type, Callback finishedCallback,
                                        bool clamp, bool unscaledTime)
{
    return Lerp<Vec3>(startValue, endValue, duration, type, std::move(valueChangedCallback),
                      std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpVector(Vec3 startValue, Vec3 endValue, float duration,
                                        VectorCallback valueChangedCallback, Curve curve, Callback finishedCallback,
                                        bool clamp, bool unscaledTime)
{
    return Lerp<Vec3>(startValue, endValue, duration, std::move(curve), std::move(valueChangedCallback),
                      std::move(finishedCallback), clamp, unscaledTime);
}

// Alpha is interpolated along with the other channels here, while the fades hold red, green and
// blue still.
Engine::Task CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                        ColourCallback valueChangedCallback, Type type, Callback finishedCallback,
                                        bool clamp, bool unscaledTime)
{
    return Lerp<Color>(startColour, endColour, duration, type, std::move(valueChangedCallback),
                       std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                        ColourCallback valueChangedCallback, Curve curve, Callback finishedCallback,
                                        bool clamp, bool unscaledTime)
{
    // With clamp, a zero duration still applies a step at progress 1, because elapsed 0 is not
    // past 0. A negative duration applies nothing and goes straight to the finished callback.
    return Lerp<Color>(startColour, endColour, duration, std::move(curve), std::move(valueChangedCallback),
                       std::move(finishedCallback), clamp, unscaledTime);
}

// The start colour comes from the caller and the graphic's present colour is not read, so a start
// that differs from it shows as a jump at the first step.
Engine::Task CoroutineUtils::LerpGraphicColour(Engine::Graphic& graphic, Color startColour, Color endColour,
                                               float duration, Type type, ColourCallback onValueChanged,
                                               Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return ColourOnto(GraphicColour{&graphic, std::move(onValueChanged)}, startColour, endColour, duration, type,
                      std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpGraphicColour(Engine::Graphic& graphic, Color startColour, Color endColour,
                                               float duration, Curve curve, ColourCallback onValueChanged,
                                               Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return ColourOnto(GraphicColour{&graphic, std::move(onValueChanged)}, startColour, endColour, duration,
                      std::move(curve), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpMaterialColour(std::shared_ptr<Engine::Material> material, Color startColour,
                                                Color endColour, float duration, Type type,
                                                ColourCallback onValueChanged, Callback finishedCallback, bool clamp,
                                                bool unscaledTime)
{
    // The material is moved into the writer, so the task shares ownership from here on and the
    // caller may drop its own pointer.
    return ColourOnto(MaterialColour{std::move(material), std::move(onValueChanged)}, startColour, endColour, duration,
                      type, std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpMaterialColour(std::shared_ptr<Engine::Material> material, Color startColour,
                                                Color endColour, float duration, Curve curve,
                                                ColourCallback onValueChanged, Callback finishedCallback, bool clamp,
                                                bool unscaledTime)
{
    return ColourOnto(MaterialColour{std::move(material), std::move(onValueChanged)}, startColour, endColour, duration,
                      std::move(curve), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpRendererColour(Engine::MeshRenderer& renderer, Color startColour, Color endColour,
                                                float duration, Type type, ColourCallback onValueChanged,
                                                Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Only a reference to the renderer is kept, so this tween does not own it. If the renderer
    // goes, the finished callback is not called, and code that must run in any case cannot rely on
    // it.
    return ColourOnto(RendererColour{&renderer, std::move(onValueChanged)}, startColour, endColour, duration, type,
                      std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpRendererColour(Engine::MeshRenderer& renderer, Color startColour, Color endColour,
                                                float duration, Curve curve, ColourCallback onValueChanged,
                                                Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return ColourOnto(RendererColour{&renderer, std::move(onValueChanged)}, startColour, endColour, duration,
                      std::move(curve), std::move(finishedCallback), clamp, unscaledTime);
}

// Needs no target: the callback receives the whole colour, with the given red, green and blue and
// the current alpha, and does the writing itself.
Engine::Task CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha, float duration,
                                       ColourCallback valueChangedCallback, Curve curve, Callback finishedCallback,
                                       bool clamp, bool unscaledTime)
{
    return Fade(color, startAlpha, endAlpha, duration, std::move(valueChangedCallback), std::move(curve),
                std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha, float duration,
                                       ColourCallback valueChangedCallback, Type type, Callback finishedCallback,
                                       bool clamp, bool unscaledTime)
{
    return Fade(color, startAlpha, endAlpha, duration, std::move(valueChangedCallback), type,
                std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(Engine::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                       Type type, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                       bool unscaledTime)
{
    // The graphic's colour is read once, at the call. If other code changes its red, green or blue
    // during the fade, the next step overwrites that change. The writer's own callback is left
    // empty because AlphaSetter reports the alpha as a float.
    return Fade(graphic.GetColor(), startAlpha, endAlpha, duration,
                AlphaSetter(GraphicColour{&graphic, {}}, std::move(onValueChanged)), type, std::move(finishedCallback),
                clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(Engine::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                       Curve curve, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                       bool unscaledTime)
{
    return Fade(graphic.GetColor(), startAlpha, endAlpha, duration,
                AlphaSetter(GraphicColour{&graphic, {}}, std::move(onValueChanged)), std::move(curve),
                std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(std::shared_ptr<Engine::Material> material, float startAlpha, float endAlpha,
                                       float duration, Type type, FloatCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Read in a separate statement before the pointer is moved into the writer below; within one
    // call the move could come first. White stands in for a null material, whose fade then writes
    // and reports nothing but still runs its time and calls the finished callback.
    const Color colour = material ? MainColour(*material) : Engine::WHITE;
    return Fade(colour, startAlpha, endAlpha, duration,
                AlphaSetter(MaterialColour{std::move(material), {}}, std::move(onValueChanged)), type,
                std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(std::shared_ptr<Engine::Material> material, float startAlpha, float endAlpha,
                                       float duration, Curve curve, FloatCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    const Color colour = material ? MainColour(*material) : Engine::WHITE;
    return Fade(colour, startAlpha, endAlpha, duration,
                AlphaSetter(MaterialColour{std::move(material), {}}, std::move(onValueChanged)), std::move(curve),
                std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                       Type type, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                       bool unscaledTime)
{
    // The base colour comes from the renderer itself, matching where RendererColour writes it
    // back, so MainColour plays no part here.
    return Fade(renderer.GetColor(), startAlpha, endAlpha, duration,
                AlphaSetter(RendererColour{&renderer, {}}, std::move(onValueChanged)), type,
                std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(Engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                       Curve curve, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                       bool unscaledTime)
{
    return Fade(renderer.GetColor(), startAlpha, endAlpha, duration,
                AlphaSetter(RendererColour{&renderer, {}}, std::move(onValueChanged)), std::move(curve),
                std::move(finishedCallback), clamp, unscaledTime);
}

// Runs on LerpOnto without an outer task, so the ease is resolved during this call and not at the
// first step. If the group goes, the tween stops without the finished callback, unlike the graphic
// and renderer fades, which run on to their end.
Engine::Task CoroutineUtils::LerpAlpha(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha,
                                       float duration, Type type, FloatCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return LerpOnto(startAlpha, endAlpha, duration, Resolve(type), GroupAlpha{&canvasGroup, std::move(onValueChanged)},
                    std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Task CoroutineUtils::LerpAlpha(Engine::CanvasGroup& canvasGroup, float startAlpha, float endAlpha,
                                       float duration, Curve curve, FloatCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The group's current alpha is not read. Fading from 1 to 0, an eased 0.25 sets 1 + (0 - 1) x
    // 0.25 = 0.75, whatever the group showed before.
    return LerpOnto(startAlpha, endAlpha, duration, Resolve(curve), GroupAlpha{&canvasGroup, std::move(onValueChanged)},
                    std::move(finishedCallback), clamp, unscaledTime);
}

} // namespace ZRGameCore
