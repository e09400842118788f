#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace Engine {

struct Image;

struct TextureOptions {
    bool mipmaps = false;
    bool repeat = false;
    bool smooth = true;
};

/// An 8-bit RGBA picture on the graphics device. Texture coordinates (0, 0) are the picture's bottom left, the
/// same for loaded pictures and for render targets.
class Texture final {
public:
    /// Uninitialised pixels, for a render target to draw into.
    Texture(Vec2i size, TextureOptions options);
    /// `rgba` holds size.x * size.y pixels with the top row first.
    Texture(Vec2i size, std::span<const std::uint8_t> rgba, TextureOptions options = {});
    explicit Texture(const Image& image, TextureOptions options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// PNG or JPEG; throws ImageError naming the file.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, TextureOptions options = {});
    /// An SVG file rasterised as Image::LoadSvg does; throws ImageError naming the file.
    static std::shared_ptr<Texture> LoadSvg(const std::filesystem::path& file, Vec2i size, TextureOptions options = {});
    /// Shared one-pixel textures of the current context.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    Vec2i Size() const { return m_size; }
    /// Replaces every pixel; `rgba` is as for the constructor.
    void Update(std::span<const std::uint8_t> rgba);
    std::uint32_t Handle() const { return m_handle; }

private:
    void Allocate(const std::uint8_t* rgbaBottomRowFirst);

    std::uint32_t m_handle = 0;
    Vec2i m_size{0};
    TextureOptions m_options;
};

} // namespace Engine
