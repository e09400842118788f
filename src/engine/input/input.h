#pragma once

#include "engine/events/event.h"
#include "engine/math/vector.h"

#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger (or the mouse's left button) on the screen during this frame. Pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    /// Moved since the last frame.
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

/// The pointer state of the current frame: touches and the mouse, in pixels with y up. Whatever feeds it (the window's
/// event loop, the driver) queues what happened; the frame takes it in at its start, so a press shows in the frame of
/// its input. A down and an up of one pointer fed before the same frame show in two frames: the press, then the
/// release, so that nothing sees a press that never was held; moves fed after a press wait for the frame after it, so
/// that the press is seen where it happened.
namespace Input {

/// Puts the frame's intake on FrameStep::Input (once); the interface's dispatch goes after it.
void Install();

// Feeding, from the desktop program and the driver.
/// Pointer 0 is the mouse and the first finger; it also drives mouse button 0.
void FeedPointer(PointerAction action, Vec2 position, int pointerId = 0);
/// Escape on the desktop, the back button on a phone.
void FeedBack();
/// Applies what was fed; the Input step calls it, and tests that drive frames by hand may.
void BeginFrame();

// Reading, during the frame.
int GetTouchCount();
/// 0 <= index < GetTouchCount().
const Touch& GetTouch(int index);
/// Only the left button (0) exists here; the others read as up.
bool GetMouseButton(int button);
/// Went down in this frame.
bool GetMouseButtonDown(int button);
/// Went up in this frame.
bool GetMouseButtonUp(int button);
/// Where pointer 0 was last seen, pressed or not.
Vec2 GetMousePosition();
/// Every place pointer 0 was seen at in this frame, in order, ending at GetMousePosition(); empty when it was not
/// seen. A quick hand moves several times between two frames, and a stroke follows all of them.
const std::vector<Vec2>& GetMousePath();
/// Back was pressed in this frame.
bool GetBackDown();

/// Raised at the frame's intake when back was pressed, before the interface's events.
Event<>& BackPressed();

} // namespace Input
} // namespace Engine
