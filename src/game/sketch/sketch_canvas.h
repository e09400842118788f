#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class RenderTarget;
struct RenderTargetOptions;
class Texture;
} // namespace Engine

namespace Game {

/// The sketch's pixels on the graphics device: the canvas render target and its undo copy, painted by blits only.
class SketchCanvas final {
public:
    /// A graphics device is there to paint on; without one (tests of the flow) no canvas is made.
    static bool DeviceAvailable();

    explicit SketchCanvas(int size, Engine::Color clearColour);
    ~SketchCanvas();
    SketchCanvas(const SketchCanvas&) = delete;
    SketchCanvas& operator=(const SketchCanvas&) = delete;

    std::shared_ptr<const Engine::Texture> GetTexture() const;
    void Clear(Engine::Color colour);
    /// Makes the undo copy, empty, unless it exists. Each target is a large piece of memory to make, so the canvas
    /// makes this one a frame after itself, or at the first keep if that comes sooner.
    void PrepareUndo();
    /// The canvas as it is now becomes what undo gives back.
    void KeepForUndo();
    void Undo();
    /// One blit: the round stroke through `points` (pairs of points in each vector) in `colour`, `radius` wide.
    void Paint(const Engine::Material& material, const std::vector<Engine::Vec4>& points, Engine::Color colour,
               float radius);

private:
    Engine::RenderTargetOptions Options() const;

    int m_size;
    Engine::Color m_clearColour;
    std::unique_ptr<Engine::RenderTarget> m_canvas;
    std::unique_ptr<Engine::RenderTarget> m_undo;
};

} // namespace Game
