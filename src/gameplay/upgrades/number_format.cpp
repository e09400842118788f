/*
 * Builds display text from whole numbers and templates by plain string edits, without any locale.
 */
#include "gameplay/upgrades/number_format.h"

namespace ZRGameplay {

std::string FormatWholeNumber(std::int64_t value, const std::string& numberFormat)
{
    std::string digits = std::to_string(value);
    const bool negative = value < 0;
    if (negative) {
        // The sign is cut from the text instead of negating the value, which would overflow for
        // the lowest int64.
        digits.erase(0, 1);
    }
    if (numberFormat.find(',') != std::string::npos) {
        // Works from the right so that an insertion does not shift the positions still to come:
        // 1234567 gets commas at 4, then at 1, giving 1,234,567.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
            digits.insert(static_cast<std::size_t>(at), ",");
        }
    }
    return negative ? "-" + digits : digits;
}

std::string ComposeFormat(const std::string& format, const std::string& text)
{
    std::string result = format;
    const std::size_t at = result.find("{0}");
    // Only the first placeholder is filled; a format without one comes back unchanged.
    if (at != std::string::npos) {
        result.replace(at, 3, text);
    }
    return result;
}

} // namespace ZRGameplay
