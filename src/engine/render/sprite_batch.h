#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

class Texture;

/// The insets of a nine-slice picture: in texture pixels for the picture, in canvas units on screen.
struct Borders {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

/// One corner of an interface shape, in canvas units from the bottom left.
struct SpriteVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
};

/// Collects the interface's tinted pictures for one frame and groups them into draw calls of up to seven pictures,
/// weighing a draw call against the texture reads that a larger group makes every pixel of it pay. Each shape of
/// picture keeps slots of its own in every draw, so that the draws bind the same shapes in the same places. Each shape
/// may carry a clip rectangle, in canvas units; clipping costs no extra draw call, and shapes wholly outside the canvas
/// or their clip are left out.
class SpriteBatch {
public:
    /// Textures one draw call can use.
    static constexpr std::size_t TEXTURES_PER_DRAW = 8;

    /// The slots, from first to one past the last, that a texture of `size` may take: each shape (whether the width
    /// and the height are powers of two) has slots of its own, because a software rasteriser builds its pixel program
    /// anew for each arrangement of shapes it meets, which costs a tenth of a second or more the first time.
    static std::pair<std::size_t, std::size_t> SlotsFor(Vec2i size);
    /// A size of the shape that `slot` holds, for what fills the slot when no texture does.
    static Vec2i SizeForSlot(std::size_t slot);

    struct Vertex {
        Vec2 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;
        Vec4 clip;
        float slot;
    };
    struct Draw {
        std::array<const Texture*, TEXTURES_PER_DRAW> textures{};
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        /// The canvas area its shapes cover, in square canvas units; overlaps count twice.
        float area = 0;

        /// The last slot that holds a picture, and so how many slots after the plain white one each pixel samples.
        std::size_t SampledSlots() const;
    };

    /// Starts a frame for a canvas of `size` units, stretched over the whole target it is drawn on.
    void Begin(Vec2 canvasSize);
    Vec2 CanvasSize() const { return m_canvasSize; }

    /// Applies to the shapes added after it, until the next call; an empty rectangle hides them.
    void SetClip(const Rect& clip)
    {
        m_clip = clip;
        m_clipped = true;
    }
    void ClearClip();

    /// Null draws in plain colour.
    void AddQuad(const Texture* texture, const Rect& rect, const Rect& uv, Color tint);
    void AddQuad(const Texture* texture, const Rect& rect, Color tint) { AddQuad(texture, rect, {0, 0, 1, 1}, tint); }
    /// Corners in order bottom left, bottom right, top right, top left, for turned pictures.
    void AddQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color tint);
    /// The corners keep their size (`borders` of the texture, drawn `scale` canvas units a texture pixel); the
    /// edges and middle stretch.
    void AddNineSlice(const Texture& texture, const Rect& rect, const Borders& borders, float scale, Color tint);
    /// Any fan or strip the interface makes itself, such as a picture filled part of the way round.
    void AddTriangles(const Texture* texture, std::span<const SpriteVertex> vertices,
                      std::span<const std::uint16_t> indices);

    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    std::span<const Draw> Draws() const { return m_draws; }

private:
    float SlotFor(const Texture* texture, float area);
    float DrawCallCost() const;

    Vec2 m_canvasSize{1};
    Rect m_clip;
    bool m_clipped = false;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Draw> m_draws;
};

} // namespace Engine
