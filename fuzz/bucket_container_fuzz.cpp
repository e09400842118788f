// A save bucket as the preference file or the back end hands it over: an envelope whose data is gzip in Base64, or a
// plain table. Whatever the bytes, the reader gives a table or none, and what a bucket writes it reads again. (Not
// always alike: text that is not UTF-8 is written as U+FFFD, and a number written with an exponent reads as a float.)

#include "core/json/json_serializer.h"
#include "core/json/value.h"
#include "core/savedata/bucket_base.h"
#include "core/utils/compression.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRCore::SaveData::BucketBase;
using ZRCore::Utils::JsonSerializer;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool read = false;
    const Value stored = JsonSerializer::JsonDecode(text, read);
    if (const Table* envelope = read ? stored.As<Table>() : nullptr) {
        std::string problem;
        const std::optional<Table> table = BucketBase::Decompress(*envelope, &problem);
        if (table) {
            // Stored again as a bucket stores itself, the table reads again.
            const std::optional<std::string> plain = JsonSerializer::JsonEncode(Value(*table));
            if (plain) {
                const Table again{
                    {std::string(BucketBase::KEY_COMPRESSED), true},
                    {std::string(BucketBase::KEY_DATA), ZRCore::Utils::Compression::CompressStringGZip(*plain)}};
                const std::optional<Table> back = BucketBase::Decompress(again);
                if (!back) {
                    std::abort();
                }
            }
        }
    }
    // The data field alone, as a bucket's data would come: Base64 of gzip, or anything else.
    [[maybe_unused]] const auto inflated = ZRCore::Utils::Compression::DecompressStringGZip(std::string(text));
    return 0;
}
