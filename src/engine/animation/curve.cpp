/*
 * Evaluates and shapes curves made of keys, and reads them from JSON. The constructor and AddKey
 * keep the keys in time order, which the binary searches in Evaluate and AddKey depend on.
 * Evaluate first brings the time into the range of the keys with WrapTime, then finds the two keys
 * around it and blends them by their tangents. Eases are not stored: SetSegmentEase turns them
 * into tangents once, with an infinite tangent standing for a held value.
 */
#include "engine/animation/curve.h"

#include "engine/animation/data_reading.h"
#include "engine/math/scalar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {
namespace {

constexpr float HOLD = std::numeric_limits<float>::infinity();

// Folds a value back and forth over [0, length]. With length 2, a value of 3 stays 3 within the
// period of 4 and gives 2 - |3 - 2| = 1, one second back from the far end.
float PingPong(float value, float length)
{
    const float folded = Repeat(value, 2 * length);
    return length - std::abs(folded - length);
}

bool TimeBefore(const Keyframe& key, float time)
{
    return key.time < time;
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys, WrapMode preWrap, WrapMode postWrap)
    : m_keys(std::move(keys)), m_preWrap(preWrap), m_postWrap(postWrap)
{
    // Stable, so keys at the same time stay in the order given. Evaluate then steps at that time:
    // it runs towards the first of them and continues from the last.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::FromEase(Ease ease, float duration, float from, float to)
{
    // Written as a negation so that NaN is caught along with zero and negative durations. The
    // single key makes the curve equal to `to` at every time.
    if (!(duration > 0)) {
        return Curve({{0, to, 0, 0}});
    }
    Curve curve({{0, from, 0, 0}, {duration, to, 0, 0}});
    curve.SetSegmentEase(0, ease);
    return curve;
}

float Curve::WrapTime(float time) const
{
    const float start = GetStartTime();
    const float end = GetEndTime();
    const float length = end - start;
    // A time inside the range, ends included, counts as clamped and comes back unchanged. A loop
    // over [0, 2] therefore gives the last key at exactly 2, and at 2.5 the value of 0.5.
    const WrapMode mode = time < start ? m_preWrap : time > end ? m_postWrap : WrapMode::Clamp;
    // A single key has no length to repeat over, so it is clamped whatever the mode.
    if (length <= 0 || mode == WrapMode::Clamp) {
        return std::clamp(time, start, end);
    }
    return start + (mode == WrapMode::Loop ? Repeat(time - start, length) : PingPong(time - start, length));
}

float Curve::Evaluate(float time) const
{
    if (m_keys.empty()) {
        return 0;
    }
    const float at = WrapTime(time);
    // Finds the first key strictly later than the time, so a time that falls on a key belongs to
    // the stretch leaving it. This also keeps the span below above zero, even where keys share a
    // time.
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), at, [](float t, const Keyframe& key) { return t < key.time; });
    // Guards the step back to `next - 1` below.
    if (next == m_keys.begin()) {
        return m_keys.front().value;
    }
    if (next == m_keys.end()) {
        return m_keys.back().value;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Has to come before the blend, where infinity times a zero basis term would give NaN. An
    // infinite tangent on either side is enough to hold the value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float s = (at - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The cubic Hermite basis: each term vanishes where the others take over, so keys are met exactly.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor span. From 0 at
    // time 0 to 4 at time 2 with both slopes 2, time 1 gives s = 0.5 and 0.125*2*2 + 0.5*4 -
    // 0.125*2*2 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void Curve::AddKey(Keyframe key)
{
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time, TimeBefore);
    // Times are compared exactly. Replacing leaves the indices of all keys as they were, which
    // ReadKeys relies on; inserting shifts those behind.
    if (at != m_keys.end() && at->time == key.time) {
        *at = key;
    } else {
        m_keys.insert(at, key);
    }
}

void Curve::SetSegmentEase(std::size_t index, Ease ease)
{
    // Adding 1 to the index, and not taking 1 from the size, keeps an empty curve from wrapping
    // round to a huge unsigned number.
    if (index + 1 >= m_keys.size()) {
        return;
    }
    Keyframe& a = m_keys[index];
    Keyframe& b = m_keys[index + 1];
    const float slope = (b.value - a.value) / (b.time - a.time);
    // With a flat end and twice the slope at the other, the Hermite cubic becomes the quadratic ease.
    switch (ease) {
    case Ease::Linear:
        a.outTangent = b.inTangent = slope;
        break;
    // On a rise from 0 to 1, the halfway point is 0.25 here, 0.75 with EaseOut and 0.5 with
    // EaseInOut.
    case Ease::EaseIn:
        a.outTangent = 0;
        b.inTangent = 2 * slope;
        break;
    case Ease::EaseOut:
        a.outTangent = 2 * slope;
        b.inTangent = 0;
        break;
    case Ease::EaseInOut:
        a.outTangent = b.inTangent = 0;
        break;
    case Ease::Constant:
        // Both ends are marked, so the value stays held even if one of the two tangents is later
        // replaced by a finite one.
        a.outTangent = b.inTangent = HOLD;
        break;
    }
}

std::optional<Ease> ParseEase(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Ease>, 5> NAMES{{{"linear", Ease::Linear},
                                                                             {"easeIn", Ease::EaseIn},
                                                                             {"easeOut", Ease::EaseOut},
                                                                             {"easeInOut", Ease::EaseInOut},
                                                                             {"constant", Ease::Constant}}};
    for (const auto& [text, ease] : NAMES) {
        if (text == name) {
            return ease;
        }
    }
    return std::nullopt;
}

std::optional<WrapMode> ParseWrapMode(std::string_view name)
{
    if (name == "clamp") {
        return WrapMode::Clamp;
    }
    if (name == "loop") {
        return WrapMode::Loop;
    }
    if (name == "pingPong") {
        return WrapMode::PingPong;
    }
    return std::nullopt;
}

namespace {

WrapMode ReadWrap(const Json& json, std::string_view key, LoadContext& context)
{
    const std::string name = AnimationData::Read<std::string>(json, key, "clamp", context);
    const auto mode = ParseWrapMode(name);
    if (!mode) {
        AnimationData::Place place(context, std::string(key));
        context.Fail("\"" + name + "\" is no wrap mode (clamp, loop, pingPong)");
    }
    // Reached with a value only because Fail does not return.
    return *mode;
}

} // namespace

void FieldReader<Curve>::Read(const Json& json, Curve& value, LoadContext& context)
{
    if (json.is_string()) {
        const auto ease = ParseEase(json.get<std::string>());
        if (!ease) {
            context.Fail("\"" + json.get<std::string>() +
                         "\" is no ease (linear, easeIn, easeOut, easeInOut, constant)");
        }
        value = Curve::FromEase(*ease);
        return;
    }
    AnimationData::CheckObject(json, {"keys", "ease", "preWrap", "postWrap"}, context);
    const Ease ease = AnimationData::ReadEase(json, "ease", Ease::Linear, context);
    const Json& keys = AnimationData::Require(json, "keys", context);
    std::vector<Curve> curves;
    {
        AnimationData::Place place(context, "keys");
        curves = AnimationData::ReadKeys(keys, AnimationData::KeyKind::Number, ease, context);
    }
    // ReadKeys gives one curve for a Number and refuses an empty list, so there is a front to
    // take. The wrap modes are set afterwards because this assignment replaces them as well.
    value = std::move(curves.front());
    value.SetPreWrap(ReadWrap(json, "preWrap", context));
    value.SetPostWrap(ReadWrap(json, "postWrap", context));
}

} // namespace Engine
