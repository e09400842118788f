/*
 * Keeps the registry of canvases, walks their object trees and turns them into draw lists,
 * laid-out rectangles and a list of things to read or press. AddCanvas and RemoveCanvas maintain
 * the registry; GetCanvases filters and sorts it, and layout, drawing and item listing all go by
 * that one order. UiTree::Visit carries alpha, raycast blocking and the clip down from parent to
 * child. BuildDrawLists and ListItems lay out first, because they read rectangles that layout
 * works out. RegisterUiTypes ties the work to the frame.
 */
#include "engine/ui/ui.h"

#include "engine/graphics/camera_component.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_drawing.h"
#include "engine/ui/ui_tree.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<Ref<Canvas>>& Canvases()
{
    static auto& canvases = *new std::vector<Ref<Canvas>>; // never destroyed: canvases that outlive main reach it
    return canvases;
}

// No clip means unlimited, so the first mask's rectangle is taken as it is and later ones can only
// shrink it. The result always holds a value, which is why callers may dereference it unchecked.
std::optional<Rect> Clip(const std::optional<Rect>& clip, const Rect& rect)
{
    return clip ? clip->Intersection(rect) : rect;
}

} // namespace

void RegisterUiTypes()
{
    Types::Register<RectTransform>("RectTransform");
    Types::Register<Canvas>("Canvas");
    Types::Register<CanvasGroup>("CanvasGroup");
    Types::Register<RectMask>("RectMask");
    Types::Register<SafeArea>("SafeArea");
    Types::Register<HorizontalLayout>("HorizontalLayout");
    Types::Register<VerticalLayout>("VerticalLayout");
    Types::Register<UiImage>("Image");
    Types::Register<RawImage>("RawImage");
    Types::Register<Text>("Text");
    Types::Register<Button>("Button");
    Physics::RegisterTypes();

    // The registrations above run on each call, but the hooks below add steps and sources, so a
    // second call must not repeat them.
    static bool installed = false;
    if (!installed) {
        installed = true;
        EventSystem::Install();
        World::AddStep(FrameStep::BeforeDraw, [] { Ui::Layout(); });
        UiDrawing::Install();
        // Presses on 3D objects are aimed through the main camera, which counts pixels from the top left.
        Physics::SetScreenRaySource([](Vec2 point) -> std::optional<std::pair<Vec3, Vec3>> {
            const CameraComponent* camera = CameraComponent::Main();
            if (camera == nullptr) {
                return std::nullopt;
            }
            const Vec2 screen(Screen::GetSize());
            // The incoming point counts from the bottom, so y is flipped: on a screen 1080 pixels
            // high, y = 100 is passed as 980.
            const Ray ray = camera->ScreenPointToRay({point.x, screen.y - point.y}, screen);
            return std::make_pair(ray.origin, ray.direction);
        });
    }
}

namespace UiTree {

// Takes `branch` by value: what is changed here reaches this object and its descendants, while the
// caller's copy stays as it was for the next sibling.
void Visit(GameObject& object, Branch branch, const std::function<void(GameObject&, const Branch&)>& visit)
{
    // Children are reached only through their parent, so an inactive object drops out with its
    // whole subtree.
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        // Ignoring the parents replaces their values instead of combining with them: under an
        // alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores them. The clip is kept
        // either way.
        if (group->GetIgnoreParentGroups()) {
            branch.alpha = group->GetAlpha();
            branch.blocksRaycasts = group->GetBlocksRaycasts();
        } else {
            branch.alpha *= group->GetAlpha();
            branch.blocksRaycasts = branch.blocksRaycasts && group->GetBlocksRaycasts();
        }
    }
    // Applied before the visit, so a mask clips the graphics of its own object as well as those of
    // its children.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            branch.clip = Clip(branch.clip, rect->GetScreenRect());
        }
    }
    visit(object, branch);
    for (const auto& child : object.GetChildren()) {
        Visit(*child, branch, visit);
    }
}

// Unlike the drawing pass, this filters by neither alpha nor clip: a visitor also gets graphics
// that cannot be seen and has to look at the branch itself.
void VisitGraphics(const std::function<void(Graphic&, const Branch&)>& visit)
{
    for (Canvas* canvas : Ui::GetCanvases()) {
        Branch branch;
        branch.canvas = canvas;
        branch.pixelScale = canvas->GetScaleFactor();
        Visit(canvas->GetGameObject(), branch, [&](GameObject& object, const Branch& at) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->IsActiveAndEnabled()) {
                    visit(*graphic, at);
                }
            }
        });
    }
}

} // namespace UiTree

namespace Ui {

std::vector<Canvas*> GetCanvases()
{
    std::vector<Canvas*> found;
    for (const Ref<Canvas>& entry : Canvases()) {
        // Only roots are kept: the tree walk goes down through the active children, so a canvas
        // inside another one is covered by the walk of its root.
        if (Canvas* canvas = entry.Get(); canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRoot()) {
            found.push_back(canvas);
        }
    }
    // The sort is stable, so canvases with equal keys stay in the order in which they were added.
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        const auto key = [](const Canvas* canvas) {
            const bool overlay = canvas->GetRenderMode() == CanvasRenderMode::ScreenOverlay;
            // False sorts before true, which puts camera canvases first. An overlay's depth is
            // replaced by 0, so overlays compare by sort order alone: a camera canvas of depth 5
            // and order 9 still comes before an overlay of order -1.
            return std::make_tuple(overlay, overlay ? 0 : canvas->GetCameraDepth(), canvas->GetSortOrder());
        };
        return key(a) < key(b);
    });
    return found;
}

void Layout()
{
    for (Canvas* canvas : GetCanvases()) {
        canvas->Layout(Screen::GetSize());
    }
}

namespace {

// Makes one list for each root canvas, even when no quad lands in it. It expects the layout to be
// up to date and can be run again, since it starts from empty lists.
std::vector<CanvasDrawList> PopulateCanvases()
{
    std::vector<CanvasDrawList> lists;
    for (Canvas* canvas : GetCanvases()) {
        CanvasDrawList list;
        list.canvas = canvas;
        list.mode = canvas->GetRenderMode();
        list.sortOrder = canvas->GetSortOrder();
        list.cameraDepth = canvas->GetCameraDepth();
        UiTree::Branch root;
        root.canvas = canvas;
        root.pixelScale = canvas->GetScaleFactor();
        UiTree::Visit(canvas->GetGameObject(), root, [&](GameObject& object, const UiTree::Branch& branch) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                // Skips what cannot show. An absent clip is not the same as an empty one: absent
                // means unclipped, empty means masked down to nothing.
                if (graphic->IsActiveAndEnabled() && branch.alpha > 0 && (!branch.clip || !branch.clip->IsEmpty())) {
                    DrawContext context{list.quads, branch.alpha, branch.clip, branch.pixelScale};
                    graphic->Populate(context);
                }
            }
        });
        lists.push_back(std::move(list));
    }
    return lists;
}

} // namespace

std::vector<CanvasDrawList> BuildDrawLists()
{
    Layout();
    // Vector pictures not yet made at the size they show at are made all together, and the lists built again.
    Sprite::Batch batch;
    std::vector<CanvasDrawList> lists = PopulateCanvases();
    // A frame that finds all its pictures ready costs a single pass. The second pass replaces the
    // first one's lists as a whole, so no quads are doubled.
    if (batch.HasNoted()) {
        batch.MakeNoted();
        lists = PopulateCanvases();
    }
    return lists;
}

// The handlers are interfaces that any component may implement, hence the casts. A disabled
// component does not count, but a selectable that is not interactable still does.
bool IsControl(const GameObject& object)
{
    for (const auto& component : object.GetAllComponents()) {
        if (component->IsActiveAndEnabled() && (dynamic_cast<const Selectable*>(component.get()) != nullptr ||
                                                dynamic_cast<const IPointerDown*>(component.get()) != nullptr ||
                                                dynamic_cast<const IPointerClick*>(component.get()) != nullptr)) {
            return true;
        }
    }
    return false;
}

namespace {

/// Whether a press at `point` reaches the control that holds `object`: a control drawn over it that takes the press
/// instead does not count.
bool IsPressableAt(Vec2 point, const GameObject& object)
{
    GameObject* target = EventSystem::FindPressTarget(point);
    // The target may be an ancestor, as with a label inside a button, where the press on the text
    // goes to the button.
    if (target == nullptr || (target != &object && !object.IsChildOf(*target))) {
        return false;
    }
    const Selectable* selectable = target->GetComponent<Selectable>();
    // A target without a Selectable, such as a bare click handler, has no state that could refuse
    // the press.
    return selectable == nullptr || selectable->IsInteractable();
}

} // namespace

// One object can give two items, one for its own text and one as a control. A button with a text
// child is thus listed as a control that carries the label, and the child may be listed again
// under its own path.
std::vector<UiItem> ListItems()
{
    Layout();
    const Rect screen{0, 0, static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
    std::vector<UiItem> items;
    for (Canvas* canvas : GetCanvases()) {
        UiTree::Branch root;
        root.canvas = canvas;
        root.pixelScale = canvas->GetScaleFactor();
        UiTree::Visit(canvas->GetGameObject(), root, [&](GameObject& object, const UiTree::Branch& branch) {
            Text* text = object.GetComponent<Text>();
            // The two alphas multiply: a branch at 0.1 with a text at 0.05 gives 0.005 and is left
            // out as unreadable.
            if (text != nullptr && text->IsActiveAndEnabled() && branch.alpha * text->GetAlpha() > 0.01f) {
                text->Prepare(branch.pixelScale);
                // Cut down to the part inside both mask and screen, so the press below is tested
                // at the middle of what can be seen, not of the whole text.
                const Rect rect = Clip(branch.clip, text->GetDrawnScreenRect())->Intersection(screen);
                const std::string plain = text->GetPlainText();
                if (!rect.IsEmpty() && !plain.empty()) {
                    items.push_back({object.GetPath(), plain, rect, IsPressableAt(rect.Center(), object)});
                }
            }
            const RectTransform* own = object.GetComponent<RectTransform>();
            if (own != nullptr && IsControl(object)) {
                const Rect rect = Clip(branch.clip, own->GetScreenRect())->Intersection(screen);
                // Stricter than for text: the press has to land on this very object, so a control
                // whose middle is covered by another control is not listed.
                if (!rect.IsEmpty() && EventSystem::FindPressTarget(rect.Center()) == &object) {
                    const Text* label = object.GetComponentInChildren<Text>();
                    const Selectable* selectable = object.GetComponent<Selectable>();
                    // A control that is not interactable is still listed, with `pressable` false,
                    // and one without a label gets an empty text.
                    items.push_back({object.GetPath(), label != nullptr ? label->GetPlainText() : "", rect,
                                     selectable == nullptr || selectable->IsInteractable()});
                }
            }
        });
    }
    return items;
}

namespace Internal {

void AddCanvas(Canvas& canvas)
{
    // Duplicates are not looked for: a canvas added twice would be laid out and drawn twice.
    Canvases().emplace_back(&canvas);
}

void RemoveCanvas(Canvas& canvas)
{
    // Also sweeps out entries whose canvas is already gone, so they do not pile up.
    std::erase_if(Canvases(), [&](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

} // namespace Internal
} // namespace Ui
} // namespace Engine
