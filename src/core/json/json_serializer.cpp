/*
 * Passes decoding and encoding on to the shared codec under one fixed dialect, and pretty-prints
 * JSON found inside other text by decoding and encoding it again.
 */
#include "core/json/json_serializer.h"

#include "core/json/json_codec.h"

namespace ZRCore::Utils {
namespace {

constexpr Json::Codec::Dialect DIALECT{.lowerCaseExponentIsFloat = false};

// Goes on after the inserted text, so a replacement is not scanned again. An empty search text
// must not be passed, as it matches everywhere.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

Json::Value JsonSerializer::JsonDecode(std::string_view json)
{
    bool success = true;
    return JsonDecode(json, success);
}

Json::Value JsonSerializer::JsonDecode(std::string_view json, bool& success)
{
    return Json::Codec::Decode(json, DIALECT, success);
}

Json::Value JsonSerializer::JsonDecode(std::span<const std::uint8_t> json)
{
    return JsonDecode(Json::Codec::AsciiText(json));
}

std::optional<std::string> JsonSerializer::JsonEncode(const Json::Value& json, bool isPretty)
{
    return Json::Codec::Encode(json, isPretty);
}

std::string JsonSerializer::BeautifyJsonSubstring(std::string_view str)
{
    const std::size_t open = str.find('{');
    const std::size_t close = str.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::string(str);
    }
    const std::string_view part = str.substr(open, close - open + 1);
    // Unwraps objects stored as strings: {"x":"{\"a\":1}"} becomes {"x":{"a":1}}.
    std::string cleaned = ReplaceAll(ReplaceAll(std::string(part), "\"{", "{"), "}\"", "}");
    std::erase(cleaned, '\\');

    std::string replacement;
    const std::optional<std::string> pretty = JsonEncode(JsonDecode(cleaned), true);
    // A failed decode comes back as null, which is written as "null".
    if (pretty && *pretty != "null") {
        replacement = *pretty;
    } else {
        // Retries inside the outer braces; each round is two characters shorter, so the recursion
        // ends.
        replacement = "{" + BeautifyJsonSubstring(part.substr(1, part.size() - 2)) + "}";
    }
    std::string result(str);
    result.replace(open, part.size(), replacement);
    return result;
}

} // namespace ZRCore::Utils
