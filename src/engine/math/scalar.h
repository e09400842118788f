#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine {

constexpr float PI = std::numbers::pi_v<float>;

constexpr float Clamp01(float value)
{
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

/// For numbers, vectors and colours alike.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float t)
{
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Wraps into [0, length); 0 when the length is not positive.
inline float Repeat(float value, float length)
{
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.0f, length) : 0.0f;
}

inline float MoveTowards(float value, float target, float maxStep)
{
    return std::abs(target - value) <= maxStep ? target : value + std::copysign(maxStep, target - value);
}

/// Truncates towards zero, stopping at the integer type's limits; not-a-number gives 0.
template <class Integer>
Integer Saturate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return std::isnan(value) ? 0 : static_cast<Integer>(value);
}

/// Halves go to the even neighbour.
inline double RoundToEven(double value)
{
    return std::nearbyint(value);
}

inline int RoundToInt(double value)
{
    return Saturate<int>(RoundToEven(value));
}

} // namespace Engine
