#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Quillo";
    /// In window units; the drawable may have more pixels on a dense screen.
    Vec2i size{540, 960};
    /// Uses SDL's "offscreen" video driver: a GL context with no display, for tests and the driver.
    bool offscreen = false;
    /// Multisampling asked for; the window falls back to none when the device has no such format.
    int samples = 4;
    bool resizable = true;
};

/// Says what went wrong and what to do about it, in one line.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Owns the window and its OpenGL ES 3 context; everything that draws needs one to exist first.
class Window final {
public:
    /// Throws WindowError when there is no display or no usable GL ES 3 context.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2i Size() const;
    /// In pixels, the size the screen camera draws at.
    Vec2i DrawableSize() const;
    /// The multisampling the default framebuffer really has (0 when none).
    int Samples() const;
    bool IsOffscreen() const;
    /// The video driver's own id of this window, so that input can tell its events apart.
    std::uint32_t Id() const;

    /// Shows what was drawn since the last swap.
    void Swap();

    /// The video driver's handles, known only to the back end.
    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace Engine
