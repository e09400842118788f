#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ZRCore::Utils {

/// The service layer's JSON reader and writer: lenient when reading, compact when writing, with a pretty form.
/// Save buckets, localisation files and analytics use it.
class JsonSerializer final {
public:
    static constexpr int TOKEN_NONE = 0;
    static constexpr int TOKEN_CURLY_OPEN = 1;
    static constexpr int TOKEN_CURLY_CLOSE = 2;
    static constexpr int TOKEN_SQUARED_OPEN = 3;
    static constexpr int TOKEN_SQUARED_CLOSE = 4;
    static constexpr int TOKEN_COLON = 5;
    static constexpr int TOKEN_COMMA = 6;
    static constexpr int TOKEN_STRING = 7;
    static constexpr int TOKEN_NUMBER = 8;
    static constexpr int TOKEN_TRUE = 9;
    static constexpr int TOKEN_FALSE = 10;
    static constexpr int TOKEN_NULL = 11;
    static constexpr int BUILDER_CAPACITY = 2000;

    /// Null for a text that does not parse, except that a lone number that does not parse gives 0.
    static Json::Value JsonDecode(std::string_view json);
    static Json::Value JsonDecode(std::string_view json, bool& success);
    /// The bytes read as ASCII, each byte above 127 as "?".
    static Json::Value JsonDecode(std::span<const std::uint8_t> json);

    /// None when a value in the tree cannot be written. Compact objects separate entries with ", ".
    static std::optional<std::string> JsonEncode(const Json::Value& json, bool isPretty = false);

    /// The text with its part from the first "{" to the last "}" pretty-printed; the text itself when that fails.
    static std::string BeautifyJsonSubstring(std::string_view str);
};

} // namespace ZRCore::Utils
