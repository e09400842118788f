#pragma once

#include "engine/animation/animation_targets.h"

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/bitmap.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class RectTransform;
class Texture;

/// One tinted, textured four-cornered shape of the interface, in screen pixels from the bottom left. Texture
/// coordinates count from the picture's bottom left. A quad without bitmap or texture is plain colour.
struct UiQuad {
    std::shared_ptr<const Bitmap> bitmap;
    /// A picture on the graphics device (a render target), when the quad shows one instead of a bitmap.
    std::shared_ptr<const Texture> texture;
    /// Bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uvs{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    Color color;
    /// Pixels outside it are not drawn.
    std::optional<Rect> clip;
};

/// What a graphic adds its quads to, with what the canvas above it applies.
struct DrawContext {
    std::vector<UiQuad>& quads;
    /// Group alpha of the canvas groups above.
    float alpha = 1;
    std::optional<Rect> clip;
    /// Screen pixels to a canvas unit: pictures are made at this resolution so that they stay sharp.
    float pixelScale = 1;
};

/// The base of everything the interface draws: a colour, whether it catches presses, and its quads. The colour is what
/// animation tints and fades (GetColor and SetColor are the shape an animation colour target takes); a control's
/// pressed or disabled tint multiplies it without replacing it.
class Graphic : public Component, public ColorTarget {
public:
    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }
    Color GetStateTint() const { return m_stateTint; }
    void SetStateTint(Color tint) { m_stateTint = tint; }
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform& GetRectTransform() const;
    /// Adds this graphic's quads, from the last layout.
    virtual void Populate(DrawContext& context) = 0;

protected:
    template <class T>
    static void DescribeGraphic(Schema<T>& schema)
    {
        schema.Field("m_color", &Graphic::m_color).Field("m_raycastTarget", &Graphic::m_raycastTarget);
    }

    void OnCreate() override;
    /// The colour a quad gets: own colour, state tint and group alpha.
    Color DrawColor(const DrawContext& context) const;
    /// A quad over `local` (a rectangle in the object's space) with texture coordinates `uv`.
    void AddQuad(DrawContext& context, std::shared_ptr<const Bitmap> bitmap, const Rect& local, const Rect& uv,
                 Color color) const;
    void AddQuad(DrawContext& context, std::shared_ptr<const Bitmap> bitmap, const std::array<Vec2, 4>& local,
                 const std::array<Vec2, 4>& uvs, Color color) const;

    Color m_color = WHITE;
    bool m_raycastTarget = true;
    Color m_stateTint = WHITE;
};

} // namespace Engine
