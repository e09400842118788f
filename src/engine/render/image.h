#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Engine {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A picture in memory: 8-bit RGBA with straight alpha, the top row first.
struct Image {
    Vec2i size{0};
    std::vector<std::uint8_t> pixels;

    Image() = default;
    explicit Image(Vec2i imageSize) : size(imageSize), pixels(static_cast<std::size_t>(size.x) * size.y * 4, 0) {}

    bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
    /// Counts from the top left.
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * size.x + x) * 4]; }
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * size.x + x) * 4]; }

    /// Reads a PNG or JPEG file; throws ImageError naming the file.
    static Image Load(const std::filesystem::path& file);
    /// Rasterises an SVG file as large as fits in `size` pixels with its proportions kept (0 on one axis follows
    /// the other); throws ImageError naming the file.
    static Image LoadSvg(const std::filesystem::path& file, Vec2i size);
    /// Writes a PNG file; throws ImageError when it cannot.
    void SavePng(const std::filesystem::path& file) const;
};

} // namespace Engine
