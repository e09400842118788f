#pragma once

#include <cstdint>

namespace Engine {
class SpriteBatch;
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

private:
    void Prepare();

    std::uint32_t m_vertexArray = 0;
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_indexBuffer = 0;
};

} // namespace Engine::Gl
