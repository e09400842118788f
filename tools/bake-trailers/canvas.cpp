/*
 * Paints soft-edged shapes into a float RGB picture and turns the result into bytes. Disc and
 * Polygon work out how much of each pixel a shape covers and pass that as opacity to Blend, which
 * clips to the picture and mixes the colour in. Rectangle goes through Polygon, and Text draws one
 * Rectangle for each lit dot of a glyph. Later shapes cover earlier ones, so callers draw from
 * back to front.
 */
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Trailers {

namespace {

/// Five columns by seven rows a glyph, the top row first, the leftmost column the highest bit.
struct Glyph {
    char letter;
    std::array<std::uint8_t, 7> rows;
};

constexpr Glyph GLYPHS[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
};

// Gives nullptr for a character that has no entry, which Text takes as a blank. Lower-case letters
// are not mapped to capitals.
const Glyph* Find(char letter)
{
    for (const Glyph& glyph : GLYPHS) {
        if (glyph.letter == letter) {
            return &glyph;
        }
    }
    return nullptr;
}

} // namespace

// Reads 0xRRGGBB and ignores the top eight bits: 0xFF8000 becomes 1, 0.502, 0.
Rgb Hex(std::uint32_t rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

// Does not limit t, so a value outside 0 to 1 would overshoot both colours; Blend caps its alpha
// for that reason.
Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The width is widened before the multiplication so that the product is not computed in int.
// Pixels start black from the defaults of Rgb.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height)
{
}

void Canvas::Blend(int x, int y, Rgb colour, float alpha)
{
    // The shapes loop over their whole bounding box, even where it leaves the picture, and rely on
    // this test to keep the index in range.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha <= 0) {
        return;
    }
    Rgb& pixel = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    pixel = Mix(pixel, colour, std::min(alpha, 1.0f));
}

void Canvas::VerticalGradient(Rgb top, Rgb bottom)
{
    for (int y = 0; y < m_height; ++y) {
        // Dividing by the height less one makes the last row exactly `bottom`: with 240 rows, row
        // 239 gets t = 1.
        const Rgb row = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(m_height - 1));
        for (int x = 0; x < m_width; ++x) {
            m_pixels[static_cast<std::size_t>(y) * m_width + x] = row;
        }
    }
}

void Canvas::Disc(float cx, float cy, float radius, Rgb colour, float alpha)
{
    // One pixel of margin on each side takes in the soft rim, which reaches half a pixel beyond
    // the radius.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Coverage falls from 1 to 0 over one pixel around the rim: for radius 10, a pixel
            // centre at distance 9.5 gets 1, at 10 gets 0.5 and at 10.5 gets 0.
            Blend(x, y, colour, Clamp(radius - distance + 0.5f) * alpha);
        }
    }
}

void Canvas::Polygon(const std::vector<float>& xy, Rgb colour, float alpha)
{
    // Four samples a pixel across, by the even-odd rule, for a soft edge.
    const std::size_t count = xy.size() / 2;
    // The bounds start inverted, so an empty point list leaves nothing to loop over and draws
    // nothing.
    float minY = 1e9f;
    float maxY = -1e9f;
    float minX = 1e9f;
    float maxX = -1e9f;
    for (std::size_t i = 0; i < count; ++i) {
        minX = std::min(minX, xy[i * 2]);
        maxX = std::max(maxX, xy[i * 2]);
        minY = std::min(minY, xy[i * 2 + 1]);
        maxY = std::max(maxY, xy[i * 2 + 1]);
    }
    auto inside = [&](float px, float py) {
        bool in = false;
        // j trails i by one point and starts at the last, which closes the outline without
        // repeating the first point.
        for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
            const float xi = xy[i * 2], yi = xy[i * 2 + 1], xj = xy[j * 2], yj = xy[j * 2 + 1];
            // The first test holds only if the edge crosses the sample's height, so yj - yi cannot
            // be zero in the division. It counts a shared corner for one edge only, which keeps
            // the parity right.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
                in = !in;
            }
        }
        return in;
    };
    for (int y = static_cast<int>(minY) - 1; y <= static_cast<int>(maxY) + 1; ++y) {
        for (int x = static_cast<int>(minX) - 1; x <= static_cast<int>(maxX) + 1; ++x) {
            int hits = 0;
            for (int s = 0; s < 4; ++s) {
                for (int t = 0; t < 4; ++t) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
                    // directions. With 8 of the 16 inside, the pixel gets half of alpha.
                    hits += inside(static_cast<float>(x) + (static_cast<float>(s) + 0.5f) / 4,
                                   static_cast<float>(y) + (static_cast<float>(t) + 0.5f) / 4);
                }
            }
            Blend(x, y, colour, static_cast<float>(hits) / 16.0f * alpha);
        }
    }
}

void Canvas::Rectangle(float x, float y, float w, float h, Rgb colour, float alpha)
{
    Polygon({x, y, x + w, y, x + w, y + h, x, y + h}, colour, alpha);
}

void Canvas::Text(std::string_view text, float cx, float top, float size, Rgb colour)
{
    const float advance = 6 * size;
    // A glyph is five dots wide plus one dot of gap, and the gap after the last letter is taken
    // off before centring. Thirteen letters at size 3 span 13 * 18 - 3 = 231 pixels, so the text
    // starts 115.5 left of cx.
    float x = cx - (advance * static_cast<float>(text.size()) - size) / 2;
    for (char letter : text) {
        if (const Glyph* glyph = Find(letter)) {
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 5; ++column) {
                    if ((glyph->rows[static_cast<std::size_t>(row)] >> (4 - column)) & 1) {
                        Rectangle(x + static_cast<float>(column) * size, top + static_cast<float>(row) * size, size,
                                  size, colour);
                    }
                }
            }
        }
        // Moves on for characters without a glyph too, so a space leaves a gap of full width.
        x += advance;
    }
}

std::vector<std::uint8_t> Canvas::ToRgb8() const
{
    // Rows run top to bottom with no padding between them, which Fill in the encoder counts on for
    // its pitch of three bytes a pixel.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_pixels.size() * 3);
    for (const Rgb& pixel : m_pixels) {
        for (float channel : {pixel.r, pixel.g, pixel.b}) {
            bytes.push_back(static_cast<std::uint8_t>(std::lround(Clamp(channel) * 255.0f)));
        }
    }
    return bytes;
}

} // namespace Trailers
