/*
 * Turns a press and drag into offsets for one registered object, either as a plain drag or as a
 * floating joystick with an optional picture. A press stores the base point and starts control,
 * each update while pressed measures the pointer against that base, and a release stops control.
 * Nothing is reported until the drag has once left the dead zone. Both controls share the same
 * arithmetic, in fractions of the screen width.
 */
#include "gameplay/joystick/virtual_joystick.h"

#include "core/utils/math_helper.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <glm/geometric.hpp>

namespace ZRGameplay {
namespace {

Engine::Vec3 Pointer()
{
    const Engine::Vec2 position = Engine::Input::GetMousePosition();
    return {position.x, position.y, 0};
}

float ScreenWidth()
{
    return static_cast<float>(Engine::Screen::GetWidth());
}

} // namespace

Engine::Vec3 DragOffset::Of(Engine::Vec3 pointer, Engine::Vec3 base, float screenWidth)
{
    // Both axes are divided by the width, so equal distances in pixels give equal offsets: on a
    // screen 1000 wide, 100 pixels either way is 0.1. A width of 0 gives no offset instead of a
    // division by zero.
    return screenWidth > 0 ? (pointer - base) / screenWidth : Engine::Vec3(0);
}

Engine::Vec3 DragOffset::Follow(Engine::Vec3 pointer, Engine::Vec3& base, float screenWidth, float followDistance)
{
    const Engine::Vec3 offset = Of(pointer, base, screenWidth);
    const float length = glm::length(offset);
    // The second test matters for a negative follow distance, where a zero offset would otherwise
    // be divided by its own length.
    if (length <= followDistance || length <= 0) {
        return offset;
    }
    const Engine::Vec3 direction = offset / length;
    // With width 1000, distance 0.3, base x 0 and pointer x 500, the offset is 0.5, the base moves
    // to 200 and the pull is 0.3. Turning back then weakens the pull at once, with no slack to
    // cross first.
    base = pointer - direction * followDistance * screenWidth;
    return direction * followDistance;
}

void OffsetControl::Init()
{
    Listen(TouchArea::Input, &OffsetControl::HandlePress); // until destroyed
}

void OffsetControl::HandlePress(TouchArea::PressType press)
{
    if (m_controllable == nullptr) {
        return;
    }
    if (press == TouchArea::PressType::DOWN) {
        m_mouseDown = true;
        m_controllable->ControlStart();
        m_initialMousePress = Pointer();
    } else {
        m_mouseDown = false;
        m_moving = false;
        m_controllable->ControlStop();
    }
}

void OffsetControl::OnUpdate()
{
    if (m_mouseDown && m_controllable != nullptr) {
        Track(Pointer(), ScreenWidth());
    }
}

void OffsetControl::Track(Engine::Vec3 pointer, float screenWidth)
{
    if (m_controllable == nullptr) {
        return;
    }
    const Engine::Vec3 offset = DragOffset::Of(pointer, m_initialMousePress, screenWidth);
    // Stays set until release, so a drag that returns inside the dead zone is still reported. The
    // zone is not subtracted: an offset of 0.06 with the default zone is passed on as 0.06 times
    // the factor.
    if (glm::length(offset) > m_deadZone) {
        m_moving = true;
    }
    if (m_moving) {
        m_controllable->ControlChanged({offset.x * m_factor, offset.y * m_factor});
    }
}

void VirtualJoystick::Init()
{
    Listen(TouchArea::Input, &VirtualJoystick::HandlePress); // until destroyed
}

void VirtualJoystick::RegisterUIVisuals(Engine::GameObject* visuals)
{
    m_uiVisuals = Engine::Ref<Engine::GameObject>(visuals);
    if (visuals != nullptr) {
        // Hidden until a press shows it.
        visuals->SetActive(false);
    }
}

void VirtualJoystick::SetCanvas(Engine::Canvas* canvas)
{
    m_canvas = Engine::Ref<Engine::Canvas>(canvas);
}

void VirtualJoystick::HandlePress(TouchArea::PressType press)
{
    if (m_controllable == nullptr) {
        return;
    }
    Engine::GameObject* visuals = m_uiVisuals.Get();
    if (press == TouchArea::PressType::DOWN) {
        m_mouseDown = true;
        m_controllable->ControlStart();
        m_initialMousePress = Pointer();
        if (visuals != nullptr) {
            visuals->SetActive(true);
            // Placed at once because Track does not move the picture until the dead zone is left.
            PlaceVisuals();
        }
    } else {
        m_mouseDown = false;
        m_moving = false;
        m_controllable->ControlStop();
        if (visuals != nullptr) {
            visuals->SetActive(false);
        }
    }
}

void VirtualJoystick::OnUpdate()
{
    if (m_mouseDown && m_controllable != nullptr) {
        Track(Pointer(), ScreenWidth());
    }
}

void VirtualJoystick::Track(Engine::Vec3 pointer, float screenWidth)
{
    if (m_controllable == nullptr) {
        return;
    }
    if (glm::length(DragOffset::Of(pointer, m_initialMousePress, screenWidth)) > m_deadZone) {
        m_moving = true;
    }
    // Inside the dead zone neither the base nor the picture moves.
    if (!m_moving) {
        return;
    }
    // This may move m_initialMousePress, so the picture has to be placed after it.
    const Engine::Vec3 pull = DragOffset::Follow(pointer, m_initialMousePress, screenWidth, m_followDistance);
    PlaceVisuals();
    m_controllable->ControlChanged({pull.x * m_factor, pull.y * m_factor});
}

void VirtualJoystick::PlaceVisuals()
{
    Engine::GameObject* visuals = m_uiVisuals.Get();
    Engine::Canvas* canvas = m_canvas.Get();
    // The picture is optional: without it or its canvas the joystick still reports its pull.
    if (visuals == nullptr || canvas == nullptr) {
        return;
    }
    const Engine::Vec2 screen(static_cast<float>(Engine::Screen::GetWidth()),
                              static_cast<float>(Engine::Screen::GetHeight()));
    // Uses the base and not the pointer, so the picture marks the centre of the joystick.
    const Engine::Vec3 local = ZRCore::Utils::CanvasPositioningExtensions::ScreenToCanvasPosition(
        canvas->GetSize(), m_initialMousePress, screen);
    // A UI element is placed relative to its anchors, other objects by their local position.
    if (auto* rect = visuals->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({local.x, local.y});
    } else {
        visuals->GetTransform().SetLocalPosition(local);
    }
}

} // namespace ZRGameplay

namespace ZRGameplay {

void OffsetControl::Describe(Engine::Schema<OffsetControl>& schema)
{
    // The driven object is not among the fields, so it has to be registered from code.
    schema.Field("m_deadZone", &OffsetControl::m_deadZone).Field("m_factor", &OffsetControl::m_factor);
}

void VirtualJoystick::Describe(Engine::Schema<VirtualJoystick>& schema)
{
    // The canvas and picture can be given as data here or through their setters.
    schema.Field("m_followDistance", &VirtualJoystick::m_followDistance)
        .Field("m_deadZone", &VirtualJoystick::m_deadZone)
        .Field("m_factor", &VirtualJoystick::m_factor)
        .Field("m_canvas", &VirtualJoystick::m_canvas)
        .Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals);
}

} // namespace ZRGameplay
