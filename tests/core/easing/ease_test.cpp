/*
 * Checks easing functions obtained by type number or from a shared curve object: their end points,
 * midpoints, exact values at chosen inputs, and how far some of them leave the range 0 to 1. The
 * extremes are found by dense sampling, so those checks allow a wider tolerance than the formula
 * checks. The last test covers type numbers without a curve and a null curve pointer, which must
 * give back the input unchanged.
 */
#include "core/easing/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using ZRGameplay::ZREase;
using Type = ZRGameplay::ZREase::Type;

// Samples 100001 evenly spaced points from 0 to 1. A peak lying between two samples is slightly
// missed, which the callers' 2e-4 tolerance absorbs.
float Extreme(const ZRCore::Easing::EaseFunction& ease, bool lowest)
{
    float extreme = ease(0);
    for (int i = 0; i <= 100000; ++i) {
        // The cast comes before the division; dividing as integers would give 0 for every sample
        // but the last.
        const float value = ease(static_cast<float>(i) / 100000);
        extreme = lowest ? std::min(extreme, value) : std::max(extreme, value);
    }
    return extreme;
}

TEST(ZREase, EveryCurveRunsFromZeroToOne)
{
    // Walks the types by number, so a type numbered above IN_OUT_BOUNCE would not be covered here.
    for (int type = 0; type <= static_cast<int>(Type::IN_OUT_BOUNCE); ++type) {
        const auto ease = ZREase::GetEase(static_cast<Type>(type));
        EXPECT_NEAR(ease(0), 0, 1e-6f) << type;
        EXPECT_NEAR(ease(1), 1, 1e-6f) << type;
    }
    const Type inOut[] = {Type::IN_OUT_QUAD, Type::IN_OUT_CUBIC,  Type::IN_OUT_QUART,  Type::IN_OUT_QUINT,
                          Type::IN_OUT_EXPO, Type::IN_OUT_CIRC,   Type::IN_OUT_BOUNCE, Type::IN_OUT_BACK,
                          Type::IN_OUT_SINE, Type::IN_OUT_ELASTIC};
    for (const Type type : inOut) {
        EXPECT_NEAR(ZREase::GetEase(type)(0.5f), 0.5f, 1e-6f) << static_cast<int>(type);
    }
}

TEST(ZREase, FollowsTheFormulas)
{
    struct Case {
        Type type;
        float x;
        float expected;
    };
    // Inputs beyond 1 show that time is not clamped: OUT_BOUNCE at 2 is 7.5625 * (2 - 2.625 /
    // 2.75)^2 + 0.984375 = 9.25. OUT_EXPO at 0.5 is 1 - 2^-5 = 0.96875.
    const Case cases[] = {
        {Type::OUT_EXPO, 0.5f, 0.96875f},   {Type::IN_EXPO, 2, 1024},
        {Type::LINEAR, 1.25f, 1.25f},       {Type::IN_QUAD, 0.5f, 0.25f},
        {Type::OUT_CUBIC, 0.5f, 0.875f},    {Type::IN_OUT_QUART, 0.25f, 0.03125f},
        {Type::IN_QUINT, 0.5f, 0.03125f},   {Type::OUT_BOUNCE, 0.2f, 0.3025f},
        {Type::OUT_BOUNCE, 2.0f, 9.25f},    {Type::IN_SINE, 1.0f / 3, 0.13397461f},
        {Type::OUT_CIRC, 0.5f, 0.8660254f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ZREase::GetEase(c.type)(c.x), c.expected) << static_cast<int>(c.type) << " at " << c.x;
    }
    // The curve gives negative zero at 0. A comparison by value cannot tell the two zeros apart,
    // so the sign bit is read.
    EXPECT_TRUE(std::signbit(ZREase::EaseInOutSine(0)));
}

TEST(ZREase, OvershootsWhereTheCurvesDo)
{
    struct Case {
        Type type;
        float low;
        float high;
    };
    const Case cases[] = {{Type::IN_BACK, -0.1000f, 1},           {Type::OUT_BACK, 0, 1.1000f},
                          {Type::IN_OUT_BACK, -0.1002f, 1.1002f}, {Type::IN_ELASTIC, -0.3731f, 1},
                          {Type::OUT_ELASTIC, 0, 1.3731f},        {Type::IN_OUT_ELASTIC, -0.1183f, 1.1183f}};
    for (const Case& c : cases) {
        const auto ease = ZREase::GetEase(c.type);
        EXPECT_NEAR(Extreme(ease, true), c.low, 2e-4f) << static_cast<int>(c.type);
        EXPECT_NEAR(Extreme(ease, false), c.high, 2e-4f) << static_cast<int>(c.type);
    }
}

TEST(ZREase, AnythingElseIsLinear)
{
    struct Curve final : ZRCore::Easing::EaseCurve {
        float scale = 2;
        float Evaluate(float time) const override { return time * scale; }
    };
    const auto curve = std::make_shared<Curve>();
    const auto followed = ZREase::GetEase(curve);
    curve->scale = 3; // read at every call
    // 0.5 * 3 = 1.5; a scale captured when the function was made would give 1.
    EXPECT_EQ(followed(0.5f), 1.5f);
    const ZRCore::Easing::EaseFunction linear[] = {
        ZRGameCore::ZREase::GetEase(ZRGameCore::ZREase::Type::NONE), ZREase::GetEase(static_cast<Type>(31)),
        ZREase::GetEase(static_cast<Type>(-1)), ZREase::GetEase(std::shared_ptr<const ZRCore::Easing::EaseCurve>())};
    for (const auto& ease : linear) {
        EXPECT_EQ(ease(0.3f), 0.3f);
        EXPECT_EQ(ease(-2), -2);
    }
    EXPECT_EQ(ZRGameCore::ZREase::GetEase(ZRGameCore::ZREase::Type::OUT_EXPO)(0.5f), 0.96875f);
}

} // namespace
