/*
 * Lays out an interface tree from the top down. Canvas::Layout puts the root at the middle of the
 * screen, scales it and gives it a rectangle in canvas units; LayoutBelow then carries rectangles
 * from parent to child. For each child the order is fixed: its own controllers adjust it, Apply
 * works out its rectangle, and only then do its controllers place the children. SafeArea joins in
 * at the first of these steps and LinearLayout at the last, and both only write anchors, sizes and
 * positions for the Apply that follows.
 */
#include "engine/ui/canvas.h"

#include "engine/input/screen.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Engine {
namespace {

/// Every object below `object` gets its rectangle from its parent's, with the layout controllers on the way.
void LayoutBelow(GameObject& object, RectTransform& own)
{
    // These run before the loop because what they write to the children is read by Apply below.
    // `own` must already have its rectangle.
    for (LayoutController* controller : object.GetComponents<LayoutController>()) {
        controller->LayoutChildren(own);
    }
    for (const auto& child : object.GetChildren()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) {
            // The walk stops here for the whole branch: objects further down get no rectangle from
            // this pass even if they have a RectTransform.
            continue;
        }
        for (LayoutController* controller : child->GetComponents<LayoutController>()) {
            controller->LayoutSelf(*rect);
        }
        rect->Apply(own.GetRect());
        LayoutBelow(*child, *rect);
    }
}

/// 0, 0.5 or 1 along x for the anchor's column, and along y from the top for its row.
Vec2 AlignmentFraction(TextAnchor anchor)
{
    // Relies on TextAnchor's values running in rows of three. LowerCenter is 7, so column 1 and
    // row 2, which gives (0.5, 1).
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

} // namespace

void Canvas::Describe(Schema<Canvas>& schema)
{
    schema.Field("m_renderMode", &Canvas::m_renderMode)
        .Field("m_sortOrder", &Canvas::m_sortOrder)
        .Field("m_cameraDepth", &Canvas::m_cameraDepth)
        .Field("m_scaleMode", &Canvas::m_scaleMode)
        .Field("m_scaleFactor", &Canvas::m_scaleFactor)
        .Field("m_referenceResolution", &Canvas::m_referenceResolution)
        .Field("m_matchWidthOrHeight", &Canvas::m_matchWidthOrHeight);
}

void Canvas::SetScaling(CanvasScaleMode mode, Vec2 referenceResolution, float matchWidthOrHeight)
{
    m_scaleMode = mode;
    m_referenceResolution = referenceResolution;
    m_matchWidthOrHeight = matchWidthOrHeight;
}

float Canvas::ComputeScaleFactor(Vec2i screen) const
{
    // Sizes of zero or less would make the logarithms below infinite or undefined, so they fall
    // back to the fixed factor, and a fixed factor that is not positive becomes 1. Layout divides
    // by the result.
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize || m_referenceResolution.x <= 0 ||
        m_referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return m_scaleFactor > 0 ? m_scaleFactor : 1;
    }
    // Blending in powers of two keeps a screen twice as wide and half as tall at the same scale when matching both.
    const float byWidth = std::log2(static_cast<float>(screen.x) / m_referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.y) / m_referenceResolution.y);
    // A 1080 by 960 screen with a 540 by 960 reference gives 1 by width and 0 by height; a match
    // of 0.5 blends them to 0.5, a scale of about 1.41.
    const float match = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::GetSize() const
{
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr ? rect->GetRect().Size() : Vec2(0);
}

bool Canvas::IsRoot() const
{
    // Starting from the parent keeps this canvas itself out of the search.
    const GameObject* parent = GetGameObject().GetParent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Layout(Vec2i screen)
{
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    m_appliedScale = ComputeScaleFactor(screen);
    Transform& transform = GetTransform();
    const Vec3 center(Vec2(screen) * 0.5f, 0);
    // Position and scale are written only when they differ, so a layout on an unchanged screen
    // leaves the transform alone.
    if (transform.GetPosition() != center) {
        transform.SetPosition(center);
    }
    if (transform.GetLocalScale() != Vec3(m_appliedScale)) {
        transform.SetLocalScale(Vec3(m_appliedScale));
    }
    // A 1080 by 1920 screen at scale 2 gives 540 by 960 units, with the rectangle starting at
    // (-270, -480). Scaled by 2 around the screen's centre, it covers the screen exactly.
    const Vec2 size = Vec2(screen) / m_appliedScale;
    rect->SetRootRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    LayoutBelow(GetGameObject(), *rect);
}

void Canvas::OnCreate()
{
    if (GetGameObject().GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable()
{
    Ui::Internal::AddCanvas(*this);
}

void Canvas::OnDisable()
{
    Ui::Internal::RemoveCanvas(*this);
}

void CanvasGroup::Describe(Schema<CanvasGroup>& schema)
{
    schema.Field("m_alpha", &CanvasGroup::m_alpha)
        .Field("m_interactable", &CanvasGroup::m_interactable)
        .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void SafeArea::Describe(Schema<SafeArea>& schema)
{
    schema.Field("m_useTop", &SafeArea::m_useTop)
        .Field("m_useBottom", &SafeArea::m_useBottom)
        .Field("m_useSides", &SafeArea::m_useSides);
}

void SafeArea::LayoutSelf(RectTransform& own)
{
    // Anchors are fractions of the parent, which for a safe area is the whole screen.
    const Vec2 screen(Screen::GetSize());
    // The anchors are divided by the screen size below; without a size they stay as they were.
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const Rect safe = Screen::GetSafeArea();
    Vec2 min = safe.Min();
    Vec2 max = safe.Max();
    // y counts from the bottom, so giving up the top edge means reaching the full screen height.
    // With a safe area from y 60 to 1800 on a screen 1920 high, the anchors then run from 0.03125
    // to 1.
    if (!m_useTop) {
        max.y = screen.y;
    }
    if (!m_useBottom) {
        min.y = 0;
    }
    if (!m_useSides) {
        min.x = 0;
        max.x = screen.x;
    }
    own.SetAnchors(min / screen, max / screen);
}

void FieldReader<Padding>::Read(const Json& json, Padding& value, LoadContext& context)
{
    if (json.is_number()) {
        const float all = json.get<float>();
        value = {all, all, all, all};
        return;
    }
    if (!json.is_array() || json.size() != 4 ||
        !std::all_of(json.begin(), json.end(), [](const Json& item) { return item.is_number(); })) {
        context.Fail("expected a number or [left, right, top, bottom]");
    }
    value = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
}

void LinearLayout::SetControlChildSize(bool width, bool height)
{
    m_controlChildWidth = width;
    m_controlChildHeight = height;
}

void LinearLayout::SetChildForceExpand(bool width, bool height)
{
    m_childForceExpandWidth = width;
    m_childForceExpandHeight = height;
}

void LinearLayout::LayoutChildren(RectTransform& own)
{
    std::vector<RectTransform*> children;
    for (const auto& child : GetGameObject().GetChildren()) {
        // An inactive child takes neither room nor a gap, so the others close up.
        if (RectTransform* rect = child->GetComponent<RectTransform>(); rect != nullptr && child->IsActiveSelf()) {
            children.push_back(rect);
        }
    }
    if (children.empty()) {
        return;
    }
    // Reversed before the sizes are gathered, so that `sizes` and `children` share one order.
    if (m_reverse) {
        std::reverse(children.begin(), children.end());
    }
    // Indices into Vec2: everything below is written once, for rows and columns alike.
    const int main = m_horizontal ? 0 : 1;
    const int cross = 1 - main;
    const Rect rect = own.GetRect();
    // Offsets run from the top-left corner of the padding: right along x, down along y.
    const Vec2 inner(rect.width - m_padding.left - m_padding.right, rect.height - m_padding.top - m_padding.bottom);
    const bool controlMain = m_horizontal ? m_controlChildWidth : m_controlChildHeight;
    const bool controlCross = m_horizontal ? m_controlChildHeight : m_controlChildWidth;
    const bool expandMain = m_horizontal ? m_childForceExpandWidth : m_childForceExpandHeight;
    const bool expandCross = m_horizontal ? m_childForceExpandHeight : m_childForceExpandWidth;
    const float count = static_cast<float>(children.size());
    // There is at least one child here, so `count` is never zero in the divisions below.
    const float gaps = m_spacing * (count - 1);

    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* child : children) {
        Vec2 size = child->GetSizeDelta();
        // Three children in 320 units with a spacing of 10 get (320 - 20) / 3 = 100 each. Control
        // without force-expand leaves the child's size delta as it is.
        if (controlMain && expandMain) {
            size[main] = std::max(0.0f, (inner[main] - gaps) / count);
        }
        if (controlCross && expandCross) {
            size[cross] = std::max(0.0f, inner[cross]);
        }
        sizes.push_back(size);
        total += size[main];
    }
    const float free = std::max(0.0f, inner[main] - gaps - total);
    // Children that keep their size share the free room as space around them. Three of 60 in 320
    // units with a spacing of 10 leave 120 free, so 40 each, half before and half after: they
    // start at 20, 130 and 240.
    const float extra = expandMain && !controlMain ? free / count : 0;
    const Vec2 align = AlignmentFraction(m_childAlignment);
    // Once the free room is shared out, alignment has no effect along the main axis. Children too
    // long for the room start at 0 and run past the end.
    float along = extra > 0 ? 0 : free * align[main];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 size = sizes[i];
        Vec2 offset;
        offset[main] = along + extra * 0.5f;
        // Negative when the child is larger than the room, so a centred one sticks out equally on
        // both sides.
        offset[cross] = (inner[cross] - size[cross]) * align[cross];
        along += size[main] + extra + m_spacing;
        RectTransform& child = *children[i];
        const Vec2 pivot = child.GetPivot();
        // With both anchors on the parent's top-left corner, the size delta is the child's whole
        // size.
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(size);
        // The position is that of the pivot, and y turns negative because anchored positions count
        // upwards. A 100 by 40 child with a centred pivot and no offset or padding lands at (50,
        // -20).
        child.SetAnchoredPosition(
            {m_padding.left + offset.x + pivot.x * size.x, -(m_padding.top + offset.y + (1 - pivot.y) * size.y)});
    }
}

} // namespace Engine
