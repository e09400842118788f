#pragma once

#include "engine/scene/schema.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// What a curve does before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

/// Named shapes for the stretch between one key and the next, so that data need not spell out tangents.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Constant };

/// One key of a curve. The tangents are slopes (value per second) arriving at and leaving the key; an infinite out
/// tangent holds the key's value until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A value over time through keys, cubic Hermite between them, in single precision. Used by clips for every animated
/// channel, and by gameplay code for easing shapes authored in data.
class Curve final {
public:
    Curve() = default;
    /// The keys need not be sorted.
    explicit Curve(std::vector<Keyframe> keys, WrapMode preWrap = WrapMode::Clamp, WrapMode postWrap = WrapMode::Clamp);

    /// From `from` to `to` over [0, duration] with the shape of `ease`; the usual 0 to 1 ease when called bare.
    static Curve FromEase(Ease ease, float duration = 1, float from = 0, float to = 1);

    /// The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    /// Adds a key, keeping them in time order; a key at the same time replaces the old one.
    void AddKey(Keyframe key);
    /// Gives keys `index` and `index + 1` the tangents of `ease`, leaving the others alone.
    void SetSegmentEase(std::size_t index, Ease ease);

    const std::vector<Keyframe>& GetKeys() const { return m_keys; }
    bool IsEmpty() const { return m_keys.empty(); }
    float GetStartTime() const { return m_keys.empty() ? 0 : m_keys.front().time; }
    float GetEndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }
    WrapMode GetPreWrap() const { return m_preWrap; }
    WrapMode GetPostWrap() const { return m_postWrap; }
    void SetPreWrap(WrapMode mode) { m_preWrap = mode; }
    void SetPostWrap(WrapMode mode) { m_postWrap = mode; }

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrap = WrapMode::Clamp;
    WrapMode m_postWrap = WrapMode::Clamp;
};

/// "linear", "easeIn", "easeOut", "easeInOut", "constant".
std::optional<Ease> ParseEase(std::string_view name);
/// "clamp", "loop", "pingPong".
std::optional<WrapMode> ParseWrapMode(std::string_view name);

/// A curve field: an ease name for a 0 to 1 curve over one second ("easeInOut"), or
/// {"keys": [[time, value], {"time", "value", "in", "out", "ease"}], "ease", "preWrap", "postWrap"}.
template <>
struct FieldReader<Curve> {
    static void Read(const Json& json, Curve& value, LoadContext& context);
};

} // namespace Engine
