// Reading the envelope that a bucket is stored and sent in. It stands apart from the rest of the bucket so that it
// builds on its own, with nothing but the JSON reader and the compression beneath it.

#include "core/savedata/bucket_base.h"

#include "core/json/json_serializer.h"
#include "core/utils/compression.h"

namespace ZRCore::SaveData {

using Utils::JsonSerializer;

std::optional<Json::Table> BucketBase::Decompress(const Json::Table& stored, std::string* error)
{
    const Json::Value* compressed = stored.Find(KEY_COMPRESSED);
    const bool* flag = compressed != nullptr ? compressed->As<bool>() : nullptr;
    if (compressed == nullptr || (flag != nullptr && !*flag)) {
        return stored;
    }
    const std::string* data = stored[KEY_DATA].As<std::string>();
    const std::optional<std::string> text =
        data != nullptr ? Utils::Compression::DecompressStringGZip(*data) : std::nullopt;
    if (!text) {
        if (error != nullptr) {
            *error = "its data is not gzip in Base64";
        }
        return std::nullopt;
    }
    bool success = false;
    Json::Value table = JsonSerializer::JsonDecode(*text, success);
    if (Json::Table* object = table.As<Json::Table>(); success && object != nullptr) {
        return std::move(*object);
    }
    if (error != nullptr) {
        *error = "its data is not a JSON object";
    }
    return std::nullopt;
}

} // namespace ZRCore::SaveData
