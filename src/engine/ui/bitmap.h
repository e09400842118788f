#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Pixels the interface draws from, made on the processor: 8-bit RGBA with straight alpha, the top row first. The
/// drawing back end uploads each one once; a bitmap never changes after it has been handed to a draw list.
struct Bitmap {
    Vec2i size{0};
    std::vector<std::uint8_t> rgba;

    Bitmap() = default;
    explicit Bitmap(Vec2i pixels) : size(pixels), rgba(static_cast<std::size_t>(pixels.x) * pixels.y * 4, 0) {}

    bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4]; }

    /// Lays `source` (straight alpha, rows of `pitch` bytes, RGBA byte order) over this bitmap at `topLeft`.
    void BlendOver(const std::uint8_t* source, Vec2i sourceSize, int pitch, Vec2i topLeft);

    /// One opaque white pixel: a plain rectangle takes its colour from the tint.
    static const std::shared_ptr<const Bitmap>& White();
};

/// Decodes PNG or JPEG bytes; null when they are not a picture.
std::shared_ptr<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes);
/// Rasterises SVG bytes at exactly `size` pixels (the picture stretched to fit); null when they are not an SVG.
std::shared_ptr<Bitmap> RasteriseSvg(std::span<const std::uint8_t> bytes, Vec2i size);
/// The size an SVG gives itself; zero when it gives none or is not an SVG.
Vec2i SvgNaturalSize(std::span<const std::uint8_t> bytes);
/// Writes a PNG, for screenshots and tests; false when it cannot.
bool SavePng(const Bitmap& bitmap, const std::string& file);

} // namespace Engine
