#include "engine/render/sprite_batch.h"

#include "engine/math/scalar.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::array<std::uint8_t, 4> Bytes(Color color)
{
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

constexpr float UNBOUNDED = 1e30f;

} // namespace

void SpriteBatch::Begin(Vec2 canvasSize)
{
    m_canvasSize = glm::max(canvasSize, Vec2{1});
    m_vertices.clear();
    m_indices.clear();
    m_draws.clear();
    ClearClip();
}

void SpriteBatch::ClearClip()
{
    m_clipped = false;
    m_clip = {};
}

float SpriteBatch::SlotFor(const Texture* texture, float area)
{
    // Slot 0 of every draw stays plain white, for untextured shapes.
    if (!m_draws.empty()) {
        Draw& draw = m_draws.back();
        std::size_t pictures = 0;
        std::size_t found = 0;
        while (pictures + 1 < draw.textures.size() && draw.textures[pictures + 1] != nullptr) {
            ++pictures;
            found = draw.textures[pictures] == texture ? pictures : found;
        }
        const bool added = texture != nullptr && found == 0;
        // Each pixel of a draw pays a texture read for every picture the draw holds, so a shape stays out of a draw
        // when joining it, with every pixel already there paying for the shape's new picture, costs more than a draw
        // call: a large plain panel does not read the pictures of the icons around it.
        const float joined = area * static_cast<float>(pictures + (added ? 1 : 0)) + (added ? draw.area : 0);
        const float apart = DrawCallCost() + (texture != nullptr ? area : 0);
        if ((!added || pictures + 1 < draw.textures.size()) && joined <= apart) {
            draw.area += area;
            if (added) {
                draw.textures[pictures + 1] = texture;
                return static_cast<float>(pictures + 1);
            }
            return static_cast<float>(found);
        }
    }
    Draw draw;
    draw.firstIndex = m_indices.size();
    draw.textures[1] = texture;
    draw.area = area;
    m_draws.push_back(draw);
    return texture == nullptr ? 0 : 1;
}

float SpriteBatch::DrawCallCost() const
{
    // Measured on the software rasteriser: a draw call costs about as much as one more texture read over a
    // sixteenth of the screen.
    return m_canvasSize.x * m_canvasSize.y / 16;
}

void SpriteBatch::AddTriangles(const Texture* texture, std::span<const SpriteVertex> vertices,
                               std::span<const std::uint16_t> indices)
{
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // What of the shape can show: a shape wholly outside the canvas or its clip takes no slot and no draw.
    Vec2 min = vertices[0].position;
    Vec2 max = min;
    for (const SpriteVertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    Rect shown = Rect::FromCorners(min, max).Intersection({0, 0, m_canvasSize.x, m_canvasSize.y});
    if (m_clipped) {
        shown = shown.Intersection(m_clip);
    }
    if (shown.IsEmpty()) {
        return;
    }
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position;
        const Vec2 b = vertices[indices[i + 1]].position;
        const Vec2 c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    const float slot = SlotFor(texture, std::min(area, shown.width * shown.height));
    const Vec4 clip = m_clipped ? Vec4{m_clip.x, m_clip.y, m_clip.Max().x, m_clip.Max().y}
                                : Vec4{-UNBOUNDED, -UNBOUNDED, UNBOUNDED, UNBOUNDED};
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    for (const SpriteVertex& vertex : vertices) {
        m_vertices.push_back({vertex.position, vertex.uv, Bytes(vertex.color), clip, slot});
    }
    for (const std::uint16_t index : indices) {
        m_indices.push_back(base + index);
    }
    m_draws.back().indexCount += indices.size();
}

void SpriteBatch::AddQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color tint)
{
    const SpriteVertex vertices[] = {{corners[0], uv.Min(), tint},
                                     {corners[1], {uv.Max().x, uv.y}, tint},
                                     {corners[2], uv.Max(), tint},
                                     {corners[3], {uv.x, uv.Max().y}, tint}};
    constexpr std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, vertices, indices);
}

void SpriteBatch::AddQuad(const Texture* texture, const Rect& rect, const Rect& uv, Color tint)
{
    AddQuad(texture, {rect.Min(), Vec2{rect.Max().x, rect.y}, rect.Max(), Vec2{rect.x, rect.Max().y}}, uv, tint);
}

void SpriteBatch::AddNineSlice(const Texture& texture, const Rect& rect, const Borders& borders, float scale,
                               Color tint)
{
    const Vec2 size = Vec2(texture.Size());
    // Borders wider than the rectangle shrink together, so that opposite corners meet rather than overlap.
    const float shrinkX = std::min(1.0f, rect.width / std::max((borders.left + borders.right) * scale, 1e-6f));
    const float shrinkY = std::min(1.0f, rect.height / std::max((borders.bottom + borders.top) * scale, 1e-6f));
    const float xs[] = {rect.x, rect.x + borders.left * scale * shrinkX, rect.Max().x - borders.right * scale * shrinkX,
                        rect.Max().x};
    const float ys[] = {rect.y, rect.y + borders.bottom * scale * shrinkY, rect.Max().y - borders.top * scale * shrinkY,
                        rect.Max().y};
    const float us[] = {0, borders.left / size.x, 1 - borders.right / size.x, 1};
    const float vs[] = {0, borders.bottom / size.y, 1 - borders.top / size.y, 1};
    SpriteVertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            vertices[row * 4 + column] = {{xs[column], ys[row]}, {us[column], vs[row]}, tint};
        }
    }
    std::uint16_t indices[54];
    std::size_t count = 0;
    for (std::uint16_t row = 0; row < 3; ++row) {
        for (std::uint16_t column = 0; column < 3; ++column) {
            const auto corner = static_cast<std::uint16_t>(row * 4 + column);
            for (const std::uint16_t offset : {0, 1, 5, 0, 5, 4}) {
                indices[count++] = static_cast<std::uint16_t>(corner + offset);
            }
        }
    }
    AddTriangles(&texture, vertices, indices);
}

} // namespace Engine
