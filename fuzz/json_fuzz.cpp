// The service layer's two JSON readers take any text, and what they read writes back as text they read alike.

#include "core/json/json.h"
#include "core/json/json_serializer.h"
#include "core/json/value.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool read = false;
    const ZRCore::Json::Value value = ZRCore::Utils::JsonSerializer::JsonDecode(text, read);
    bool alsoRead = false;
    const ZRCore::Json::Value same = JSON::JsonDecode(text, alsoRead);
    if (alsoRead) {
        if (const auto written = JSON::JsonEncode(same)) {
            bool again = false;
            JSON::JsonDecode(*written, again);
            if (!again) {
                std::abort();
            }
        }
    }
    if (read) {
        if (const auto written = ZRCore::Utils::JsonSerializer::JsonEncode(value)) {
            bool again = false;
            ZRCore::Utils::JsonSerializer::JsonDecode(*written, again);
            if (!again) {
                std::abort(); // what the writer wrote, the reader must read
            }
        }
    }
    return 0;
}
