/*
 * Turns top-row-first RGBA pixels into OpenGL ES textures and keeps two shared one-pixel ones.
 * Pixels given to a constructor or to Update are flipped by BottomRowFirst before they reach the
 * device, and with mipmaps on, UploadSmallerLevels then builds the lower levels on the CPU from
 * that flipped copy. The calls that create, fill or delete a texture need a current GL context.
 * Allocate and Update both leave the active unit's 2D binding at 0, so a caller must bind again
 * afterwards.
 */
#include "engine/render/texture.h"

#include "engine/render/image.h"
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// OpenGL takes the first row in memory as the bottom one, so row y moves to row size.y - 1 - y: in
// a 2x3 picture the top row's 8 bytes land at offset 16. The length check also keeps memcpy inside
// the span.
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

/// The next level of a mipmap chain, half as large on each side that is larger than one pixel (an odd side rounds
/// down): each pixel the mean of the area of the level above that it covers, a pixel cut by its edge counted by the
/// share inside. Made here rather than by the device, which builds a program of its own for it at the cost of
/// several frames.
std::vector<std::uint8_t> Halved(Vec2i size, const std::uint8_t* rgba, Vec2i& halved)
{
    halved = glm::max(size / 2, Vec2i(1));
    // Source pixels per new pixel, fractional for odd sides. A side of 5 becomes 2 with scale 2.5:
    // pixel 0 covers [0, 2.5), so columns 0 and 1 count 1 and column 2 counts 0.5; pixel 1 takes
    // the other half of column 2, then columns 3 and 4.
    const Vec2 scale = Vec2(size) / Vec2(halved);
    std::vector<std::uint8_t> level(static_cast<std::size_t>(halved.x) * halved.y * 4);
    // The pixels of one side that [begin, end) covers, each with its share.
    const auto spans = [](float begin, float end, int count, auto&& each) {
        // The test against count stops a rounded-up end from reading past the last row or column.
        for (int at = static_cast<int>(begin); at < count && static_cast<float>(at) < end; ++at) {
            each(at, std::min(static_cast<float>(at + 1), end) - std::max(static_cast<float>(at), begin));
        }
    };
    for (int y = 0; y < halved.y; ++y) {
        for (int x = 0; x < halved.x; ++x) {
            Vec4 sum(0);
            spans(y * scale.y, (y + 1) * scale.y, size.y, [&](int row, float rowShare) {
                spans(x * scale.x, (x + 1) * scale.x, size.x, [&](int column, float share) {
                    const std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * size.x + column) * 4];
                    sum += rowShare * share * Vec4(pixel[0], pixel[1], pixel[2], pixel[3]);
                });
            });
            // The shares add up to scale.x * scale.y, so dividing by it gives the mean.
            const Vec4 mean = glm::round(sum / (scale.x * scale.y));
            std::uint8_t* out = &level[(static_cast<std::size_t>(y) * halved.x + x) * 4];
            for (int channel = 0; channel < 4; ++channel) {
                out[channel] = static_cast<std::uint8_t>(std::clamp(mean[channel], 0.0f, 255.0f));
            }
        }
    }
    return level;
}

/// Sends every level below the first, down to one pixel, to the bound texture.
void UploadSmallerLevels(Vec2i size, const std::uint8_t* rgba)
{
    std::vector<std::uint8_t> level;
    // A 8x2 texture gets 4x1, 2x1 and 1x1 as levels 1 to 3; a 1x1 one gets none.
    for (GLint index = 1; size.x > 1 || size.y > 1; ++index) {
        Vec2i halved;
        std::vector<std::uint8_t> next = Halved(size, rgba, halved);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, halved.x, halved.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        // From the second pass on, rgba points into level, so the old buffer may go only once
        // Halved has read it.
        level = std::move(next);
        rgba = level.data();
        size = halved;
    }
}

std::shared_ptr<Texture> OnePixel(std::uint8_t value)
{
    const std::uint8_t pixel[] = {value, value, value, 255};
    return std::make_shared<Texture>(Vec2i{1, 1}, pixel);
}

} // namespace

Texture::Texture(Vec2i size, TextureOptions options) : m_size(size), m_options(options)
{
    // Null reserves storage with undefined contents, to be filled later.
    Allocate(nullptr);
}

Texture::Texture(Vec2i size, std::span<const std::uint8_t> rgba, TextureOptions options)
    : m_size(size), m_options(options)
{
    // The flipped temporary lives until Allocate returns, by which time OpenGL has copied it.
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

// The texture takes the rasterised image's size, which can be smaller than the requested one on an
// axis because proportions are kept.
std::shared_ptr<Texture> Texture::LoadSvg(const std::filesystem::path& file, Vec2i size, TextureOptions options)
{
    return std::make_shared<Texture>(Image::LoadSvg(file, size), options);
}

namespace {

std::shared_ptr<Texture> s_white;
std::shared_ptr<Texture> s_black;
// Drops only the references held here; the next White or Black call makes a new texture.
const DeviceRelease s_release([] {
    s_white.reset();
    s_black.reset();
});

} // namespace

// Made on first use, since a static initialiser would run before there is a context. The reference
// is to the shared slot itself, which the release callback empties, so copy the pointer to keep
// the texture.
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
    // Checked before glGenTextures because the destructor does not run when a constructor throws,
    // and the handle would leak.
    if (m_size.x <= 0 || m_size.y <= 0) {
        throw std::invalid_argument("a texture needs a size of at least 1x1");
    }
    glGenTextures(1, &m_handle);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_size.x, m_size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomRowFirst);
    const GLint wrap = m_options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint magnify = m_options.smooth ? GL_LINEAR : GL_NEAREST;
    // OpenGL's default minifying filter expects mipmaps, so a texture without them must be given a
    // plain filter to be complete.
    const GLint minify = !m_options.mipmaps ? magnify
                         : m_options.smooth ? GL_LINEAR_MIPMAP_LINEAR
                                            : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    if (m_options.mipmaps && rgbaBottomRowFirst != nullptr) {
        UploadSmallerLevels(m_size, rgbaBottomRowFirst);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Needs exactly the texture's own size and throws before touching the device otherwise. Level 0 is
// overwritten in place, and the smaller levels are rebuilt so that they do not show the old
// picture.
void Texture::Update(std::span<const std::uint8_t> rgba)
{
    const std::vector<std::uint8_t> flipped = BottomRowFirst(m_size, rgba);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (m_options.mipmaps) {
        UploadSmallerLevels(m_size, flipped.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Engine
