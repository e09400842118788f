#include "server/cache_file.h"

#include <zlib.h>

#include <algorithm>

namespace ZRServer::Server::CacheFile {

using ZRCore::Json::Table;

std::vector<std::uint8_t> EncodeContainer(std::string_view snapshot)
{
    z_stream stream{};
    // The fastest level: the snapshot may be written inline, within a frame, and its JSON packs well at any level.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> bytes(4 + deflateBound(&stream, static_cast<uLong>(snapshot.size())) + 32);
    const auto length = static_cast<std::uint32_t>(snapshot.size());
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(snapshot.data()));
    stream.avail_in = static_cast<uInt>(snapshot.size());
    stream.next_out = bytes.data() + 4;
    stream.avail_out = static_cast<uInt>(bytes.size() - 4);
    deflate(&stream, Z_FINISH);
    bytes.resize(4 + stream.total_out);
    deflateEnd(&stream);
    return bytes;
}

std::optional<std::string> DecodeContainer(std::span<const std::uint8_t> bytes, std::string* problem)
{
    const auto fail = [problem](std::string why) -> std::optional<std::string> {
        if (problem) {
            *problem = std::move(why);
        }
        return std::nullopt;
    };
    if (bytes.size() < 4) {
        return fail("the file is shorter than its length field");
    }
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) {
        raw |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    }
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0 || length > MAX_SNAPSHOT_BYTES) {
        return fail("the length field " + std::to_string(length) + " is not a plausible snapshot size");
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        return fail("the decompressor could not start");
    }
    stream.next_in = const_cast<Bytef*>(bytes.data() + 4);
    stream.avail_in = static_cast<uInt>(bytes.size() - 4);
    // The snapshot grows as the stream gives it, so that a damaged length field costs no more than the stream holds.
    constexpr std::size_t CHUNK = 256 * 1024;
    std::string text;
    int result = Z_OK;
    while (text.size() < static_cast<std::size_t>(length) && result == Z_OK) {
        const std::size_t before = text.size();
        const std::size_t room = std::min(CHUNK, static_cast<std::size_t>(length) - before);
        text.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        text.resize(before + room - stream.avail_out);
    }
    // The stream must also end whole (its check sum included), so that a cut file is never taken for a good one;
    // content beyond the length is read past and ignored.
    std::uint8_t scratch[512];
    while (result == Z_OK) {
        stream.next_out = scratch;
        stream.avail_out = sizeof(scratch);
        result = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    if (text.size() < static_cast<std::size_t>(length) || result != Z_STREAM_END) {
        return fail("the compressed snapshot is cut short or damaged");
    }
    return text;
}

Table StoredObject(const std::string& objectType, Table data)
{
    // Set, not a braced list: a list's elements are copied, and the data is a whole object.
    Table stored;
    stored.Set("type", objectType);
    stored.Set("data", std::move(data));
    return stored;
}

} // namespace ZRServer::Server::CacheFile
