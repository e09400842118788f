/*
 * Streams interface vertices and indices into one vertex array and draws them group by group, each
 * with the program for the number of slots it samples. Draw does this for a real batch and Warm
 * for a single triangle under the same state; whichever first has something to draw runs Prepare.
 * Both draw into the framebuffer and viewport the caller has set, and after drawing leave unit 0
 * active and no vertex array bound.
 */
#include "engine/render/gl/interface_drawer.h"

#include "engine/render/gl/device.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Engine::Gl {

namespace {

// Units are filled by the batch's limit and programs are picked by the shaders' limit, so the two
// must agree.
static_assert(SpriteBatch::TEXTURES_PER_DRAW == INTERFACE_TEXTURES);

void DescribeLayout()
{
    using Vertex = SpriteBatch::Vertex;
    constexpr GLsizei stride = sizeof(Vertex);
    // With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, slot)));
}

} // namespace

InterfaceDrawer::~InterfaceDrawer()
{
    Gl::DeleteVertexArray(m_vertexArray, m_vertexBuffer, m_indexBuffer);
}

// Runs on first use: a non-zero m_vertexArray tells Draw and Warm that the buffers and blanks have
// been made.
void InterfaceDrawer::Prepare()
{
    Gl::MakeVertexArray(m_vertexArray, m_vertexBuffer, m_indexBuffer, DescribeLayout);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Made here, not while the units are being bound: making a texture binds it, and unbinds what was there.
    for (std::size_t slot = 0; slot < m_blanks.size(); ++slot) {
        const Vec2i size = SpriteBatch::SizeForSlot(slot);
        if (size == Vec2i{1, 1}) {
            m_blanks[slot] = Texture::White();
        } else {
            // Four bytes of 255 a pixel give opaque white: a blank of 4 by 2 takes 32 bytes.
            const std::vector<std::uint8_t> white(static_cast<std::size_t>(size.x * size.y) * 4, 255);
            m_blanks[slot] = std::make_shared<Texture>(size, white);
        }
    }
}

void InterfaceDrawer::Warm(std::size_t textures)
{
    if (m_vertexArray == 0) {
        Prepare();
    }
    // The same state as in Draw; under another, the device could build a pixel program that Draw
    // does not use.
    ApplyState(BlendMode::Alpha, CullMode::None, false, false);
    // A canvas two units square; the triangle covers all of it.
    const Vec4 everywhere{0, 0, 4, 4};
    // The long edge runs along x + y = 4, through the canvas's far corner (2, 2), so no pixel is
    // left out.
    const std::array<SpriteBatch::Vertex, 3> vertices{{{{0, 0}, {0, 0}, {255, 255, 255, 255}, everywhere, 0},
                                                       {{4, 0}, {1, 0}, {255, 255, 255, 255}, everywhere, 0},
                                                       {{0, 4}, {0, 1}, {255, 255, 255, 255}, everywhere, 0}}};
    const std::array<std::uint32_t, 3> indices{0, 1, 2};
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The index buffer's binding belongs to the vertex array, so the array is bound before the
    // indices are uploaded.
    glBindVertexArray(m_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STREAM_DRAW);
    constexpr std::array<GLint, SpriteBatch::TEXTURES_PER_DRAW> units{0, 1, 2, 3, 4, 5, 6, 7};
    // Zero becomes 1 and a count above the limit becomes the limit, which keeps the reads of units
    // and m_blanks within their ends.
    const std::size_t used = std::clamp<std::size_t>(textures, 1, SpriteBatch::TEXTURES_PER_DRAW);
    const Program& program = GetInterfaceProgram(used);
    glUseProgram(program.id);
    glUniform2f(program.canvasSize, 2, 2);
    glUniform1iv(program.textures, static_cast<GLsizei>(used), units.data());
    for (std::size_t unit = 1; unit < used; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, m_blanks[unit]->Handle());
    }
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

void InterfaceDrawer::Draw(const SpriteBatch& batch)
{
    // An empty batch makes no device call, and does not create the buffers either.
    if (batch.Draws().empty()) {
        return;
    }
    if (m_vertexArray == 0) {
        Prepare();
    }
    ApplyState(BlendMode::Alpha, CullMode::None, false, false);

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Replaces the whole store, so batches may differ in size and nothing of the last one stays.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size_bytes()), batch.Vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(m_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size_bytes()), batch.Indices().data(),
                 GL_STREAM_DRAW);
    const Vec2 canvas = batch.CanvasSize();
    // Programs are compared by address. A program keeps its uniforms, so canvas size and units are
    // set only when the program changes; starting from null makes the first group set them.
    const Program* current = nullptr;
    for (const SpriteBatch::Draw& draw : batch.Draws()) {
        // The program samples every slot up to the last picture; an empty one among them holds a blank of its shape.
        const std::size_t used = draw.SampledSlots() + 1;
        const Program& program = GetInterfaceProgram(used);
        if (&program != current) {
            current = &program;
            glUseProgram(program.id);
            glUniform2f(program.canvasSize, canvas.x, canvas.y);
            constexpr std::array<GLint, SpriteBatch::TEXTURES_PER_DRAW> units{0, 1, 2, 3, 4, 5, 6, 7};
            glUniform1iv(program.textures, static_cast<GLsizei>(used), units.data());
        }
        // When SampledSlots gives 2, used is 3 and units 1 and 2 are bound. They are bound again
        // for each group, since the group before may have left other pictures there.
        for (std::size_t unit = 1; unit < used; ++unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            const Texture* texture = draw.textures[unit] != nullptr ? draw.textures[unit] : m_blanks[unit].get();
            glBindTexture(GL_TEXTURE_2D, texture->Handle());
        }
        // The offset is in bytes: a firstIndex of 6 starts 24 bytes into the index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(draw.firstIndex * sizeof(std::uint32_t)));
        CountDraw(draw.indexCount / 3);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

} // namespace Engine::Gl
