/*
 * Turns text into a colour by trying the palette names first and the hex forms second; the result
 * is empty when neither fits.
 */
#include "engine/math/color.h"

#include <charconv>
#include <utility>

namespace Engine {
namespace {

constexpr std::pair<std::string_view, Color> PALETTE[] = {
    {"ink", Color::FromRgb(0x23263A)},
    {"navy", Color::FromRgb(0x2F4178)},
    {"teal", Color::FromRgb(0x2BB3A8)},
    {"cream", Color::FromRgb(0xFFF8E9)},
    {"manila", Color::FromRgb(0xF0CB83)},
    {"amber", Color::FromRgb(0xFFB62E)},
    {"red", Color::FromRgb(0xEF5350)},
    {"green", Color::FromRgb(0x43C26B)},
    {"wood", Color::FromRgb(0xB9774A)},
    {"wall", Color::FromRgb(0xBFE0DC)},
    {"cyan", Color::FromRgb(0x00FFFF)},
    {"lime", Color::FromRgb(0x00FF00)},
    {"white", WHITE},
    {"black", BLACK},
    {"clear", CLEAR},
};

} // namespace

std::optional<Color> Color::Parse(std::string_view text)
{
    for (const auto& [name, color] : PALETTE) {
        if (name == text) {
            return color;
        }
    }
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    std::uint32_t digits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so stopping short of the end
    // refuses text such as "#12G456".
    if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end) {
        return std::nullopt;
    }
    // Eight digits fill all 32 bits, alpha lowest: "#FF000080" gives 0xFF0000 for the colour and
    // 128 / 255, about 0.5, for alpha.
    return text.size() == 7 ? FromRgb(digits) : FromRgb(digits >> 8).WithAlpha(static_cast<float>(digits & 255) / 255);
}

} // namespace Engine
