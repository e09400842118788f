#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"

#include <array>
#include <optional>

namespace Engine {

/// The place of an interface element inside its parent's rectangle: anchors (fractions of the parent), a pivot (a
/// fraction of its own rectangle), the pivot's offset from the anchors and how much bigger than the anchors it is.
/// It moves the object's Transform, which keeps its rotation and scale; units are canvas units.
class RectTransform final : public Component {
public:
    static void Describe(Schema<RectTransform>& schema);

    Vec2 GetAnchorMin() const { return m_anchorMin; }
    Vec2 GetAnchorMax() const { return m_anchorMax; }
    Vec2 GetPivot() const { return m_pivot; }
    Vec2 GetAnchoredPosition() const { return m_anchoredPosition; }
    Vec2 GetSizeDelta() const { return m_sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot) { m_pivot = pivot; }
    void SetAnchoredPosition(Vec2 position) { m_anchoredPosition = position; }
    void SetSizeDelta(Vec2 sizeDelta) { m_sizeDelta = sizeDelta; }
    /// Sets the size delta so that the rectangle is `size` inside the parent it was last laid out in.
    void SetSize(Vec2 size);
    /// Moves the pivot to `position` in the parent's space, as an animation moves the object: the anchored position
    /// follows, so that the next layout leaves the object there.
    void FollowLocalPosition(Vec2 position);

    /// The rectangle in the object's own space, the pivot at the origin, as of the last layout.
    const Rect& GetRect() const { return m_rect; }
    /// Works out the rectangle and the Transform's local position from the parent's rectangle.
    void Apply(const Rect& parentRect);
    /// Takes the rectangle as it is given, for the root of a canvas.
    void SetRootRect(const Rect& rect) { m_rect = rect; }

    /// Bottom left, bottom right, top right, top left, in world space (screen pixels for the interface).
    std::array<Vec3, 4> GetWorldCorners() const;
    /// The upright bounds of the world corners, in screen pixels from the bottom left.
    Rect GetScreenRect() const;
    /// The screen point in the rectangle's own space (pivot at the origin); none when the rectangle is edge-on.
    std::optional<Vec2> ScreenToLocalPoint(Vec2 screenPoint) const;
    /// The screen point as a fraction of the rectangle, (0, 0) at its bottom left; not clamped.
    std::optional<Vec2> ScreenToNormalizedPoint(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

private:
    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_anchoredPosition{0};
    Vec2 m_sizeDelta{100};
    Rect m_rect{-50, -50, 100, 100};
    Vec2 m_parentSize{0};
    /// Where the anchors put the pivot in the parent's space, as of the last layout; known once laid out.
    Vec2 m_anchorPoint{0};
    bool m_laidOut = false;
};

} // namespace Engine
