#pragma once

#include "engine/animation/animation_targets.h"

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"

namespace Engine {

class RectTransform;

enum class CanvasRenderMode {
    /// Drawn over everything the cameras drew.
    ScreenOverlay = 0,
    /// Drawn right after the camera of `m_cameraDepth`, so that cameras of a greater depth draw over it.
    Camera = 1,
};

enum class CanvasScaleMode {
    /// `m_scaleFactor` screen pixels to a canvas unit.
    ConstantPixelSize = 0,
    /// The reference resolution fits the screen, by its width, its height or a blend of both.
    ScaleWithScreenSize = 1,
};

/// The root of an interface tree: it covers the screen and decides how many pixels a canvas unit is. Canvases draw in
/// order of sort order, camera canvases below overlay ones; a canvas inside another is part of it.
class Canvas final : public Component {
public:
    static void Describe(Schema<Canvas>& schema);

    CanvasRenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode, int cameraDepth = 0)
    {
        m_renderMode = mode;
        m_cameraDepth = cameraDepth;
    }
    int GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    int GetCameraDepth() const { return m_cameraDepth; }
    Vec2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetScaling(CanvasScaleMode mode, Vec2 referenceResolution, float matchWidthOrHeight);
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }

    /// Screen pixels to a canvas unit, for a screen of `screen` pixels.
    float ComputeScaleFactor(Vec2i screen) const;
    /// As of the last layout.
    float GetScaleFactor() const { return m_appliedScale; }
    /// The canvas's size in canvas units, as of the last layout.
    Vec2 GetSize() const;
    bool IsRoot() const;
    /// Fits the canvas to the screen and lays out everything inside it.
    void Layout(Vec2i screen);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenOverlay;
    int m_sortOrder = 0;
    int m_cameraDepth = 0;
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float m_scaleFactor = 1;
    Vec2 m_referenceResolution{540, 960};
    /// 0 matches the width, 1 the height; between, a blend in powers of two.
    float m_matchWidthOrHeight = 0.5f;
    float m_appliedScale = 1;
};

/// Fades, disables or lets presses through a whole branch of the interface.
class CanvasGroup final : public Component, public AlphaTarget {
public:
    static void Describe(Schema<CanvasGroup>& schema);

    float GetAlpha() const override { return m_alpha; }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

/// Clips what is drawn inside it, and the presses that reach it, to its own rectangle.
class RectMask final : public Component {
public:
    static void Describe(Schema<RectMask>&) {}
};

/// Something that places interface elements while the layout runs.
class LayoutController : public Component {
public:
    /// Before the object's own rectangle is worked out.
    virtual void LayoutSelf(RectTransform& /*own*/) {}
    /// After it, before the children's.
    virtual void LayoutChildren(RectTransform& /*own*/) {}
};

/// Fits its rectangle's anchors to the screen's safe area, each edge optional.
class SafeArea final : public LayoutController {
public:
    static void Describe(Schema<SafeArea>& schema);

    void LayoutSelf(RectTransform& own) override;

private:
    bool m_useTop = true;
    bool m_useBottom = true;
    bool m_useSides = true;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// Inner margins, in canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

template <>
struct FieldReader<Padding> {
    static void Read(const Json& json, Padding& value, LoadContext& context);
};

/// Places the active children in a row (or a column): in order, `m_spacing` apart inside the padding, aligned as
/// asked. Controlling a child's size gives it its own size, or with force-expand an equal share of the free space.
class LinearLayout : public LayoutController {
public:
    template <class T>
    static void DescribeLayout(Schema<T>& schema)
    {
        schema.Field("m_spacing", &LinearLayout::m_spacing)
            .Field("m_padding", &LinearLayout::m_padding)
            .Field("m_childAlignment", &LinearLayout::m_childAlignment)
            .Field("m_controlChildWidth", &LinearLayout::m_controlChildWidth)
            .Field("m_controlChildHeight", &LinearLayout::m_controlChildHeight)
            .Field("m_childForceExpandWidth", &LinearLayout::m_childForceExpandWidth)
            .Field("m_childForceExpandHeight", &LinearLayout::m_childForceExpandHeight)
            .Field("m_reverse", &LinearLayout::m_reverse);
    }

    void SetSpacing(float spacing) { m_spacing = spacing; }
    void SetPadding(Padding padding) { m_padding = padding; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }
    void SetControlChildSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);

    void LayoutChildren(RectTransform& own) override;

protected:
    explicit LinearLayout(bool horizontal) : m_horizontal(horizontal) {}

    bool m_horizontal;
    float m_spacing = 0;
    Padding m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_controlChildWidth = false;
    bool m_controlChildHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
    bool m_reverse = false;
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(true) {}
    static void Describe(Schema<HorizontalLayout>& schema) { DescribeLayout(schema); }
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(false) {}
    static void Describe(Schema<VerticalLayout>& schema) { DescribeLayout(schema); }
};

} // namespace Engine
