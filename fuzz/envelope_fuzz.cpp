// A back-end answer as it comes off the wire: the outer body, its error form, and the answer inside "response", read
// with the reader the client reads answers with.

#include "core/json/json.h"
#include "core/json/value.h"

#include <cstdint>
#include <string_view>

namespace {

using ZRCore::Json::Table;
using ZRCore::Json::Value;

/// Walks the answer as the client does: every member it reads is of the type it expects, or the answer fails.
void ReadAnswer(std::string_view body)
{
    bool read = false;
    const Value outer = JSON::JsonDecode(body, read);
    const Table* outerTable = read ? outer.As<Table>() : nullptr;
    if (!outerTable) {
        return;
    }
    if (const Value* message = outerTable->Find("message")) {
        [[maybe_unused]] const std::int32_t* code = (*outerTable)["status"].As<std::int32_t>();
        [[maybe_unused]] const bool text = message->IsString();
        return;
    }
    const std::string* innerText = (*outerTable)["response"].As<std::string>();
    if (!innerText) {
        return;
    }
    bool innerRead = false;
    const Value inner = JSON::JsonDecode(*innerText, innerRead);
    const Table* answer = innerRead ? inner.As<Table>() : nullptr;
    if (!answer) {
        return;
    }
    const Table* status = (*answer)["status"].As<Table>();
    const Table* resources = (*answer)["resources"].As<Table>();
    if (status && resources) {
        [[maybe_unused]] const Value* code = status->Find("code");
        [[maybe_unused]] const Table* extra = (*resources)["extra_data"].As<Table>();
        [[maybe_unused]] const Table* hits = (*resources)["hits"].As<Table>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
