#pragma once

#include "engine/render/sprite_batch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {
class Texture;
} // namespace Engine

namespace Engine::Gl {

/// Streams a SpriteBatch's vertices to the device and draws its groups over whatever framebuffer is bound.
class InterfaceDrawer {
public:
    InterfaceDrawer() = default;
    ~InterfaceDrawer();
    InterfaceDrawer(const InterfaceDrawer&) = delete;
    InterfaceDrawer& operator=(const InterfaceDrawer&) = delete;

    void Draw(const SpriteBatch& batch);
    /// Draws one small triangle with the interface's program for draws that use the first `textures` slots, its
    /// empty slots holding their blanks, over the middle of the framebuffer that is bound: the device builds its
    /// pixel program for that framebuffer then, and not in the frame that first shows a screen.
    void Warm(std::size_t textures);

private:
    void Prepare();

    std::uint32_t m_vertexArray = 0;
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_indexBuffer = 0;
    /// Plain white, of each slot's shape, for the slots a draw leaves empty.
    std::array<std::shared_ptr<Texture>, SpriteBatch::TEXTURES_PER_DRAW> m_blanks;
};

} // namespace Engine::Gl
