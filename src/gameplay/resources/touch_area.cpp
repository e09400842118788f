/*
 * Pointer callbacks and a per-frame check of the mouse button feed one pressed flag, shared by all
 * touch areas.
 */
#include "gameplay/resources/touch_area.h"

#include "engine/input/input.h"

namespace ZRGameplay {

void TouchArea::OnPointerDown(const Engine::PointerEvent& /*event*/)
{
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const Engine::PointerEvent& /*event*/)
{
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::OnUpdate()
{
    // A release already handled by OnPointerUp has cleared the flag, so UP is not sent twice.
    if (m_workInScreenTransition && s_pressed && Engine::Input::GetMouseButtonUp(0)) {
        s_pressed = false;
        SendInputEvent(PressType::UP);
        m_workInScreenTransition = false;
    }
}

} // namespace ZRGameplay
