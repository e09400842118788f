#pragma once

#include "engine/math/vector.h"
#include "engine/scene/game_object.h"

namespace Engine {

class Graphic;

/// Turns this frame's pointers into interface events. A press first reaches the nearest collider under it (through
/// the main camera), then the top-most graphic that catches presses and is not under a group that lets them through;
/// from there it goes up to the nearest object with a handler. It also keeps the selected control: the interactable
/// control last pressed, or none after a press elsewhere.
class EventSystem final {
public:
    /// Runs the dispatch at FrameStep::Input, after input is taken in (once).
    static void Install();
    /// The dispatch of one frame; the Input step calls it.
    static void Dispatch();

    static GameObject* GetCurrentSelected();
    static void SetSelected(GameObject* object);

    /// Pixels a pointer must travel from its press before a drag begins.
    static float GetDragThreshold();
    static void SetDragThreshold(float pixels);

    /// The top-most graphic under the point (pixels from the bottom left) that catches presses, as of the last layout.
    static Graphic* RaycastGraphic(Vec2 screenPoint);
    /// The object a press at the point would reach: the top-most graphic's nearest holder of a handler.
    static GameObject* FindPressTarget(Vec2 screenPoint);
};

} // namespace Engine
