#pragma once

#include <functional>
#include <memory>

namespace ZRCore::Easing {

/// Maps a tween's progress, 0 at the start and 1 at the end, to the fraction of the way its value has gone.
using EaseFunction = std::function<float(float x)>;

/// A keyed curve that an ease can follow instead of a formula.
class EaseCurve {
public:
    virtual ~EaseCurve() = default;
    virtual float Evaluate(float time) const = 0;
};

/// The easing curves, in single precision. Inputs are never clamped: outside 0..1 the same formulas answer.
class EaseFunctions {
public:
    static constexpr float IN_BACK_C1 = 1.70158f;
    static constexpr float IN_BACK_C3 = 2.70158f;
    static constexpr float OUT_BACK_C1 = 1.70158f;
    static constexpr float OUT_BACK_C3 = 2.70158f;
    static constexpr float IN_OUT_BACK_C1 = 1.70158f;
    static constexpr float IN_OUT_BACK_C2 = 2.5949094f;
    static constexpr float OUT_BOUNCE_N1 = 7.5625f;
    static constexpr float OUT_BOUNCE_D1 = 2.75f;

    static float Linear(float x);
    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);
    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);
    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);
    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);
    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);
    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);
    static float EaseInExpo(float x);
    static float EaseOutExpo(float x);
    static float EaseInOutExpo(float x);
    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);
    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);
    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);

    /// Follows the curve, read afresh at every call; Linear for none.
    static EaseFunction GetEase(std::shared_ptr<const EaseCurve> curve);

protected:
    /// The curve numbered as in both toolkits' Type, 0 to 30; Linear for any other number.
    static EaseFunction ByNumber(int type);
};

} // namespace ZRCore::Easing

namespace ZRGameplay {

/// The eases of the gameplay kit's tweens.
class ZREase final : public ZRCore::Easing::EaseFunctions {
public:
    enum class Type : int {
        LINEAR,
        IN_SINE,
        OUT_SINE,
        IN_OUT_SINE,
        IN_BACK,
        OUT_BACK,
        IN_OUT_BACK,
        IN_QUAD,
        OUT_QUAD,
        IN_OUT_QUAD,
        IN_CUBIC,
        OUT_CUBIC,
        IN_OUT_CUBIC,
        IN_QUART,
        OUT_QUART,
        IN_OUT_QUART,
        IN_QUINT,
        OUT_QUINT,
        IN_OUT_QUINT,
        IN_EXPO,
        OUT_EXPO,
        IN_OUT_EXPO,
        IN_CIRC,
        OUT_CIRC,
        IN_OUT_CIRC,
        IN_ELASTIC,
        OUT_ELASTIC,
        IN_OUT_ELASTIC,
        IN_BOUNCE,
        OUT_BOUNCE,
        IN_OUT_BOUNCE,
    };

    using EaseFunctions::GetEase;
    /// A new function object for the type; Linear for a value outside the enumeration.
    static ZRCore::Easing::EaseFunction GetEase(Type type) { return ByNumber(static_cast<int>(type)); }
};

} // namespace ZRGameplay

namespace ZRGameCore {

/// The same eases for the game-core tweens, whose Type adds NONE.
class ZREase final : public ZRCore::Easing::EaseFunctions {
public:
    enum class Type : int {
        LINEAR,
        IN_SINE,
        OUT_SINE,
        IN_OUT_SINE,
        IN_BACK,
        OUT_BACK,
        IN_OUT_BACK,
        IN_QUAD,
        OUT_QUAD,
        IN_OUT_QUAD,
        IN_CUBIC,
        OUT_CUBIC,
        IN_OUT_CUBIC,
        IN_QUART,
        OUT_QUART,
        IN_OUT_QUART,
        IN_QUINT,
        OUT_QUINT,
        IN_OUT_QUINT,
        IN_EXPO,
        OUT_EXPO,
        IN_OUT_EXPO,
        IN_CIRC,
        OUT_CIRC,
        IN_OUT_CIRC,
        IN_ELASTIC,
        OUT_ELASTIC,
        IN_OUT_ELASTIC,
        IN_BOUNCE,
        OUT_BOUNCE,
        IN_OUT_BOUNCE,
        NONE,
    };

    using EaseFunctions::GetEase;
    static ZRCore::Easing::EaseFunction GetEase(Type type) { return ByNumber(static_cast<int>(type)); }
};

} // namespace ZRGameCore
