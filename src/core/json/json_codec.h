#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The one reader and writer behind the two JSON codecs of the service layer, which differ only in small rules.
namespace ZRCore::Json::Codec {

enum Token {
    TOKEN_NONE = 0,
    TOKEN_CURLY_OPEN = 1,
    TOKEN_CURLY_CLOSE = 2,
    TOKEN_SQUARED_OPEN = 3,
    TOKEN_SQUARED_CLOSE = 4,
    TOKEN_COLON = 5,
    TOKEN_COMMA = 6,
    TOKEN_STRING = 7,
    TOKEN_NUMBER = 8,
    TOKEN_TRUE = 9,
    TOKEN_FALSE = 10,
    TOKEN_NULL = 11,
};

/// Initial capacity of the text builders.
constexpr std::size_t BUILDER_CAPACITY = 2000;
/// Objects and arrays nested deeper than this fail the decode, so that a hostile text cannot exhaust the stack.
constexpr int MAX_DEPTH = 512;

struct Dialect {
    /// A lower-case "e" makes a float, as a "." does; otherwise such a text takes the integer path.
    bool lowerCaseExponentIsFloat = false;
};

/// Parses the value at the start of the text; what follows it is ignored. A failure gives null, except that a text
/// that is one number which does not parse gives that number type's 0.
Value Decode(std::string_view text, Dialect dialect, bool& success);

/// Bytes read as ASCII: each byte above 127 becomes "?".
std::string AsciiText(std::span<const std::uint8_t> bytes);

/// The JSON text, or none when some value cannot be written (a number that is not finite).
std::optional<std::string> Encode(const Value& value, bool isPretty);

/// A number as the writer puts it: 15 significant digits, scientific with "E" below 1E-05 and from 1E+15.
std::string FormatNumber(double number);

} // namespace ZRCore::Json::Codec
