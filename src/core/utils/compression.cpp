/*
 * Turns text into gzip data written as Base64, and back. Packing runs deflate over the input and
 * hands the bytes to Base64::Encode. Unpacking goes the other way through Base64::Decode, Gunzip
 * and TextEncoding::FromBytes, and gives up with no value as soon as decoding or inflating fails.
 * Both zlib loops work through a fixed buffer and append what each round produced, so the output
 * size need not be known beforehand.
 */
#include "core/utils/compression.h"

#include "core/utils/text_encoding.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>

namespace ZRCore::Utils {
namespace {

constexpr int GZIP_WINDOW = 15 + 16; // zlib's way of asking for gzip framing
constexpr std::size_t CHUNK = 16384;

// Returns the bytes only if the last member ended properly and used up the input; empty, cut-off
// or damaged data gives none.
std::optional<std::string> Gunzip(std::string_view data)
{
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::array<char, CHUNK> buffer{};
    int status = Z_OK;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
        if (status == Z_STREAM_END && stream.avail_in > 0) {
            // The reset keeps the input position, so inflate goes on with the bytes left over. If
            // they are not another gzip member, the next round fails and the whole result is
            // dropped.
            status = inflateReset(&stream); // the next member of a multi-member stream
            if (status != Z_OK) {
                break;
            }
            continue;
        }
        if (status != Z_OK) {
            break;
        }
        // Spare room in the buffer shows that inflate held nothing back, so with no input left the
        // stream cannot finish. A full buffer may hide more output, so the loop goes round again.
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR; // the stream ended before its trailer
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::string Compression::CompressStringGZip(std::string_view inputString)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inputString.data()));
    stream.avail_in = static_cast<uInt>(inputString.size());
    std::string out;
    std::array<char, CHUNK> buffer{};
    int status = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = deflate(&stream, Z_FINISH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (status == Z_OK);
    // deflate returns Z_OK while it still has output for another buffer and Z_STREAM_END once the
    // trailer is written, which ends the loop.
    deflateEnd(&stream);
    return Base64::Encode(out);
}

std::optional<std::string> Compression::DecompressStringGZip(std::string_view compressedString)
{
    const std::optional<std::string> data = Base64::Decode(compressedString);
    if (!data) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = Gunzip(*data);
    if (!bytes) {
        return std::nullopt;
    }
    return TextEncoding::FromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
}

std::string Base64::Encode(std::string_view bytes)
{
    // Every started group of three bytes takes four characters: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (const char unit : text) {
        if (unit != ' ' && unit != '\t' && unit != '\r' && unit != '\n') {
            clean += unit;
        }
    }
    if (clean.size() % 4 != 0) {
        return std::nullopt;
    }
    const std::size_t padding = clean.ends_with("==") ? 2 : clean.ends_with('=') ? 1 : 0;
    // Only the last one or two characters may be "=". "A===" fails because the padding covers two
    // of them and the third is checked against the alphabet.
    const bool valid = std::all_of(clean.begin(), clean.end() - static_cast<std::ptrdiff_t>(padding), [](char unit) {
        return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') || (unit >= '0' && unit <= '9') ||
               unit == '+' || unit == '/';
    });
    if (!valid) {
        return std::nullopt;
    }
    std::string bytes(clean.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes, so they are cut off here: "TWE=" decodes to 3
    // bytes, of which the 2 of "Ma" remain.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

} // namespace ZRCore::Utils
