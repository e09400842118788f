#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Trailers {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb Hex(std::uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, float t);

/// A picture drawn in floating point with soft edges, turned into 8-bit RGB for the encoder.
class Canvas final {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void VerticalGradient(Rgb top, Rgb bottom);
    /// Covers the part of the picture below y = f(x), in pixels from the top.
    template <class Surface>
    void FillBelow(Surface surface, Rgb colour, float alpha = 1)
    {
        for (int x = 0; x < m_width; ++x) {
            const float edge = surface(static_cast<float>(x) + 0.5f);
            for (int y = 0; y < m_height; ++y) {
                const float cover = Clamp(static_cast<float>(y) + 0.5f - edge + 0.5f);
                Blend(x, y, colour, cover * alpha);
            }
        }
    }
    void Disc(float cx, float cy, float radius, Rgb colour, float alpha = 1);
    /// A convex or concave polygon, points in order.
    void Polygon(const std::vector<float>& xy, Rgb colour, float alpha = 1);
    void Rectangle(float x, float y, float w, float h, Rgb colour, float alpha = 1);
    /// Capital letters, digits and spaces in a blocky typeface, `size` pixels a dot, centred on `cx`.
    void Text(std::string_view text, float cx, float top, float size, Rgb colour);
    std::vector<std::uint8_t> ToRgb8() const;

    static float Clamp(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

private:
    void Blend(int x, int y, Rgb colour, float alpha);

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

} // namespace Trailers
