#include "engine/render/texture.h"

#include "engine/render/image.h"
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

std::vector<std::uint8_t> BottomRowFirst(Vec2i size, std::span<const std::uint8_t> rgba)
{
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    if (rgba.size() != row * static_cast<std::size_t>(size.y)) {
        throw std::invalid_argument("a texture's pixels do not match its size");
    }
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(&flipped[static_cast<std::size_t>(size.y - 1 - y) * row], &rgba[static_cast<std::size_t>(y) * row],
                    row);
    }
    return flipped;
}

std::shared_ptr<Texture> OnePixel(std::uint8_t value)
{
    const std::uint8_t pixel[] = {value, value, value, 255};
    return std::make_shared<Texture>(Vec2i{1, 1}, pixel);
}

} // namespace

Texture::Texture(Vec2i size, TextureOptions options) : m_size(size), m_options(options)
{
    Allocate(nullptr);
}

Texture::Texture(Vec2i size, std::span<const std::uint8_t> rgba, TextureOptions options)
    : m_size(size), m_options(options)
{
    Allocate(BottomRowFirst(size, rgba).data());
}

Texture::Texture(const Image& image, TextureOptions options) : Texture(image.size, image.pixels, options) {}

Texture::~Texture()
{
    glDeleteTextures(1, &m_handle);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, TextureOptions options)
{
    return std::make_shared<Texture>(Image::Load(file), options);
}

std::shared_ptr<Texture> Texture::LoadSvg(const std::filesystem::path& file, Vec2i size, TextureOptions options)
{
    return std::make_shared<Texture>(Image::LoadSvg(file, size), options);
}

namespace {

std::shared_ptr<Texture> s_white;
std::shared_ptr<Texture> s_black;
const DeviceRelease s_release([] {
    s_white.reset();
    s_black.reset();
});

} // namespace

const std::shared_ptr<Texture>& Texture::White()
{
    if (!s_white) {
        s_white = OnePixel(255);
    }
    return s_white;
}

const std::shared_ptr<Texture>& Texture::Black()
{
    if (!s_black) {
        s_black = OnePixel(0);
    }
    return s_black;
}

void Texture::Allocate(const std::uint8_t* rgbaBottomRowFirst)
{
    if (m_size.x <= 0 || m_size.y <= 0) {
        throw std::invalid_argument("a texture needs a size of at least 1x1");
    }
    glGenTextures(1, &m_handle);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_size.x, m_size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomRowFirst);
    const GLint wrap = m_options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint magnify = m_options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint minify = !m_options.mipmaps ? magnify
                         : m_options.smooth ? GL_LINEAR_MIPMAP_LINEAR
                                            : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    if (m_options.mipmaps && rgbaBottomRowFirst != nullptr) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::Update(std::span<const std::uint8_t> rgba)
{
    const std::vector<std::uint8_t> flipped = BottomRowFirst(m_size, rgba);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (m_options.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Engine
