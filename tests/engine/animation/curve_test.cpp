/*
 * Checks curves built in code and curves read from JSON. The first three tests compare Evaluate
 * with values worked out by hand or by the double-precision Hermite helper, covering the keys, the
 * stretches between them, the eases and the wrapping outside them. The last goes through
 * ReadCurve, which runs the field reader under a named load context, so a broken description can
 * be matched against the name and place in its AssetError.
 */
#include "engine/animation/curve.h"

#include "engine/scene/field_readers.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

/// The Hermite cubic in double precision, written out separately from the curve's own.
double Hermite(const Keyframe& a, const Keyframe& b, double t)
{
    // Tangents are slopes per unit of time while s runs from 0 to 1, so each is multiplied by the
    // span. The two keys must differ in time, or s divides by zero.
    const double span = b.time - a.time;
    const double s = (t - a.time) / span;
    return (2 * s * s * s - 3 * s * s + 1) * a.value + (s * s * s - 2 * s * s + s) * span * a.outTangent +
           (-2 * s * s * s + 3 * s * s) * b.value + (s * s * s - s * s) * span * b.inTangent;
}

TEST(CurveTest, MeetsItsKeysExactlyAndFollowsTheHermiteCubicBetween)
{
    const std::vector<Keyframe> keys{{0, 1, 0, 2}, {1.5f, 3, -1, -1}, {4, -2, 0.5f, 0}};
    const Curve curve(keys);
    for (const Keyframe& key : keys) {
        EXPECT_EQ(curve.Evaluate(key.time), key.value);
    }
    // Steps of 1/16 are exact in binary, so t lands on 1.5 and 4 without drift. At 1.5 the second
    // segment is taken with s = 0, which gives that key's own value, 3.
    for (double t = 0; t <= 4; t += 0.0625) {
        const std::size_t segment = t < 1.5 ? 0 : 1;
        EXPECT_NEAR(curve.Evaluate(static_cast<float>(t)), Hermite(keys[segment], keys[segment + 1], t), 1e-5) << t;
    }
    // Smooth across a key: the slopes either side agree with its tangent.
    const float h = 1e-3f;
    // A one-sided difference is off by about h/2 times the second derivative, here under 0.003,
    // which the tolerance of 0.01 allows.
    EXPECT_NEAR((curve.Evaluate(1.5f) - curve.Evaluate(1.5f - h)) / h, -1, 1e-2);
    EXPECT_NEAR((curve.Evaluate(1.5f + h) - curve.Evaluate(1.5f)) / h, -1, 1e-2);
    EXPECT_EQ(Curve().Evaluate(3), 0);
    EXPECT_EQ(Curve({{2, 7, 0, 0}}).Evaluate(-5), 7);
}

TEST(CurveTest, EasePresetsShapeTheStretchFromAKey)
{
    struct Case {
        Ease ease;
        float time;
        float value;
    };
    // The values follow t^2 for EaseIn, 1 - (1 - t)^2 for EaseOut and 3t^2 - 2t^3 for EaseInOut,
    // which at 0.25 is 0.1875 - 0.03125 = 0.15625. Constant holds the start value and jumps at the
    // end key.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::EaseIn, 0.5f, 0.25f},        {Ease::EaseOut, 0.5f, 0.75f},
        {Ease::EaseInOut, 0.5f, 0.5f}, {Ease::EaseInOut, 0.25f, 0.15625f}, {Ease::Constant, 0.99f, 0},
        {Ease::Constant, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Curve::FromEase(c.ease).Evaluate(c.time), c.value, 1e-6f)
            << static_cast<int>(c.ease) << " at " << c.time;
    }
    // Scaled to another span and range.
    EXPECT_NEAR(Curve::FromEase(Ease::EaseIn, 2, 10, 20).Evaluate(1), 12.5f, 1e-5f);
}

TEST(CurveTest, WrapModesRepeatOrMirrorOutsideTheKeys)
{
    struct Case {
        WrapMode mode;
        float time;
        float value;
    };
    // Value equals time between the two keys, so each expected value is the wrapped time itself:
    // Loop takes 3 to 3 - 2 = 1 and -0.5 to 1.5, while PingPong runs back and takes 2.5 to 4 - 2.5
    // = 1.5.
    const Case cases[] = {
        {WrapMode::Clamp, -1, 0},          {WrapMode::Clamp, 3, 2},    {WrapMode::Loop, 3, 1},
        {WrapMode::Loop, -0.5f, 1.5f},     {WrapMode::PingPong, 3, 1}, {WrapMode::PingPong, 2.5f, 1.5f},
        {WrapMode::PingPong, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const Curve curve({{0, 0, 1, 1}, {2, 2, 1, 1}}, c.mode, c.mode);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
}

Curve ReadCurve(const std::string& text)
{
    LoadContext context("Templates/Test", nullptr);
    Curve curve;
    FieldReader<Curve>::Read(Json::parse(text), curve, context);
    return curve;
}

TEST(CurveTest, IsReadFromDataAsAnEaseOrAsKeys)
{
    EXPECT_NEAR(ReadCurve(R"("easeOut")").Evaluate(0.5f), 0.75f, 1e-6f);

    const Curve keyed = ReadCurve(R"({"keys": [[0, 0], {"time": 1, "value": 2, "in": 0, "ease": "constant"}, [2, 5]],
                                      "postWrap": "loop"})");
    EXPECT_EQ(keyed.GetKeys()[1].inTangent, 0);                     // given
    // The slope to the next key, (2 - 0) / (1 - 0), although that key's own tangent is given as 0.
    EXPECT_EQ(keyed.GetKeys()[0].outTangent, 2);                    // linear, the default
    EXPECT_EQ(keyed.Evaluate(1.5f), 2);                             // held by the constant ease
    EXPECT_NEAR(keyed.Evaluate(2.5f), keyed.Evaluate(0.5f), 1e-6f); // looped

    struct Case {
        const char* data;
        const char* message;
    };
    const Case broken[] = {
        {R"("bouncy")", "\"bouncy\" is no ease"},
        {R"({"keys": []})", "keys: a track needs at least one key"},
        {R"({"keys": [[1, 0], [0, 1]]})", "keys/1: keys go in time order"},
        {R"({"keys": [[0, 0]], "preWrap": "mirror"})", "preWrap: \"mirror\" is no wrap mode"},
        {R"({"keys": [[0, 0]], "tangents": 1})", "unknown key \"tangents\""},
        {R"({"keys": [{"time": 0}]})", "keys/0: \"value\" is missing"},
    };
    for (const Case& c : broken) {
        try {
            ReadCurve(c.data);
            // Reached only if nothing was thrown. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.data;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("Templates/Test: ")), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Engine
