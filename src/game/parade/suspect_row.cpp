/*
 * Turns a level's seed text into the 32-bit seed that `Build` gives the random generator, once for
 * the looks and once for the places. The text is first decoded from UTF-8 to UTF-16 units, which
 * are then hashed, so the result depends on the text alone.
 */
#include "game/parade/suspect_row.h"

#include <cstdint>

namespace Game::SuspectRow {
namespace {

/// The text's UTF-16 code units; a broken UTF-8 byte counts as one unit of its own value.
std::vector<std::uint16_t> Utf16Units(std::string_view text)
{
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        std::uint32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool whole = length > 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        if (!whole) {
            // Only the lead byte is consumed, so the bytes after it are decoded afresh: C3 41
            // gives the units 0xC3 and 0x41.
            units.push_back(lead);
            ++i;
            continue;
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(point));
        }
        i += length;
    }
    return units;
}

} // namespace

int SeedHash(std::string_view text)
{
    const std::vector<std::uint16_t> units = Utf16Units(text);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    // Even units feed `h1` and odd ones `h2`; a zero unit ends the text. For "ab", 5381 * 33 =
    // 177573, so h1 = 177573 ^ 97 = 177604 and h2 = 177573 ^ 98 = 177607.
    for (std::size_t k = 0; k < units.size() && units[k] != 0; k += 2) {
        h1 = (h1 * 33) ^ units[k];
        if (k + 1 >= units.size() || units[k + 1] == 0) {
            break;
        }
        h2 = (h2 * 33) ^ units[k + 1];
    }
    return static_cast<int>(h1 + h2 * 1566083941u);
}

} // namespace Game::SuspectRow
