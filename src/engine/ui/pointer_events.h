#pragma once

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace Engine {

class GameObject;

/// What the interface tells a component about a pointer: where it is and where it was pressed, in screen pixels from
/// the bottom left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    /// Moved since the last event of this pointer.
    Vec2 delta{0};
    /// The object that took the press.
    Ref<GameObject> pressed;
    bool dragging = false;
};

// A component that implements one of these hears of the presses that reach its object: the top-most graphic under the
// pointer that catches presses, or the nearest object above it with a handler.

class IPointerDown {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~IPointerDown() = default;
};

/// To the object that took the press, wherever the pointer is let go.
class IPointerUp {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~IPointerUp() = default;
};

/// Pressed and let go over the same object.
class IPointerClick {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~IPointerClick() = default;
};

class IBeginDrag {
public:
    virtual void OnBeginDrag(const PointerEvent& event) = 0;

protected:
    ~IBeginDrag() = default;
};

/// Each move after the pointer has gone further than the drag threshold from where it was pressed.
class IDrag {
public:
    virtual void OnDrag(const PointerEvent& event) = 0;

protected:
    ~IDrag() = default;
};

class IEndDrag {
public:
    virtual void OnEndDrag(const PointerEvent& event) = 0;

protected:
    ~IEndDrag() = default;
};

} // namespace Engine
