/*
 * Routes the frame's touches to handlers on interface objects. Dispatch lays the interface out
 * once and then handles each touch by its phase: a press records a Pointer under the finger's id,
 * moves update it, and the release removes it. The targets are chosen at the press and kept until
 * the release, wherever the finger goes. They are held as Ref and looked up again for each
 * delivery, and Deliver does nothing for a null object.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tree.h"

#include <map>
#include <vector>

namespace Engine {
namespace {

// What one finger took hold of. Press and drag targets are searched for separately, so a button
// can take the press while an object above it takes the drag. Once `dragging` is set it stays so
// until the release.
struct Pointer {
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Vec2 pressPosition{0};
    Vec2 lastPosition{0};
    bool dragging = false;
};

// Shared by the whole event system. A world reset clears the pointers and the selection, while the
// drag threshold and `installed` stay.
struct State {
    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
    float dragThreshold = 10;
    bool installed = false;
};

State& Current()
{
    static State& state = *new State; // never destroyed: objects that outlive main still reach it
    return state;
}

// The presses and the selection of one world; the frame step stays installed.
const WorldReset s_reset([] {
    State& state = Current();
    // A finger still down loses its entry here, so its later moves and its release are ignored.
    state.pointers.clear();
    state.selected = nullptr;
});

// Disabled handlers do not count, so FindUp passes over an object whose only handler is switched
// off and goes on to its parent.
template <class Handler>
bool Has(const GameObject& object)
{
    for (const auto& component : object.GetAllComponents()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

/// Calls every live, enabled component of the object that implements the handler. The list is taken first, as a
/// handler may add or remove components.
template <class Handler, class Call>
void Deliver(GameObject* object, Call call)
{
    if (object == nullptr) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->GetAllComponents()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            targets.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& target : targets) {
        // Checked just before each call rather than when the list was taken, so a handler can
        // still stop the ones after it by disabling them.
        if (Component* component = target.Get(); component != nullptr && component->IsActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}

/// From the object up to the first that has one of the handlers.
template <class... Handlers>
GameObject* FindUp(GameObject* from)
{
    for (GameObject* at = from; at != nullptr; at = at->GetParent()) {
        if ((Has<Handlers>(*at) || ...)) {
            return at;
        }
    }
    return nullptr;
}

PointerEvent MakeEvent(int id, const Pointer& pointer, Vec2 position)
{
    // The movement is measured from `lastPosition`, so that must be updated only after the events
    // of a move are built.
    return {id, position, pointer.pressPosition, position - pointer.lastPosition, pointer.press, pointer.dragging};
}

void PressColliders(Vec2 position)
{
    // Runs for each press, whether or not a graphic covers the point. Only the collider's own
    // object is asked, not its parents.
    if (const std::optional<RayHit> hit = Physics::RaycastFromScreen(position)) {
        Deliver<IColliderPress>(&hit->collider->GetGameObject(),
                                [](IColliderPress& handler) { handler.OnColliderPressed(); });
    }
}

void HandlePress(const Touch& touch)
{
    State& state = Current();
    PressColliders(touch.position);
    Graphic* top = EventSystem::RaycastGraphic(touch.position);
    GameObject* hit = top != nullptr ? &top->GetGameObject() : nullptr;
    Pointer pointer;
    // IPointerUp alone does not take a press: an object receives the release only if it was found
    // here through a down or click handler.
    pointer.press = FindUp<IPointerDown, IPointerClick>(hit);
    pointer.drag = FindUp<IDrag, IBeginDrag, IEndDrag>(hit);
    pointer.pressPosition = touch.position;
    pointer.lastPosition = touch.position;
    // Pressing a control selects it; pressing anything else leaves nothing selected.
    const Selectable* selectable = pointer.press ? pointer.press->GetComponent<Selectable>() : nullptr;
    state.selected = selectable != nullptr && selectable->IsInteractable() ? pointer.press.Get() : nullptr;
    // Stored before any handler runs, and replaces an entry left under the same finger id. The
    // delivery below works from the local copy.
    state.pointers[touch.fingerId] = pointer;
    const PointerEvent event = MakeEvent(touch.fingerId, pointer, touch.position);
    Deliver<IPointerDown>(pointer.press.Get(), [&](IPointerDown& handler) { handler.OnPointerDown(event); });
}

void HandleMove(const Touch& touch)
{
    State& state = Current();
    const auto found = state.pointers.find(touch.fingerId);
    if (found == state.pointers.end()) {
        return;
    }
    Pointer& pointer = found->second;
    // The distance is taken from the press point, so slow drags add up, and the threshold itself
    // counts: from (100, 100) to (106, 108) is 10 pixels and starts a drag at the default. The
    // same move then also delivers OnDrag.
    if (pointer.drag && !pointer.dragging &&
        glm::length(touch.position - pointer.pressPosition) >= state.dragThreshold) {
        pointer.dragging = true;
        const PointerEvent event = MakeEvent(touch.fingerId, pointer, touch.position);
        Deliver<IBeginDrag>(pointer.drag.Get(), [&](IBeginDrag& handler) { handler.OnBeginDrag(event); });
    }
    if (pointer.dragging) {
        const PointerEvent event = MakeEvent(touch.fingerId, pointer, touch.position);
        Deliver<IDrag>(pointer.drag.Get(), [&](IDrag& handler) { handler.OnDrag(event); });
    }
    pointer.lastPosition = touch.position;
}

void HandleRelease(const Touch& touch)
{
    State& state = Current();
    const auto found = state.pointers.find(touch.fingerId);
    if (found == state.pointers.end()) {
        return;
    }
    // The release may come at a new position, so it counts as a move first. A drag can thus still
    // begin here, and the movement in the release event is zero.
    HandleMove(touch);
    // Copied and erased before the handlers run, as erasing ends the life of the entry `found`
    // points to.
    const Pointer pointer = found->second;
    state.pointers.erase(found);
    const PointerEvent event = MakeEvent(touch.fingerId, pointer, touch.position);
    GameObject* pressed = pointer.press.Get();
    Deliver<IPointerUp>(pressed, [&](IPointerUp& handler) { handler.OnPointerUp(event); });
    // A click needs the release over what took the press (or something inside it).
    Graphic* top = EventSystem::RaycastGraphic(touch.position);
    GameObject* over = top != nullptr ? &top->GetGameObject() : nullptr;
    // This raycast comes after OnPointerUp, so what those handlers hid or moved counts. A drag
    // does not cancel the click; the event's dragging flag tells the two apart.
    if (pressed != nullptr && over != nullptr && (over == pressed || over->IsChildOf(*pressed))) {
        Deliver<IPointerClick>(pressed, [&](IPointerClick& handler) { handler.OnPointerClick(event); });
    }
    if (pointer.dragging) {
        Deliver<IEndDrag>(pointer.drag.Get(), [&](IEndDrag& handler) { handler.OnEndDrag(event); });
    }
}

} // namespace

void EventSystem::Install()
{
    State& state = Current();
    if (state.installed) {
        return;
    }
    state.installed = true;
    Input::Install();
    World::AddStep(FrameStep::Input, [] { Dispatch(); });
}

void EventSystem::Dispatch()
{
    bool anything = false;
    for (int i = 0; i < Input::GetTouchCount(); ++i) {
        // With no touches, or only resting ones, the frame needs no layout from here.
        anything = anything || Input::GetTouch(i).phase != TouchPhase::Stationary;
    }
    if (!anything) {
        return;
    }
    Ui::Layout(); // presses are tested against this frame's rectangles
    for (int i = 0; i < Input::GetTouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            HandlePress(touch);
            break;
        case TouchPhase::Moved:
            HandleMove(touch);
            break;
        case TouchPhase::Ended:
            HandleRelease(touch);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

GameObject* EventSystem::GetCurrentSelected()
{
    GameObject* selected = Current().selected.Get();
    // An inactive selection is hidden, not cleared: it shows up again once the object is active.
    return selected != nullptr && selected->IsActiveInHierarchy() ? selected : nullptr;
}

void EventSystem::SetSelected(GameObject* object)
{
    Current().selected = object;
}

float EventSystem::GetDragThreshold()
{
    return Current().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels)
{
    Current().dragThreshold = pixels;
}

Graphic* EventSystem::RaycastGraphic(Vec2 screenPoint)
{
    Graphic* top = nullptr;
    // The visit runs to its end and the last match wins, so this relies on graphics being visited
    // in drawing order.
    UiTree::VisitGraphics([&](Graphic& graphic, const UiTree::Branch& branch) {
        if (graphic.IsRaycastTarget() && branch.blocksRaycasts &&
            (!branch.clip || branch.clip->Contains(screenPoint)) &&
            graphic.GetRectTransform().ContainsScreenPoint(screenPoint)) {
            top = &graphic; // later ones are drawn over earlier ones
        }
    });
    return top;
}

GameObject* EventSystem::FindPressTarget(Vec2 screenPoint)
{
    // Makes the same choice as HandlePress but delivers nothing and does not run a layout first.
    Graphic* top = RaycastGraphic(screenPoint);
    return top != nullptr ? FindUp<IPointerDown, IPointerClick>(&top->GetGameObject()) : nullptr;
}

} // namespace Engine
