/*
 * Thin entry points that pass JSON text and value trees to the shared codec, with one fixed
 * dialect for all decoding.
 */
#include "core/json/json.h"

#include "core/json/json_codec.h"

namespace {

constexpr ZRCore::Json::Codec::Dialect DIALECT{.lowerCaseExponentIsFloat = true};

} // namespace

ZRCore::Json::Value JSON::JsonDecode(std::string_view json)
{
    // The flag is discarded here; callers that must detect a failed decode need the overload
    // below.
    bool success = true;
    return JsonDecode(json, success);
}

ZRCore::Json::Value JSON::JsonDecode(std::string_view json, bool& success)
{
    return ZRCore::Json::Codec::Decode(json, DIALECT, success);
}

ZRCore::Json::Value JSON::JsonDecode(std::span<const std::uint8_t> json)
{
    return JsonDecode(ZRCore::Json::Codec::AsciiText(json));
}

std::optional<std::string> JSON::JsonEncode(const ZRCore::Json::Value& json)
{
    return ZRCore::Json::Codec::Encode(json, false);
}
