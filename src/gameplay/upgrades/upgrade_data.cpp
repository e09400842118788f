/*
 * Turns an upgrade level into a price or a worth. Both curves choose in the same order: a
 * non-empty manual table wins, then exponential, then quadratic, then linear. Prices end as 64-bit
 * whole numbers held at the type's bounds, while worths stay floats.
 */
#include "gameplay/upgrades/upgrade_data.h"

#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZRGameplay {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

/// Truncates towards zero, holding at the 64-bit bounds.
std::int64_t Truncate(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // As a float, the 64-bit maximum rounds up to 2^63, which no longer fits, so equality has to
    // be caught before the cast.
    if (value >= static_cast<float>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<float>(Limits::min())) {
        return Limits::min();
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Only operands of the same sign can overflow a sum, so the sign of b tells the direction.
        return b > 0 ? Limits::max() : Limits::min();
    }
    return sum;
}

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? Limits::min() : Limits::max();
    }
    return product;
}

// The table must not be empty. Levels past its end repeat the last entry: with 3 entries, level 7
// reads index 2.
float Entry(const std::vector<float>& table, int level)
{
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

/// level x level in single precision, truncated to a whole number.
float WholeSquare(int level)
{
    const float square = static_cast<float>(level) * static_cast<float>(level);
    return std::trunc(square);
}

} // namespace

std::int64_t UpgradeData::GetCost(int level) const
{
    if (!m_cost.manualEntry.empty()) {
        return Truncate(Entry(m_cost.manualEntry, level));
    }
    if (m_cost.exponential) {
        return Truncate(std::pow(m_cost.increaseValue, static_cast<float>(level)) *
                        static_cast<float>(m_cost.initialValue));
    }
    if (m_cost.quadratic) {
        return Truncate(WholeSquare(level) * m_cost.increaseValue + static_cast<float>(m_cost.initialValue));
    }
    // The step becomes whole before multiplying: initial 5 and increase 2.4 at level 10 cost 5 + 2
    // * 10 = 25, not 29.
    const auto step =
        static_cast<std::int64_t>(Engine::Saturate<std::int64_t>(Engine::RoundToEven(m_cost.increaseValue)));
    return SaturatingAdd(m_cost.initialValue, SaturatingMultiply(step, level));
}

float UpgradeData::GetValue(int level, bool capped) const
{
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal) {
        level = std::min(level, m_levelCap.maxLevel);
    }
    if (!m_value.manualEntry.empty()) {
        return Entry(m_value.manualEntry, level);
    }
    if (m_value.exponential) {
        return m_value.initialValue * std::pow(m_value.increaseValue, static_cast<float>(level));
    }
    if (m_value.quadratic) {
        return m_value.initialValue + WholeSquare(level) * m_value.increaseValue;
    }
    return m_value.initialValue + m_value.increaseValue * static_cast<float>(level);
}

} // namespace ZRGameplay
