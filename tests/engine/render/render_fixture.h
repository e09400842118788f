/*
 * Sets up an offscreen window and a renderer for each test, and reads pixels back as colours from
 * 0 to 1.
 */
#pragma once

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Engine {

/// A window with no display and a renderer over it.
class RenderTest : public testing::Test {
protected:
    static constexpr Vec2i SIZE{64, 64};

    // The comma expression sets the driver before the window is built, since the member
    // initialisers run ahead of this body.
    RenderTest()
        : m_window((setenv("SDL_VIDEODRIVER", "offscreen", 1), WindowOptions{.size = SIZE, .offscreen = true})),
          m_renderer(m_window.DrawableSize())
    {
        Renderer::ResetStats();
    }

    static std::filesystem::path Assets()
    {
        // Linux only: drops the program's name and its folder, so /b/tests/run gives /b/assets.
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    }

    static Vec4 Pixel(const Image& image, int x, int y)
    {
        const std::uint8_t* p = image.At(x, y);
        return Vec4{p[0], p[1], p[2], p[3]} / 255.0f;
    }

    static float Brightness(const Image& image, int x, int y)
    {
        const Vec4 p = Pixel(image, x, y);
        return (p.r + p.g + p.b) / 3;
    }

    Window m_window;
    Renderer m_renderer;
};

} // namespace Engine
