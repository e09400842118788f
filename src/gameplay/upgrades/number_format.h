#pragma once

#include <cstdint>
#include <string>

namespace ZRGameplay {

/// A whole number in a display format such as "#,##0": grouped by thousands when the format has a comma.
std::string FormatWholeNumber(std::int64_t value, const std::string& numberFormat);

/// The format with the text in place of "{0}".
std::string ComposeFormat(const std::string& format, const std::string& text);

} // namespace ZRGameplay
