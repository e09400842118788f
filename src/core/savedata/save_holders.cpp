/*
 * Turns a holder table into JSON text and back, reporting failure in either direction as
 * std::runtime_error.
 */
#include "core/savedata/save_holders.h"

namespace ZRCore::SaveData::Holders {

std::string Encode(const Json::Table& holder)
{
    std::optional<std::string> text = Utils::JsonSerializer::JsonEncode(Json::Value(holder));
    if (!text) {
        throw std::runtime_error("a value cannot be written as JSON");
    }
    return std::move(*text);
}

Json::Table Decode(const std::string& text)
{
    bool success = false;
    Json::Value value = Utils::JsonSerializer::JsonDecode(text, success);
    Json::Table* holder = value.As<Json::Table>();
    // Valid JSON whose top level is not an object, such as [1], is refused as well.
    if (!success || holder == nullptr) {
        throw std::runtime_error("the text is not a JSON object");
    }
    return std::move(*holder);
}

} // namespace ZRCore::SaveData::Holders
