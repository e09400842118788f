/*
 * Checks where the layout puts UI rectangles, in screen pixels with y counted upwards. The tests
 * build a canvas and its elements through two helpers, or load a template, set the screen size
 * where it matters, run the layout and compare screen rectangles with sums worked out by hand.
 * Changes to a rectangle or a screen show up only after Ui::Layout or a frame has run. The last
 * test lets an animation clip and the layout work on the same element.
 */
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

#include <tuple>

namespace Engine {
namespace {

class LayoutTest : public Testing::UiTest {
protected:
    // `match` picks the side that sets the scale against 540 by 960: 0 takes the width, 1 the
    // height, and 0.5 the square root of the two ratios multiplied.
    GameObject* MakeCanvas(float match)
    {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>()->SetScaling(CanvasScaleMode::ScaleWithScreenSize, {540, 960}, match);
        return root;
    }
    // `sizeDelta` is added to the span between the anchors: it is the plain size when they
    // coincide, and a margin when they lie apart.
    RectTransform* MakeRect(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 position, Vec2 sizeDelta)
    {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }
};

// The tolerance of a hundredth of a pixel leaves room for rounding in the scale factors.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(LayoutTest, AnchorsPlaceElementsOnEveryScreen)
{
    GameObject* canvas = MakeCanvas(0.5f);
    // Pivot and anchors share the top-right corner, so -10 is the gap to both edges. At scale 1
    // the rectangle starts at (540 - 110, 960 - 60) = (430, 900).
    RectTransform* corner = MakeRect(canvas, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    // Stretched along the bottom edge: at scale 1 the width is 540 - 40 = 500, which leaves 20 on
    // either side.
    RectTransform* bar = MakeRect(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 80});
    RectTransform* middle = MakeRect(canvas, "Middle", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {200, 100});
    // For each screen: the canvas scale (width and height matched half and half), then the three rects in pixels.
    const std::tuple<Vec2i, float> screens[] = {
        {{540, 960}, 1.0f},
        {{450, 1000}, std::sqrt(450.0f / 540 * 1000 / 960)},
        {{768, 1024}, std::sqrt(768.0f / 540 * 1024 / 960)},
    };
    // The scale is about 0.932 on the 450x1000 screen and 1.232 on the 768x1024 one. Offsets and
    // sizes grow with it, while the anchors follow the real screen edges.
    for (const auto& [size, scale] : screens) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Screen::SetSize(size);
        Ui::Layout();
        const Vec2 screen(size);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->GetScaleFactor(), scale, 1e-4f);
        ExpectRect(corner->GetScreenRect(), {screen.x - 110 * scale, screen.y - 60 * scale, 100 * scale, 50 * scale});
        ExpectRect(bar->GetScreenRect(), {20 * scale, 20 * scale, screen.x - 40 * scale, 80 * scale});
        ExpectRect(middle->GetScreenRect(),
                   {screen.x / 2 - 100 * scale, screen.y / 2 - 50 * scale, 200 * scale, 100 * scale});
    }
}

TEST_F(LayoutTest, MatchingWidthOrHeightKeepsThatSideAtTheReference)
{
    Screen::SetSize({450, 1000});
    GameObject* byWidth = MakeCanvas(0);
    Ui::Layout();
    // Scaled by 450/540, the canvas is still 540 units wide and its height gives way, to 1200.
    EXPECT_NEAR(byWidth->GetComponent<Canvas>()->GetSize().x, 540, 0.01f);
    byWidth->GetComponent<Canvas>()->SetScaling(CanvasScaleMode::ScaleWithScreenSize, {540, 960}, 1);
    Ui::Layout();
    // Scaled by 1000/960 instead, the height is back at 960 and the width drops to 432.
    EXPECT_NEAR(byWidth->GetComponent<Canvas>()->GetSize().y, 960, 0.01f);
}

TEST_F(LayoutTest, ASafeAreaKeepsItsChildrenOffTheNotchAndTheBar)
{
    Screen::SetSize({450, 1000});
    // 34 pixels at the bottom and 44 at the top leave 1000 - 78 = 922. The insets are screen
    // pixels and are not multiplied by the canvas scale.
    Screen::SetSafeAreaInsets({0, 0, 34, 44});
    GameObject* canvas = MakeCanvas(0.5f);
    RectTransform* safe = MakeRect(canvas, "Safe", {0, 0}, {1, 1}, Vec2(0.5f), {0, 0}, {0, 0});
    safe->GetGameObject().AddComponent<SafeArea>();
    RectTransform* top = MakeRect(&safe->GetGameObject(), "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    Ui::Layout();
    ExpectRect(safe->GetScreenRect(), {0, 34, 450, 922});
    // Hangs from the top of the safe area, 34 + 922 = 956, and not from the screen's top at 1000.
    EXPECT_NEAR(top->GetScreenRect().Max().y, 956, 0.01f);
}

TEST_F(LayoutTest, RowsAndColumnsPlaceTheirActiveChildren)
{
    GameObject* canvas = MakeCanvas(0.5f);
    RectTransform* row = MakeRect(canvas, "Row", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {400, 100});
    auto* layout = row->GetGameObject().AddComponent<HorizontalLayout>();
    std::vector<RectTransform*> cells;
    for (const char* name : {"A", "B", "Hidden", "C"}) {
        cells.push_back(MakeRect(&row->GetGameObject(), name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {}, {60, 40}));
    }
    // An inactive child takes no slot, so "C" becomes the third cell and starts at 2 * 60 = 120.
    cells[2]->GetGameObject().SetActive(false);
    Ui::Layout();
    // Upper left by default, no spacing: the three visible cells side by side from the row's corner.
    const Rect rowRect = row->GetScreenRect();
    ExpectRect(cells[0]->GetScreenRect(), {rowRect.x, rowRect.Max().y - 40, 60, 40});
    ExpectRect(cells[3]->GetScreenRect(), {rowRect.x + 120, rowRect.Max().y - 40, 60, 40});

    // Controlled and expanded, with padding and spacing: equal shares of the room, the full inner height.
    layout->SetSpacing(10);
    layout->SetPadding({20, 20, 10, 10});
    layout->SetControlChildSize(true, true);
    layout->SetChildForceExpand(true, true);
    Ui::Layout();
    // The width of 400 less 40 of padding and two gaps of 10 leaves 340 for three cells, about
    // 113.33 each. The last then ends at 380, just before the right padding.
    const float share = (400 - 40 - 20) / 3.0f;
    ExpectRect(cells[0]->GetScreenRect(), {rowRect.x + 20, rowRect.y + 10, share, 80});
    ExpectRect(cells[3]->GetScreenRect(), {rowRect.x + 20 + 2 * (share + 10), rowRect.y + 10, share, 80});

    // A column centred in its rectangle.
    RectTransform* column = MakeRect(canvas, "Column", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {200, 300});
    auto* vertical = column->GetGameObject().AddComponent<VerticalLayout>();
    vertical->SetChildAlignment(TextAnchor::MiddleCenter);
    vertical->SetSpacing(20);
    // These anchors differ from those of the row's cells, and the layout places the children by
    // its own rule all the same.
    RectTransform* first = MakeRect(&column->GetGameObject(), "First", {}, {}, Vec2(0.5f), {}, {100, 50});
    RectTransform* second = MakeRect(&column->GetGameObject(), "Second", {}, {}, Vec2(0.5f), {}, {80, 30});
    Ui::Layout();
    const Rect columnRect = column->GetScreenRect();
    // The children and the gap take 50 + 20 + 30 = 100, so the block reaches from 50 above the
    // centre to 50 below. The first child's lower edge falls on the centre line.
    ExpectRect(first->GetScreenRect(), {columnRect.Center().x - 50, columnRect.Center().y + 50 - 50, 100, 50});
    ExpectRect(second->GetScreenRect(), {columnRect.Center().x - 40, columnRect.Center().y - 50, 80, 30});
}

TEST_F(LayoutTest, ATemplateDescribesAWholeScreen)
{
    GameObject* root = Assets::Load<Template>("Templates/UiSample")->Instantiate();
    Frame();
    const Rect panel = root->Find("Safe/Panel")->GetComponent<RectTransform>()->GetScreenRect();
    // Its top edge, 270 + 420 = 690, is where the sum for the button below starts.
    ExpectRect(panel, {50, 270, 440, 420});
    const Rect next = root->Find("Safe/Panel/Next")->GetComponent<RectTransform>()->GetScreenRect();
    // Padding 30 at the sides, 34 at the top; the title (60) and the body (90), each followed by 20.
    ExpectRect(next, {80, 690 - 34 - 60 - 20 - 90 - 20 - 84, 380, 84});
}

TEST_F(LayoutTest, AnAnimatedElementStaysWhereItsClipPutsItThroughTheLayout)
{
    RegisterAnimationTypes();
    GameObject* canvas = MakeCanvas(0.5f);
    RectTransform* root = MakeRect(canvas, "Root", {0, 0}, {1, 1}, Vec2(0.5f), {}, {});
    // The clip slides the panel's x from 0 to 10 over a second; its y is left to the layout.
    RectTransform* panel =
        MakeRect(&root->GetGameObject(), "Panel", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {40, 30}, {20, 20});
    Ui::Layout();
    auto* animator = root->GetGameObject().AddComponent<Animator>();
    animator->SetController(Assets::Load<AnimatorController>("Animations/Test/Plain"));
    animator->Play("Slide");
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // Run once more after the last frame, to show that the layout does not put the panel back at
    // its x of 40.
    Ui::Layout();
    const float x = 10 * animator->GetCurrentStateInfo().normalisedTime;
    // Makes sure the clip has really moved the panel, since an x still near 0 would prove little.
    ASSERT_GT(x, 4);
    EXPECT_NEAR(panel->GetTransform().GetLocalPosition().x, x, 0.01f);
    // The clip's movement must also reach the anchored position, from which the rectangle is
    // worked out.
    EXPECT_NEAR(panel->GetAnchoredPosition().x, x, 0.01f);
    // The centre is at 270 + x and 480 + 30, less half the size of 20. The y of 30 is still the
    // one given at the start.
    ExpectRect(panel->GetScreenRect(), {270 + x - 10, 480 + 30 - 10, 20, 20});
}

} // namespace
} // namespace Engine
