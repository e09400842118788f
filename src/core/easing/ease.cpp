/*
 * Supplies easing curves that turn a progress x, meant to run from 0 to 1, into an eased value
 * that starts near 0 and ends near 1. The polynomial curves share three small power helpers, and
 * the others have formulas of their own. Callers can use a formula directly, look one up by number
 * in a fixed table, or wrap a curve object. Nothing clamps x, and the formulas keep no state
 * between calls.
 */
#include "core/easing/ease.h"

#include <cmath>

namespace ZRCore::Easing {
namespace {

constexpr float PI = 3.1415927f;
constexpr float C4 = 2.0943952f;        // 2 pi / 3
constexpr float C5 = 1.3962635f;        // 2 pi / 4.5
// This and the next constant are worked out by hand from IN_OUT_BACK_C2. If that changes, both
// must change too, or the halves of EaseInOutBack no longer meet at 0.5.
constexpr float BACK_C2_1 = 3.5949094f; // C2 + 1
constexpr float BACK_C2_2 = 7.189819f;  // 2 (C2 + 1)

float Power(float x, int n)
{
    float result = 1;
    for (int i = 0; i < n; ++i) {
        result *= x;
    }
    return result;
}

float In(float x, int n)
{
    return Power(x, n);
}

// In turned about the centre: for x = 0.25 and n = 2 it gives 1 - 0.75 * 0.75 = 0.4375.
float Out(float x, int n)
{
    return 1 - Power(1 - x, n);
}

// The factor 2^(n-1) makes both halves reach 0.5 in the middle. With n = 2, x = 0.25 gives 2 *
// 0.0625 = 0.125 and x = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
float InOut(float x, int n)
{
    return x < 0.5f ? Power(2.0f, n - 1) * Power(x, n) : 1 - Power(2 - 2 * x, n) * 0.5f;
}

using Formula = float (*)(float);

// The position is the number ByNumber takes, so inserting or moving an entry changes the meaning
// of stored numbers. After Linear at 0, each family takes three places in the order in, out,
// in-out: 7, 8 and 9 are the Quad curves.
constexpr Formula FORMULAS[] = {
    EaseFunctions::Linear,           EaseFunctions::EaseInSine,    EaseFunctions::EaseOutSine,
    EaseFunctions::EaseInOutSine,    EaseFunctions::EaseInBack,    EaseFunctions::EaseOutBack,
    EaseFunctions::EaseInOutBack,    EaseFunctions::EaseInQuad,    EaseFunctions::EaseOutQuad,
    EaseFunctions::EaseInOutQuad,    EaseFunctions::EaseInCubic,   EaseFunctions::EaseOutCubic,
    EaseFunctions::EaseInOutCubic,   EaseFunctions::EaseInQuart,   EaseFunctions::EaseOutQuart,
    EaseFunctions::EaseInOutQuart,   EaseFunctions::EaseInQuint,   EaseFunctions::EaseOutQuint,
    EaseFunctions::EaseInOutQuint,   EaseFunctions::EaseInExpo,    EaseFunctions::EaseOutExpo,
    EaseFunctions::EaseInOutExpo,    EaseFunctions::EaseInCirc,    EaseFunctions::EaseOutCirc,
    EaseFunctions::EaseInOutCirc,    EaseFunctions::EaseInElastic, EaseFunctions::EaseOutElastic,
    EaseFunctions::EaseInOutElastic, EaseFunctions::EaseInBounce,  EaseFunctions::EaseOutBounce,
    EaseFunctions::EaseInOutBounce,
};

} // namespace

float EaseFunctions::Linear(float x)
{
    return x;
}

float EaseFunctions::EaseInSine(float x)
{
    return 1 - std::cos(x * PI * 0.5f);
}

float EaseFunctions::EaseOutSine(float x)
{
    return std::sin(x * PI * 0.5f);
}

float EaseFunctions::EaseInOutSine(float x)
{
    return (std::cos(PI * x) - 1) * -0.5f;
}

// At x = 1 the result is IN_BACK_C3 - IN_BACK_C1, so the curve ends on 1 only while the two
// constants differ by one. EaseOutBack needs the same of its pair to start at 0.
float EaseFunctions::EaseInBack(float x)
{
    return IN_BACK_C3 * x * x * x - IN_BACK_C1 * x * x;
}

float EaseFunctions::EaseOutBack(float x)
{
    const float y = x - 1;
    return 1 + OUT_BACK_C3 * y * y * y + OUT_BACK_C1 * y * y;
}

float EaseFunctions::EaseInOutBack(float x)
{
    if (x < 0.5f) {
        return (2 * x) * (2 * x) * (BACK_C2_2 * x - IN_OUT_BACK_C2) * 0.5f;
    }
    const float y = 2 * x - 2;
    return (y * y * (BACK_C2_1 * y + IN_OUT_BACK_C2) + 2) * 0.5f;
}

float EaseFunctions::EaseInQuad(float x)
{
    return In(x, 2);
}

float EaseFunctions::EaseOutQuad(float x)
{
    return Out(x, 2);
}

float EaseFunctions::EaseInOutQuad(float x)
{
    return InOut(x, 2);
}

float EaseFunctions::EaseInCubic(float x)
{
    return In(x, 3);
}

float EaseFunctions::EaseOutCubic(float x)
{
    return Out(x, 3);
}

float EaseFunctions::EaseInOutCubic(float x)
{
    return InOut(x, 3);
}

float EaseFunctions::EaseInQuart(float x)
{
    return In(x, 4);
}

float EaseFunctions::EaseOutQuart(float x)
{
    return Out(x, 4);
}

float EaseFunctions::EaseInOutQuart(float x)
{
    return InOut(x, 4);
}

float EaseFunctions::EaseInQuint(float x)
{
    return In(x, 5);
}

float EaseFunctions::EaseOutQuint(float x)
{
    return Out(x, 5);
}

float EaseFunctions::EaseInOutQuint(float x)
{
    return InOut(x, 5);
}

float EaseFunctions::EaseInExpo(float x)
{
    // The formula alone would give 2^-10, about 0.001, at the start; the special case makes it
    // exactly 0.
    return x == 0 ? 0 : std::exp2(10 * x - 10);
}

float EaseFunctions::EaseOutExpo(float x)
{
    return x == 1 ? 1 : 1 - std::exp2(-10 * x);
}

float EaseFunctions::EaseInOutExpo(float x)
{
    if (x == 0 || x == 1) {
        return x;
    }
    return x < 0.5f ? std::exp2(20 * x - 10) * 0.5f : (2 - std::exp2(10 - 20 * x)) * 0.5f;
}

// Needs x between -1 and 1: beyond that the root's argument is negative and the result is not a
// number.
float EaseFunctions::EaseInCirc(float x)
{
    return 1 - std::sqrt(1 - x * x);
}

float EaseFunctions::EaseOutCirc(float x)
{
    const float y = x - 1;
    return std::sqrt(1 - y * y);
}

float EaseFunctions::EaseInOutCirc(float x)
{
    if (x < 0.5f) {
        return (1 - std::sqrt(1 - (2 * x) * (2 * x))) * 0.5f;
    }
    return (std::sqrt(1 - (2 - 2 * x) * (2 - 2 * x)) + 1) * 0.5f;
}

float EaseFunctions::EaseInElastic(float x)
{
    // Returning the ends exactly keeps rounding and the small leftover of the wave out of them.
    if (x == 0 || x == 1) {
        return x;
    }
    return -std::exp2(10 * x - 10) * std::sin((10 * x - 10.75f) * C4);
}

float EaseFunctions::EaseOutElastic(float x)
{
    if (x == 0 || x == 1) {
        return x;
    }
    return std::exp2(-10 * x) * std::sin((10 * x - 0.75f) * C4) + 1;
}

float EaseFunctions::EaseInOutElastic(float x)
{
    if (x == 0 || x == 1) {
        return x;
    }
    // Both halves share this wave. At x = 0.5 it is sin(-1.125 * C5) = -1, so each half gives 0.5
    // there.
    const float s = std::sin((20 * x - 11.125f) * C5);
    return x < 0.5f ? -0.5f * std::exp2(20 * x - 10) * s : 0.5f * std::exp2(10 - 20 * x) * s + 1;
}

// Four parabolas whose low points are 0, 0.75, 0.9375 and 0.984375, so the gap to 1 shrinks to a
// quarter with each bounce. They join at 1 only while N1 is the square of D1.
float EaseFunctions::EaseOutBounce(float x)
{
    constexpr float N1 = OUT_BOUNCE_N1;
    constexpr float D1 = OUT_BOUNCE_D1;
    if (x < 1 / D1) {
        return N1 * x * x;
    }
    if (x < 2 / D1) {
        const float y = x - 1.5f / D1;
        return N1 * y * y + 0.75f;
    }
    if (x < 2.5f / D1) {
        const float y = x - 2.25f / D1;
        return N1 * y * y + 0.9375f;
    }
    const float y = x - 2.625f / D1;
    return N1 * y * y + 0.984375f;
}

float EaseFunctions::EaseInBounce(float x)
{
    return 1 - EaseOutBounce(1 - x);
}

// Each half runs a whole bounce at double speed: x = 0.25 uses EaseOutBounce(0.5), and so does x =
// 0.75.
float EaseFunctions::EaseInOutBounce(float x)
{
    return x < 0.5f ? (1 - EaseOutBounce(1 - 2 * x)) * 0.5f : (1 + EaseOutBounce(2 * x - 1)) * 0.5f;
}

EaseFunction EaseFunctions::GetEase(std::shared_ptr<const EaseCurve> curve)
{
    if (!curve) {
        return Linear;
    }
    // The returned function shares ownership of the curve, so the caller may let go of its own
    // pointer.
    return [curve = std::move(curve)](float x) { return curve->Evaluate(x); };
}

EaseFunction EaseFunctions::ByNumber(int type)
{
    // Numbers outside the table, such as -1 or 31, fall back to Linear instead of reading past its
    // ends.
    if (type < 0 || type >= static_cast<int>(std::size(FORMULAS))) {
        return Linear;
    }
    return FORMULAS[type];
}

} // namespace ZRCore::Easing
