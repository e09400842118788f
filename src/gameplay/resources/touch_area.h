#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_events.h"

namespace ZRGameplay {

/// Turns presses on its interface area into one static input event, for the listeners that read positions from the
/// input themselves. With `m_workInScreenTransition` it also delivers, once, a release that the interface missed.
class TouchArea final : public Engine::Component, public Engine::IPointerDown, public Engine::IPointerUp {
public:
    enum class PressType : int { DOWN = 0, UP = 1 };
    using InputEvent = Engine::Event<PressType>;

    static inline InputEvent Input;
    static void SendInputEvent(PressType press) { Input.Raise(press); }
    static bool IsPressed() { return s_pressed; }

    static void Describe(Engine::Schema<TouchArea>& schema)
    {
        schema.Field("m_workInScreenTransition", &TouchArea::m_workInScreenTransition);
    }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void SetWorkInScreenTransition(bool work) { m_workInScreenTransition = work; }

private:
    void OnUpdate() override;

    static inline bool s_pressed = false;
    // No finger outlives its world.
    static inline const Engine::WorldReset s_reset{[] { s_pressed = false; }};
    bool m_workInScreenTransition = false;
};

} // namespace ZRGameplay
