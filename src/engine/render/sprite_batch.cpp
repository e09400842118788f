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

namespace {

bool PowerOfTwo(int length)
{
    return length > 0 && (length & (length - 1)) == 0;
}

/// The first slot of each shape, by width and height each a power of two or not. Most interface pictures are of no
/// power of two, so theirs come first: a draw samples every slot up to the last it uses.
constexpr std::size_t FREE_FIRST = 1;
constexpr std::size_t WIDE_FIRST = 5;
constexpr std::size_t TALL_FIRST = 6;
constexpr std::size_t SQUARE_FIRST = 7;

} // namespace

std::pair<std::size_t, std::size_t> SpriteBatch::SlotsFor(Vec2i size)
{
    const bool width = PowerOfTwo(size.x);
    const bool height = PowerOfTwo(size.y);
    if (width && height) {
        return {SQUARE_FIRST, TEXTURES_PER_DRAW};
    }
    if (width) {
        return {WIDE_FIRST, TALL_FIRST};
    }
    if (height) {
        return {TALL_FIRST, SQUARE_FIRST};
    }
    return {FREE_FIRST, WIDE_FIRST};
}

Vec2i SpriteBatch::SizeForSlot(std::size_t slot)
{
    return slot == 0 || slot >= SQUARE_FIRST ? Vec2i{1, 1}
           : slot < WIDE_FIRST               ? Vec2i{3, 3}
           : slot < TALL_FIRST               ? Vec2i{1, 3}
                                             : Vec2i{3, 1};
}

std::size_t SpriteBatch::Draw::SampledSlots() const
{
    std::size_t last = 0;
    for (std::size_t slot = 1; slot < textures.size(); ++slot) {
        last = textures[slot] != nullptr ? slot : last;
    }
    return last;
}

float SpriteBatch::SlotFor(const Texture* texture, float area)
{
    // Slot 0 of every draw stays plain white, for untextured shapes.
    const auto [first, end] = texture != nullptr ? SlotsFor(texture->Size()) : std::pair<std::size_t, std::size_t>{};
    if (!m_draws.empty()) {
        Draw& draw = m_draws.back();
        std::size_t slot = 0;
        for (std::size_t candidate = first; texture != nullptr && candidate < end; ++candidate) {
            if (draw.textures[candidate] == texture || draw.textures[candidate] == nullptr) {
                slot = candidate;
                break;
            }
        }
        const bool fits = texture == nullptr || slot != 0;
        const bool added = fits && texture != nullptr && draw.textures[slot] == nullptr;
        // Each pixel of a draw pays a texture read for every slot up to the last the draw uses, so a shape stays
        // out of a draw when joining it, with every pixel already there paying for the slots it adds, costs more
        // than a draw call: a large plain panel does not read the pictures of the icons around it.
        const std::size_t sampled = draw.SampledSlots();
        const std::size_t joinedSlots = added ? std::max(sampled, slot) : sampled;
        const float joined =
            area * static_cast<float>(joinedSlots) + draw.area * static_cast<float>(joinedSlots - sampled);
        const float apart = DrawCallCost() + area * static_cast<float>(first);
        if (fits && joined <= apart) {
            draw.area += area;
            draw.textures[slot] = texture != nullptr ? texture : draw.textures[slot];
            return static_cast<float>(slot);
        }
    }
    Draw draw;
    draw.firstIndex = m_indices.size();
    draw.textures[first] = texture;
    draw.area = area;
    m_draws.push_back(draw);
    return static_cast<float>(first);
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
