#pragma once

#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/image.h"
#include "engine/render/lights.h"

#include <functional>
#include <memory>
#include <span>

namespace Engine {

class Material;
class RenderTarget;
class SpriteBatch;

/// What the device did since the counters were last reset: every draw call, blits and the interface included.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// The interface drawn at a place in the camera order: after the cameras of a lower or equal depth.
struct Overlay {
    int depth = 0;
    const SpriteBatch* batch = nullptr;
    /// Null draws on the screen.
    RenderTarget* target = nullptr;
};

/// Everything one frame draws.
struct Frame {
    std::span<const Camera> cameras;
    std::span<const DrawItem> items;
    std::span<const Overlay> overlays;
    Lights lights;
};

/// Draws frames: for each camera it culls the items to its frustum, its layer mask and the walled set it stands in,
/// sorts them (opaque near to far, then contact shadows, then transparent far to near) and draws them. Needs the
/// window's context to be current.
class Renderer final {
public:
    /// `screenSize` is the window's drawable size in pixels.
    explicit Renderer(Vec2i screenSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetScreenSize(Vec2i size) { m_screenSize = size; }
    Vec2i ScreenSize() const { return m_screenSize; }

    void Render(const Frame& frame);

    /// Has the device build what drawing with `material` needs (its pixel programs for the screen, for a camera's
    /// target and for a canvas) ahead of its first real draw, so that the frame that first shows it does not wait.
    /// The work is done at the start of a later frame whose first camera clears the whole screen, where that clear
    /// covers it: nothing of it is seen and the frame's counters leave it out.
    void WarmUp(std::shared_ptr<const Material> material);
    /// Materials waiting for a frame to be warmed in.
    std::size_t WarmingCount() const;

    static RenderStats Stats();
    static void ResetStats();

    /// What keeps objects on the graphics device beyond a frame (a cache, a shared texture) lets them go here: the
    /// renderer runs each release, newest first, as it goes and while its context is still current, so that a later
    /// window's device starts with none of them.
    static void AtRelease(std::function<void()> release);

    /// The screen as last drawn, the top row first, for screenshots.
    Image ReadScreen() const;

private:
    struct Pass;

    void RenderCamera(const Camera& camera, const Frame& frame);
    /// Warms what waits, when the frame's first step clears the whole screen.
    void WarmWaiting(const Frame& frame);
    void RenderOverlay(const Overlay& overlay);

    Vec2i m_screenSize;
    std::unique_ptr<Pass> m_pass;
};

/// Registers a release with the renderers as the program starts: `const Engine::DeviceRelease release([] { ... });`
/// beside what it lets go.
struct DeviceRelease {
    explicit DeviceRelease(std::function<void()> release) { Renderer::AtRelease(std::move(release)); }
};

} // namespace Engine
