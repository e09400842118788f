/*
 * Feeds pointer input to a 540x960 screen and checks which control or collider hears of it. The
 * fixture puts one button in the middle of a canvas and counts its clicks, while small recorder
 * components write the calls they get into one shared journal, so that order can be compared as
 * well as content. Input is fed first and takes effect when a frame runs. Tests that ask for a
 * raycast without running a frame call Ui::Layout themselves beforehand.
 */
#include "engine/physics/physics.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Shared by the recorders of this file, so SetUp empties it before each test.
std::vector<std::string> s_journal;

/// Catches presses over the whole screen and notes them, as a game's touch area would.
class PressRecorder final : public Component, public IPointerDown, public IPointerUp {
public:
    void OnPointerDown(const PointerEvent&) override { s_journal.push_back("area down"); }
    void OnPointerUp(const PointerEvent&) override { s_journal.push_back("area up"); }
};

class DragRecorder final : public Component, public IBeginDrag, public IDrag, public IEndDrag {
public:
    void OnBeginDrag(const PointerEvent&) override { s_journal.push_back("begin"); }
    // Notes the horizontal part only. std::to_string writes six decimals, so a delta of 35 reads
    // "drag 35.000000".
    void OnDrag(const PointerEvent& event) override { s_journal.push_back("drag " + std::to_string(event.delta.x)); }
    void OnEndDrag(const PointerEvent&) override { s_journal.push_back("end"); }
};

class ColliderRecorder final : public Component, public IColliderPress {
public:
    void OnColliderPressed() override { s_journal.push_back("collider"); }
};

class EventSystemTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        s_journal.clear();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Covers x 170 to 370 and y 440 to 520, with y counted upwards; the taps at (20, 20) in
        // the tests fall well outside.
        button = MakeBox(canvas, "Button", {270, 480}, {200, 80})->GetGameObject().AddComponent<Button>();
        button->GetOnClick().AddListener([this] { ++clicks; });
    }
    /// A plain image centred at `center` (screen pixels on the 540x960 screen).
    UiImage* MakeBox(GameObject* parent, const char* name, Vec2 center, Vec2 size)
    {
        GameObject* object = GameObject::Create(name, parent);
        auto* image = object->AddComponent<UiImage>();
        auto* rect = object->GetComponent<RectTransform>();
        // With both anchors on the parent's bottom-left corner, the anchored position is a plain
        // offset from there, which under a canvas at scale 1 is a screen pixel.
        rect->SetAnchors({0, 0}, {0, 0});
        const Vec2 parentOffset = parent->GetComponent<Canvas>() != nullptr ? Vec2(0) : Vec2(270, 480) - size * 0.5f;
        rect->SetAnchoredPosition(center - parentOffset);
        rect->SetSizeDelta(size);
        return image;
    }
    // Presses at one point and lets go at another. The press has a frame to itself, while the move
    // and the release are fed together into the next.
    void Press(Vec2 at, Vec2 releaseAt)
    {
        Input::FeedPointer(PointerAction::Down, at);
        Frame();
        Input::FeedPointer(PointerAction::Move, releaseAt);
        Input::FeedPointer(PointerAction::Up, releaseAt);
        Frame();
        Frame();
    }

    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, AClickNeedsAPressAndAReleaseOverTheButton)
{
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    Press({270, 480}, {20, 20}); // let go elsewhere
    Press({20, 20}, {270, 480}); // pressed elsewhere
    EXPECT_EQ(clicks, 1);
    // 90 right of the centre and 30 above it, within the half size of 100 by 40.
    Tap({360, 510}); // the corner is inside
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, NoClickWhenTheButtonCannotBePressedOrIsCovered)
{
    button->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    // A panel drawn over the button takes the press.
    GameObject* overlay = GameObject::Create("Overlay", canvas);
    auto* group = overlay->AddComponent<CanvasGroup>();
    // Anchors on opposite corners and a size delta of zero stretch the overlay over the whole
    // canvas.
    overlay->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    overlay->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    UiImage* cover = overlay->AddComponent<UiImage>();
    // A fully transparent image still catches presses, so invisible touch areas work.
    cover->SetColor(CLEAR);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);

    // The same panel in a group that lets presses through.
    group->SetBlocksRaycasts(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);

    // A group above the button that is not interactable.
    GameObject::DestroyImmediate(overlay);
    // The button's own flag is true again by now, so it is the group, here on the button's own
    // object, that makes IsInteractable false.
    button->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(EventSystemTest, CanvasesStackBySortOrderWithCameraCanvasesBelow)
{
    // The covers are centred on the button, so at the tested point the canvas order alone decides
    // which graphic is hit.
    auto makeCanvas = [&](const char* name, int order) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<Canvas>()->SetSortOrder(order);
        return MakeBox(root, "Cover", {270, 480}, {100, 100});
    };
    UiImage* low = makeCanvas("Low", -5);
    // No frame has run since the canvas was made, so its rectangles are laid out here before the
    // raycast.
    Ui::Layout();
    EXPECT_EQ(EventSystem::RaycastGraphic({270, 480}), button->GetComponent<UiImage>());
    UiImage* high = makeCanvas("High", 5);
    Ui::Layout();
    EXPECT_EQ(EventSystem::RaycastGraphic({270, 480}), high);
    // The cover's parent is the canvas root; switching that off takes the whole canvas out of the
    // way and the tap reaches the button again.
    high->GetGameObject().GetParent()->SetActive(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(EventSystem::RaycastGraphic({270, 480}), low);

    // A camera canvas lies below the overlays whatever its sort order.
    high->GetGameObject().GetParent()->SetActive(true);
    high->GetGameObject().GetParent()->GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::Camera, 3);
    Ui::Layout();
    EXPECT_EQ(EventSystem::RaycastGraphic({270, 480}), button->GetComponent<UiImage>());
    // Listed from back to front: "High" comes first although its sort order is still 5, then "Low"
    // with -5, then the fixture's canvas.
    const std::vector<Canvas*> order = Ui::GetCanvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->GetGameObject().GetName(), "High");
    EXPECT_EQ(order[1]->GetGameObject().GetName(), "Low");

    // Group alpha multiplies down the branch and reaches the drawn colour.
    button->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Half from the button's group times half from the canvas's group gives the 0.25 expected in
    // the quad.
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    for (const CanvasDrawList& list : Ui::BuildDrawLists()) {
        if (list.canvas.Get() == canvas->GetComponent<Canvas>()) {
            ASSERT_EQ(list.quads.size(), 1u);
            EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);
        }
    }
}

TEST_F(EventSystemTest, TheLastPressedControlIsSelected)
{
    EXPECT_EQ(EventSystem::GetCurrentSelected(), nullptr);
    Tap({270, 480});
    EXPECT_EQ(EventSystem::GetCurrentSelected(), &button->GetGameObject());
    // A press on empty screen clears the selection instead of leaving the button selected.
    Tap({20, 20});
    EXPECT_EQ(EventSystem::GetCurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, AColliderHearsOfAPressBeforeTheInterface)
{
    GameObject* area = GameObject::Create("TouchArea", canvas);
    area->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    area->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    area->AddComponent<UiImage>()->SetColor(CLEAR);
    area->AddComponent<PressRecorder>();
    GameObject* suspect = GameObject::Create("Suspect");
    suspect->GetTransform().SetPosition({0, 0, 10});
    suspect->AddComponent<BoxCollider>();
    suspect->AddComponent<ColliderRecorder>();
    // Maps the screen centre to the origin and 100 pixels to one unit. A tap at (270, 480) looks
    // straight at the box 10 units ahead; one at (100, 100) starts at (-1.7, -3.8) and passes
    // beside it.
    Physics::SetScreenRaySource([](Vec2 point) -> std::optional<std::pair<Vec3, Vec3>> {
        return std::make_pair(Vec3((point - Vec2(270, 480)) / 100.0f, 0), FORWARD);
    });
    Tap({270, 480});
    // The collider does not swallow the press: the touch area still gets its down and up after it.
    EXPECT_EQ(s_journal, (std::vector<std::string>{"collider", "area down", "area up"}));
    s_journal.clear();
    Tap({100, 100}); // misses the collider
    EXPECT_EQ(s_journal, (std::vector<std::string>{"area down", "area up"}));
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndEndOnRelease)
{
    // Spans the full width from y 100 to 300, clear of the button, so the drag stays on the strip.
    UiImage* strip = MakeBox(canvas, "Strip", {270, 200}, {540, 200});
    strip->GetGameObject().AddComponent<DragRecorder>();
    Input::FeedPointer(PointerAction::Down, {100, 200});
    Frame();
    Input::FeedPointer(PointerAction::Move, {105, 200});
    Frame();
    // Five pixels from the press is still below the threshold.
    EXPECT_TRUE(s_journal.empty());
    Input::FeedPointer(PointerAction::Move, {140, 200});
    Frame();
    Input::FeedPointer(PointerAction::Up, {150, 200});
    Frame();
    // A delta counts from the previous pointer position, not from the press: 140 - 105 = 35. The
    // release at 150 brings 10 more, delivered as a drag before the end.
    EXPECT_EQ(s_journal, (std::vector<std::string>{"begin", "drag 35.000000", "drag 10.000000", "end"}));
}

TEST_F(EventSystemTest, AButtonSquashesWhileHeldAndSpringsBack)
{
    Input::FeedPointer(PointerAction::Down, {270, 480});
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    const Vec3 held = button->GetTransform().GetLocalScale();
    // Held down, the button gets flatter and wider at once, and its tint leaves white.
    EXPECT_LT(held.y, 0.95f);
    EXPECT_GT(held.x, 1.02f);
    EXPECT_NE(button->GetComponent<UiImage>()->GetStateTint(), WHITE);
    Input::FeedPointer(PointerAction::Up, {270, 480});
    bool overshot = false;
    for (int i = 0; i < 60; ++i) {
        Frame();
        // Looked at in every frame, because the swing past full size is over by the time the scale
        // has settled.
        overshot = overshot || button->GetTransform().GetLocalScale().y > 1.0f;
    }
    EXPECT_TRUE(overshot);
    // An exact comparison: the spring has to land on 1, not merely come near it.
    EXPECT_EQ(button->GetTransform().GetLocalScale(), Vec3(1));
    EXPECT_EQ(button->GetComponent<UiImage>()->GetStateTint(), WHITE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheListingShowsTextsAndControlsWithWhetherTheyCanBePressed)
{
    // The sample brings its own root called "Canvas". The fixture's button goes with the old one,
    // so `button` must not be used after this.
    GameObject::DestroyImmediate(canvas);
    GameObject* root = Assets::Load<Template>("Templates/UiSample")->Instantiate();
    (void)root;
    Frame();
    std::map<std::string, UiItem> items;
    for (const UiItem& item : Ui::ListItems()) {
        // The path alone says where an item is; adding the text lets the checks below confirm both
        // with one lookup.
        items[item.path + "|" + item.text] = item;
    }
    // Indexing a map with an unknown key adds a default item, so the checks that expect false
    // first assert that the key is there.
    ASSERT_TRUE(items.contains("Canvas/Safe/Panel/Title|Case 12"));
    EXPECT_FALSE(items["Canvas/Safe/Panel/Title|Case 12"].pressable);
    ASSERT_TRUE(items.contains("Canvas/Safe/Panel/Next|Next case"));
    EXPECT_TRUE(items["Canvas/Safe/Panel/Next|Next case"].pressable);
    // The label counts as pressable because a press on it reaches the button that holds it.
    EXPECT_TRUE(items["Canvas/Safe/Panel/Next/Label|Next case"].pressable);
    ASSERT_TRUE(items.contains("Canvas/Safe/Panel/Locked|Arrest"));
    EXPECT_FALSE(items["Canvas/Safe/Panel/Locked|Arrest"].pressable);
    const Rect next = items["Canvas/Safe/Panel/Next|Next case"].rect;
    EXPECT_EQ(EventSystem::FindPressTarget(next.Center()), root->Find("Safe/Panel/Next"));

    // A button drawn over the label takes the press, so the label is no longer pressable, though a press still
    // reaches a control there.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortOrder(10);
    MakeBox(overlay, "Leave", next.Center(), {300, 120})->GetGameObject().AddComponent<Button>();
    Frame();
    // Without this, entries from the first listing would still be found and the covered button
    // would seem to be listed.
    items.clear();
    for (const UiItem& item : Ui::ListItems()) {
        items[item.path + "|" + item.text] = item;
    }
    EXPECT_FALSE(items.contains("Canvas/Safe/Panel/Next|Next case")) << "the covered button is listed";
    ASSERT_TRUE(items.contains("Canvas/Safe/Panel/Next/Label|Next case"));
    EXPECT_FALSE(items["Canvas/Safe/Panel/Next/Label|Next case"].pressable);
    // The new button has no text, so nothing follows the bar in its key.
    EXPECT_TRUE(items.contains("Overlay/Leave|"));
    GameObject::DestroyImmediate(overlay);

    // Hidden things are not listed.
    root->Find("Safe/Panel")->SetActive(false);
    for (const UiItem& item : Ui::ListItems()) {
        EXPECT_EQ(item.path.find("Panel"), std::string::npos) << item.path;
    }
}

} // namespace
} // namespace Engine
