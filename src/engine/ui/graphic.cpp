/*
 * Turns a graphic's local shapes into coloured quads in screen space. The rectangle form of
 * AddQuad spells out four corners, anticlockwise from the bottom left, and hands them to the array
 * form, which transforms them and adds the clip.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const
{
    return *GetGameObject().GetComponent<RectTransform>();
}

void Graphic::OnCreate()
{
    // GetRectTransform dereferences the component without a check, so each graphic must have one
    // from here on.
    if (GetGameObject().GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

Color Graphic::DrawColor(const DrawContext& context) const
{
    // Tint and group alpha go into the result only; `m_color` keeps its value.
    const Color color = m_color * m_stateTint;
    return color.WithAlpha(color.a * context.alpha);
}

void Graphic::AddQuad(DrawContext& context, std::shared_ptr<const Bitmap> bitmap, const Rect& local, const Rect& uv,
                      Color color) const
{
    const Vec2 min = local.Min();
    const Vec2 max = local.Max();
    const Vec2 uvMin = uv.Min();
    const Vec2 uvMax = uv.Max();
    AddQuad(context, std::move(bitmap), {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)},
            {uvMin, Vec2(uvMax.x, uvMin.y), uvMax, Vec2(uvMin.x, uvMax.y)}, color);
}

void Graphic::AddQuad(DrawContext& context, std::shared_ptr<const Bitmap> bitmap, const std::array<Vec2, 4>& local,
                      const std::array<Vec2, 4>& uvs, Color color) const
{
    // Nothing is appended for an invisible colour, so a caller cannot count on finding a new quad.
    if (color.a <= 0) {
        return;
    }
    UiQuad quad;
    quad.bitmap = std::move(bitmap);
    const Transform& transform = GetTransform();
    for (std::size_t i = 0; i < 4; ++i) {
        quad.corners[i] = Vec2(transform.TransformPoint({local[i].x, local[i].y, 0}));
    }
    quad.uvs = uvs;
    quad.color = color;
    quad.clip = context.clip;
    context.quads.push_back(std::move(quad));
}

} // namespace Engine
