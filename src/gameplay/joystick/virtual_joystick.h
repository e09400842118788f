#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "gameplay/resources/touch_area.h"

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

namespace ZRGameplay {

/// The object an offset control drives.
class IOffsetControllable {
public:
    virtual ~IOffsetControllable() = default;
    virtual void ControlStart() = 0;
    virtual void ControlChanged(Engine::Vec2 offset) = 0;
    virtual void ControlStop() = 0;
};

/// The object a virtual joystick drives.
class IJoyControllable {
public:
    virtual ~IJoyControllable() = default;
    virtual void ControlStart() = 0;
    virtual void ControlChanged(Engine::Vec2 offset) = 0;
    virtual void ControlStop() = 0;
};

/// The drag arithmetic both controls share; offsets are in screen widths, so they do not depend on the resolution.
struct DragOffset {
    /// (pointer − base) / screen width.
    static Engine::Vec3 Of(Engine::Vec3 pointer, Engine::Vec3 base, float screenWidth);
    /// The joystick's pull: the offset, or its direction times the follow distance once it reaches past it, in
    /// which case the base is dragged to lie that distance behind the pointer.
    static Engine::Vec3 Follow(Engine::Vec3 pointer, Engine::Vec3& base, float screenWidth, float followDistance);
};

/// Reports how far the finger has moved from where it went down.
class OffsetControl final : public ZRCore::Utils::MonoSingleton<OffsetControl> {
public:
    static void Describe(Engine::Schema<OffsetControl>& schema);
    void RegisterControllable(IOffsetControllable* controllable) { m_controllable = controllable; }
    void DeregisterControllble() { m_controllable = nullptr; }
    void SetDeadZone(float widths) { m_deadZone = widths; }
    void SetFactor(float factor) { m_factor = factor; }

    void HandlePress(TouchArea::PressType press);
    /// What a frame does while pressed, with the pointer in pixels.
    void Track(Engine::Vec3 pointer, float screenWidth);

private:
    void Init() override;
    void OnUpdate() override;

    float m_deadZone = 0.05F;
    float m_factor = 1;
    IOffsetControllable* m_controllable = nullptr;
    bool m_mouseDown = false;
    Engine::Vec3 m_initialMousePress{0};
    bool m_moving = false;
};

/// A floating joystick: its base follows the finger once the drag passes a radius, and a picture may show it.
class VirtualJoystick final : public ZRCore::Utils::MonoSingleton<VirtualJoystick> {
public:
    static void Describe(Engine::Schema<VirtualJoystick>& schema);
    void RegisterControllable(IJoyControllable* controllable) { m_controllable = controllable; }
    void DeregisterControllble() { m_controllable = nullptr; }
    void RegisterUIVisuals(Engine::GameObject* visuals);
    void SetCanvas(Engine::Canvas* canvas);
    void SetFollowDistance(float widths) { m_followDistance = widths; }
    void SetDeadZone(float widths) { m_deadZone = widths; }
    void SetFactor(float factor) { m_factor = factor; }

    void HandlePress(TouchArea::PressType press);
    void Track(Engine::Vec3 pointer, float screenWidth);
    Engine::Vec3 GetBase() const { return m_initialMousePress; }

private:
    void Init() override;
    void OnUpdate() override;
    void PlaceVisuals();

    float m_followDistance = 0.3F;
    float m_deadZone = 0.05F;
    float m_factor = 1;
    Engine::Ref<Engine::Canvas> m_canvas;
    IJoyControllable* m_controllable = nullptr;
    Engine::Ref<Engine::GameObject> m_uiVisuals;
    bool m_mouseDown = false;
    Engine::Vec3 m_initialMousePress{0};
    bool m_moving = false;
};

} // namespace ZRGameplay
