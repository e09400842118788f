/*
 * Turns anchors, pivot, offset and size delta into a rectangle around the pivot and a local
 * position for the Transform, then answers screen-space questions from the two. Apply does the
 * layout and stores the parent's size and the anchor point, which SetSize and FollowLocalPosition
 * later use to work backwards. The setters here change only the inputs, so the rectangle and
 * Transform stay as they were until the next Apply. Hit tests go through ScreenToLocalPoint, which
 * undoes rotation and scale.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/field_readers.h"

#include <algorithm>

namespace Engine {

void RectTransform::Describe(Schema<RectTransform>& schema)
{
    schema.Field("m_anchorMin", &RectTransform::m_anchorMin)
        .Field("m_anchorMax", &RectTransform::m_anchorMax)
        .Field("m_pivot", &RectTransform::m_pivot)
        .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition)
        .Field("m_sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    m_anchorMin = min;
    m_anchorMax = max;
}

void RectTransform::SetSize(Vec2 size)
{
    // Apply's size sum solved for the delta; before any layout the parent size is zero, so the
    // delta is the whole size.
    m_sizeDelta = size - (m_anchorMax - m_anchorMin) * m_parentSize;
}

// Before the first layout, call this while the Transform still holds its old position, or the
// difference comes out as zero.
void RectTransform::FollowLocalPosition(Vec2 position)
{
    // Before the first layout the anchors' point is not known: the offset moves by as much as the object does.
    m_anchoredPosition =
        m_laidOut ? position - m_anchorPoint : m_anchoredPosition + position - Vec2(GetTransform().GetLocalPosition());
}

void RectTransform::Apply(const Rect& parentRect)
{
    m_parentSize = parentRect.Size();
    const Vec2 anchorLow = parentRect.Min() + m_anchorMin * parentRect.Size();
    const Vec2 anchorHigh = parentRect.Min() + m_anchorMax * parentRect.Size();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of -20, the width is 400 - 20 =
    // 380.
    const Vec2 size = anchorHigh - anchorLow + m_sizeDelta;
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    m_anchorPoint = anchorLow + (anchorHigh - anchorLow) * m_pivot;
    m_laidOut = true;
    const Vec2 position = m_anchorPoint + m_anchoredPosition;
    Transform& transform = GetTransform();
    const Vec3 local = transform.GetLocalPosition();
    // Writes only on a real change, and keeps z, which layout does not own.
    if (local.x != position.x || local.y != position.y) {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const
{
    const Transform& transform = GetTransform();
    const Vec2 min = m_rect.Min();
    const Vec2 max = m_rect.Max();
    return {transform.TransformPoint({min.x, min.y, 0}), transform.TransformPoint({max.x, min.y, 0}),
            transform.TransformPoint({max.x, max.y, 0}), transform.TransformPoint({min.x, max.y, 0})};
}

Rect RectTransform::GetScreenRect() const
{
    const std::array<Vec3, 4> corners = GetWorldCorners();
    Vec2 min(corners[0]);
    Vec2 max(corners[0]);
    for (const Vec3& corner : corners) {
        min = glm::min(min, Vec2(corner));
        max = glm::max(max, Vec2(corner));
    }
    return Rect::FromCorners(min, max);
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const
{
    // The screen point is a line along z through the interface; it meets the rectangle's plane at one place.
    const Transform& transform = GetTransform();
    const Mat4 toLocal = transform.GetWorldToLocal();
    const Vec3 origin = Vec3(toLocal * Vec4(screenPoint, 0, 1));
    const Vec3 along = Vec3(toLocal * Vec4(0, 0, 1, 0));
    if (std::abs(along.z) < 1e-6f) {
        return std::nullopt;
    }
    // Slides along the line until z is 0: origin.z 6 and along.z 2 give a step of -3.
    const Vec3 local = origin - along * (origin.z / along.z);
    return Vec2(local);
}

std::optional<Vec2> RectTransform::ScreenToNormalizedPoint(Vec2 screenPoint) const
{
    const std::optional<Vec2> local = ScreenToLocalPoint(screenPoint);
    // A zero width or height would divide by zero below.
    if (!local || m_rect.width == 0 || m_rect.height == 0) {
        return std::nullopt;
    }
    return (*local - m_rect.Min()) / m_rect.Size();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const
{
    const std::optional<Vec2> local = ScreenToLocalPoint(screenPoint);
    return local && local->x >= m_rect.x && local->x <= m_rect.Max().x && local->y >= m_rect.y &&
           local->y <= m_rect.Max().y;
}

} // namespace Engine
