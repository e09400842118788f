#include "engine/input/input.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Engine::Input {
namespace {

struct Fed {
    PointerAction action;
    Vec2 position;
    int pointerId;
};

struct State {
    std::deque<Fed> queue;
    int backsQueued = 0;
    std::vector<Touch> touches;
    Vec2 mousePosition{0};
    std::vector<Vec2> mousePath;
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    bool backDown = false;
    bool installed = false;
    Event<> backPressed;
};

State& Current()
{
    static State& state = *new State; // never destroyed: objects that outlive main still reach it
    return state;
}

// Fingers and presses fed to one world; the frame step stays installed.
const WorldReset s_reset([] {
    State& state = Current();
    state.queue.clear();
    state.backsQueued = 0;
    state.touches.clear();
    state.mousePosition = Vec2(0);
    state.mousePath.clear();
    state.mouseHeld = state.mouseDown = state.mouseUp = state.backDown = false;
    state.backPressed.Clear();
});

Touch* FindTouch(int pointerId)
{
    auto& touches = Current().touches;
    const auto found =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == pointerId; });
    return found != touches.end() ? &*found : nullptr;
}

/// Starts the frame from the last one: ended touches go, the rest stand still until told otherwise.
void AgeTouches()
{
    State& state = Current();
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2(0);
    }
    state.mouseDown = false;
    state.mouseUp = false;
    state.mousePath.clear();
    state.backDown = false;
}

/// Applies one fed action; false when it must wait for the next frame (a pointer that began or ended in this one).
bool Apply(const Fed& fed)
{
    State& state = Current();
    Touch* touch = FindTouch(fed.pointerId);
    // A pointer that began or ended in this frame takes nothing more in it. Moves wait too, so that the frame of a
    // press sees where it was pressed (a stroke starts there), not where a quick hand had got to before the frame
    // began.
    if (touch != nullptr && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended)) {
        return false;
    }
    switch (fed.action) {
    case PointerAction::Down:
        if (touch == nullptr) {
            state.touches.push_back({fed.pointerId, fed.position, Vec2(0), TouchPhase::Began});
        }
        break;
    case PointerAction::Move:
        if (touch != nullptr) {
            touch->deltaPosition += fed.position - touch->position;
            touch->position = fed.position;
            if (touch->phase == TouchPhase::Stationary) {
                touch->phase = TouchPhase::Moved;
            }
        }
        break;
    case PointerAction::Up:
        if (touch != nullptr) {
            touch->deltaPosition += fed.position - touch->position;
            touch->position = fed.position;
            touch->phase = TouchPhase::Ended;
        }
        break;
    }
    if (fed.pointerId == 0) {
        state.mousePosition = fed.position;
        state.mousePath.push_back(fed.position);
        if (fed.action == PointerAction::Down && !state.mouseHeld) {
            state.mouseHeld = true;
            state.mouseDown = true;
        } else if (fed.action == PointerAction::Up && state.mouseHeld) {
            state.mouseHeld = false;
            state.mouseUp = true;
        }
    }
    return true;
}

} // namespace

void Install()
{
    State& state = Current();
    if (!state.installed) {
        state.installed = true;
        World::AddStep(FrameStep::Input, [] { BeginFrame(); });
    }
}

void FeedPointer(PointerAction action, Vec2 position, int pointerId)
{
    Current().queue.push_back({action, position, pointerId});
}

void FeedBack()
{
    ++Current().backsQueued;
}

void BeginFrame()
{
    State& state = Current();
    AgeTouches();
    while (!state.queue.empty() && Apply(state.queue.front())) {
        state.queue.pop_front();
    }
    if (state.backsQueued > 0) {
        --state.backsQueued;
        state.backDown = true;
        state.backPressed.Raise();
    }
}

int GetTouchCount()
{
    return static_cast<int>(Current().touches.size());
}

const Touch& GetTouch(int index)
{
    return Current().touches.at(static_cast<std::size_t>(index));
}

const std::vector<Vec2>& GetMousePath()
{
    return Current().mousePath;
}

bool GetMouseButton(int button)
{
    return button == 0 && Current().mouseHeld;
}

bool GetMouseButtonDown(int button)
{
    return button == 0 && Current().mouseDown;
}

bool GetMouseButtonUp(int button)
{
    return button == 0 && Current().mouseUp;
}

Vec2 GetMousePosition()
{
    return Current().mousePosition;
}

bool GetBackDown()
{
    return Current().backDown;
}

Event<>& BackPressed()
{
    return Current().backPressed;
}

} // namespace Engine::Input
