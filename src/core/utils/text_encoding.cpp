/*
 * Turns byte sequences into UTF-8 and works on UTF-8 strings byte by byte. FromBytes picks a
 * decoder by the byte-order mark; the UTF-16 and UTF-32 decoders build code points and leave the
 * encoding, and the replacement of invalid values, to AppendUtf8. The functions share no state,
 * and malformed UTF-16 or UTF-32 gives replacement characters or dropped tail bytes instead of an
 * error.
 */
#include "core/utils/text_encoding.h"

namespace ZRCore::Utils::TextEncoding {
namespace {

std::string FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    std::string out;
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(bigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i + 1] << 8 | bytes[i]);
    };
    // A unit takes two bytes, so an odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t codePoint = unit(i);
        // A high surrogate followed by a low one is a single character: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. A surrogate without its partner stays as it is, and
        // AppendUtf8 turns it into U+FFFD.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, codePoint);
    }
    return out;
}

std::string FromUtf32(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    std::string out;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        std::uint32_t codePoint = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // The first byte is shifted by 24 bits in big-endian order and by 0 in little-endian
            // order.
            codePoint |= static_cast<std::uint32_t>(bytes[i + k]) << (bigEndian ? 8 * (3 - k) : 8 * k);
        }
        AppendUtf8(out, codePoint);
    }
    return out;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark)
{
    // The size is compared first, because std::equal reads as many bytes as the mark has.
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

} // namespace

void AppendUtf8(std::string& out, std::uint32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = 0xFFFD;
    }
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // The lead byte carries the length mark and the top bits, each later byte six more: U+00E9
        // becomes C3 A9.
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::uint32_t NextCodePoint(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    // The high bits of the lead tell the length: 110 is two bytes, 1110 three, 11110 four. Zero
    // stands for a byte that cannot start a character, such as a stray continuation byte. The
    // index is already past the lead, so length - 1 more bytes must fit.
    const int length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + static_cast<std::size_t>(length - 1) > text.size()) {
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead: five for a length of 2, four for 3, three for 4.
    std::uint32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i - 1)]);
        // The index still stands just after the lead, so a character that follows a broken
        // sequence is not lost: C3 41 gives U+FFFD, then "A" on the next call.
        if ((next & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    index += static_cast<std::size_t>(length - 1);
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0xFFFD;
    }
    return codePoint;
}

std::string ToAscii(std::string_view text)
{
    std::string out;
    // The result is never longer than the input, so one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<unsigned char>(text[i]);
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if ((unit & 0xC0) != 0x80) {
            out += '?'; // one for each character, at its lead byte
        }
    }
    return out;
}

std::string FromBytes(std::span<const std::uint8_t> bytes)
{
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        return {bytes.begin() + 3, bytes.end()};
    }
    // Must come before the UTF-16 test: the little-endian UTF-32 mark starts with FF FE, the whole
    // UTF-16 mark, and would be taken for it.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        return FromUtf32(bytes.subspan(4), false);
    }
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        return FromUtf32(bytes.subspan(4), true);
    }
    if (StartsWith(bytes, {0xFF, 0xFE})) {
        return FromUtf16(bytes.subspan(2), false);
    }
    if (StartsWith(bytes, {0xFE, 0xFF})) {
        return FromUtf16(bytes.subspan(2), true);
    }
    // Without a mark the bytes are copied unchecked, so the result is valid UTF-8 only if they
    // were.
    return {bytes.begin(), bytes.end()};
}

std::string PercentEncode(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, so that a byte of 0x80 or more gives an index from 0 to 15 into HEX. The two
        // bytes of U+00E9 become %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out;
}

std::string ToLower(std::string text)
{
    // Compares plain ranges, so the locale plays no part and the bytes of multi-byte characters
    // are left alone.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string ToUpper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace ZRCore::Utils::TextEncoding
