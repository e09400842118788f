#include "game/sketch/sketch_canvas.h"

#include "engine/graphics/scene_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace Game {

namespace {

/// The brush's edge fades over a pixel either side of its radius; one more keeps rounding out of it.
constexpr float EDGE_PIXELS = 2;

} // namespace

bool SketchCanvas::DeviceAvailable()
{
    return Engine::Graphics::GetRenderer() != nullptr;
}

SketchCanvas::SketchCanvas(int size, Engine::Color clearColour) : m_size(size), m_clearColour(clearColour)
{
    m_canvas = std::make_unique<Engine::RenderTarget>(Engine::Vec2i(size), Options());
}

SketchCanvas::~SketchCanvas() = default;

std::shared_ptr<const Engine::Texture> SketchCanvas::GetTexture() const
{
    return m_canvas->ColorTexture();
}

void SketchCanvas::Clear(Engine::Color colour)
{
    m_canvas->Clear(colour, false);
}

Engine::RenderTargetOptions SketchCanvas::Options() const
{
    Engine::RenderTargetOptions options;
    options.depth = false;
    options.clearColor = m_clearColour;
    return options;
}

void SketchCanvas::PrepareUndo()
{
    if (!m_undo) {
        m_undo = std::make_unique<Engine::RenderTarget>(Engine::Vec2i(m_size), Options());
    }
}

void SketchCanvas::KeepForUndo()
{
    PrepareUndo();
    m_canvas->CopyTo(*m_undo);
}

void SketchCanvas::Undo()
{
    // Before the undo copy exists nothing was kept: undo gives the empty canvas back.
    if (!m_undo) {
        m_canvas->Clear(m_clearColour, false);
        return;
    }
    m_undo->CopyTo(*m_canvas);
}

void SketchCanvas::Paint(const Engine::Material& material, const std::vector<Engine::Vec4>& points,
                         Engine::Color colour, float radius)
{
    Engine::PropertyBlock properties;
    properties.SetColor("_brushColor", colour);
    properties.SetFloat("_radius", radius);
    properties.SetVectorArray("_uvs", points);
    // Only the box around the points, widened by the radius and the edge's smoothing, can change.
    const Engine::Vec2 size(m_canvas->Size());
    Engine::Vec2 low = size;
    Engine::Vec2 high(0);
    for (const Engine::Vec4& pair : points) {
        low = glm::min(low, glm::min(Engine::Vec2(pair.x, pair.y), Engine::Vec2(pair.z, pair.w)) * size);
        high = glm::max(high, glm::max(Engine::Vec2(pair.x, pair.y), Engine::Vec2(pair.z, pair.w)) * size);
    }
    const Engine::Vec2 reach = Engine::Vec2(radius) * size + Engine::Vec2(EDGE_PIXELS);
    const Engine::Vec2i first(glm::floor(low - reach));
    const Engine::Vec2i last(glm::ceil(high + reach));
    m_canvas->Blit(*Engine::Texture::Black(), material, &properties, first, last);
}

} // namespace Game
