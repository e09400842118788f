#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The back-end client's JSON codec. It follows the rules of ZRCore::Utils::JsonSerializer, except that a lower-case
/// "e" also makes a float, and it has no pretty form.
class JSON final {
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

    static ZRCore::Json::Value JsonDecode(std::string_view json);
    static ZRCore::Json::Value JsonDecode(std::string_view json, bool& success);
    static ZRCore::Json::Value JsonDecode(std::span<const std::uint8_t> json);

    /// Compact text, or none when a value in the tree cannot be written.
    static std::optional<std::string> JsonEncode(const ZRCore::Json::Value& json);
};
