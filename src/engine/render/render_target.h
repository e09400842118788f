#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Material;
class PropertyBlock;

struct RenderTargetOptions {
    bool depth = true;
    /// More than 1 draws multisampled and resolves into the texture after each camera and blit.
    int samples = 1;
    /// Mipmaps are not made for render targets.
    TextureOptions texture;
    /// What a new target holds before anything is drawn.
    Color clearColor = CLEAR;
};

/// A texture that cameras and blits draw into, such as the sketch canvas or a mugshot.
class RenderTarget final {
public:
    explicit RenderTarget(Vec2i size, RenderTargetOptions options = {});
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    Vec2i Size() const { return m_size; }
    int Samples() const { return m_samples; }
    bool HasDepth() const { return m_depth != 0; }
    /// What was drawn, to show in an image or hand to a material.
    const std::shared_ptr<Texture>& ColorTexture() const { return m_texture; }

    void Clear(Color color, bool clearDepth = true);
    /// Copies every pixel into `destination`, scaling when the sizes differ.
    void CopyTo(RenderTarget& destination) const;
    /// Draws `source` over the whole target through `material` (as "_MainTex"), blending as the material says.
    void Blit(const Texture& source, const Material& material, const PropertyBlock* properties = nullptr);
    /// As Blit, but only the pixels from `first` (inclusive) to `last` (exclusive), counted from the texture's first
    /// row and clamped to the target, are drawn: a small change costs only its own pixels.
    void Blit(const Texture& source, const Material& material, const PropertyBlock* properties, Vec2i first,
              Vec2i last);
    /// Reads the pixels back, the top row first: for screenshots and tests, never for a frame's work.
    Image ReadPixels() const;

    /// The framebuffer that drawing goes into.
    std::uint32_t DrawFramebuffer() const { return m_multisampled != 0 ? m_multisampled : m_framebuffer; }
    /// Brings multisampled drawing into the texture; does nothing without multisampling.
    void Resolve();

private:
    Vec2i m_size;
    int m_samples = 1;
    std::shared_ptr<Texture> m_texture;
    std::uint32_t m_framebuffer = 0;
    std::uint32_t m_multisampled = 0;
    std::uint32_t m_colorBuffer = 0;
    std::uint32_t m_depth = 0;
};

} // namespace Engine
