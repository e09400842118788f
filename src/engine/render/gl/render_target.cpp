#include "engine/render/render_target.h"

#include "engine/render/gl/device.h"
#include "engine/render/material.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

int SupportedSamples(int wanted)
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::clamp(wanted, 1, std::max(1, most));
}

void ExpectComplete()
{
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the graphics device cannot draw into a render target of this kind");
    }
}

/// Keeps the caller's framebuffer and viewport across a piece of drawing.
class FramebufferScope {
public:
    FramebufferScope()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_read);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
    }
    ~FramebufferScope()
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_read));
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    }
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;

private:
    GLint m_draw = 0;
    GLint m_read = 0;
    GLint m_viewport[4] = {};
};

/// The device resolves a multisampled buffer with a program of its own for each shape, as far as whether each side is
/// a power of two, and builds each at the cost of several frames. Stored one pixel wider or taller where a side is a
/// power of two, every multisampled buffer has the one shape and shares one program; only the target's own size is
/// drawn and resolved.
Vec2i StoredSize(Vec2i size, int samples)
{
    if (samples <= 1) {
        return size;
    }
    const auto widened = [](int side) { return side > 0 && (side & (side - 1)) == 0 ? side + 1 : side; };
    return {widened(size.x), widened(size.y)};
}

/// Drawing would leave a target's smaller levels stale, so its texture has none.
TextureOptions WithoutMipmaps(TextureOptions options)
{
    options.mipmaps = false;
    return options;
}

} // namespace

RenderTarget::RenderTarget(Vec2i size, RenderTargetOptions options)
    : m_size(size),
      m_samples(SupportedSamples(options.samples)),
      m_texture(std::make_shared<Texture>(size, WithoutMipmaps(options.texture)))
{
    const FramebufferScope keep;
    const Vec2i stored = StoredSize(size, m_samples);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->Handle(), 0);
    if (m_samples > 1) {
        glGenRenderbuffers(1, &m_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, stored.x, stored.y);
        glGenFramebuffers(1, &m_multisampled);
        glBindFramebuffer(GL_FRAMEBUFFER, m_multisampled);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    }
    if (options.depth) {
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples > 1 ? m_samples : 0, GL_DEPTH24_STENCIL8, stored.x,
                                         stored.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    ExpectComplete();
    Clear(options.clearColor);
}

RenderTarget::~RenderTarget()
{
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteFramebuffers(1, &m_multisampled);
    glDeleteFramebuffers(1, &m_framebuffer);
}

void RenderTarget::Clear(Color color, bool clearDepth)
{
    const FramebufferScope keep;
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
    glViewport(0, 0, m_size.x, m_size.y);
    glClearColor(color.r, color.g, color.b, color.a);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | (clearDepth && HasDepth() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    if (m_multisampled != 0) {
        // Every sample holds the one colour, so the texture is cleared to it too: the same as resolving, which a
        // software rasteriser does sample by sample at the cost of a drawn frame.
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void RenderTarget::CopyTo(RenderTarget& destination) const
{
    if (&destination == this) {
        return;
    }
    if (destination.m_samples > 1) {
        // A multisampled target cannot take a framebuffer blit, so the copy is drawn.
        Material copy(MaterialKind::Unlit);
        copy.depthTest = false;
        copy.depthWrite = false;
        copy.cull = CullMode::None;
        destination.Blit(*m_texture, copy);
        return;
    }
    const FramebufferScope keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.m_framebuffer);
    const GLenum filter = m_size == destination.m_size ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, destination.m_size.x, destination.m_size.y, GL_COLOR_BUFFER_BIT,
                      filter);
    Gl::CountDraw(0);
}

void RenderTarget::Blit(const Texture& source, const Material& material, const PropertyBlock* properties)
{
    Blit(source, material, properties, Vec2i(0), m_size);
}

void RenderTarget::Blit(const Texture& source, const Material& material, const PropertyBlock* properties, Vec2i first,
                        Vec2i last)
{
    if (&source == m_texture.get()) {
        throw std::invalid_argument("a render target cannot be blitted into itself; copy it to another first");
    }
    first = glm::clamp(first, Vec2i(0), m_size);
    last = glm::clamp(last, first, m_size);
    if (last.x == first.x || last.y == first.y) {
        return;
    }
    const FramebufferScope keep;
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
    glViewport(0, 0, m_size.x, m_size.y);
    const bool whole = first == Vec2i(0) && last == m_size;
    if (!whole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(first.x, first.y, last.x - first.x, last.y - first.y);
    }
    const Gl::Program& program = Gl::GetProgram(Gl::ProgramOf(material.kind));
    Gl::Use(program, {}, Mat4{1});
    Gl::ApplyProperties(program, material, properties, &source);
    Gl::ApplyState(material.blend, CullMode::None, false, false);
    Gl::DrawMesh(Gl::ScreenQuad());
    if (!whole) {
        glDisable(GL_SCISSOR_TEST);
    }
    Resolve();
}

Image RenderTarget::ReadPixels() const
{
    const FramebufferScope keep;
    Image image(m_size);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t row = static_cast<std::size_t>(m_size.x) * 4;
    for (int y = 0; y < m_size.y; ++y) {
        std::memcpy(image.At(0, y), &rows[static_cast<std::size_t>(m_size.y - 1 - y) * row], row);
    }
    return image;
}

void RenderTarget::Resolve()
{
    if (m_multisampled == 0) {
        return;
    }
    const FramebufferScope keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace Engine
