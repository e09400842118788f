#pragma once

#include "engine/math/color.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

/// A control that a press can select. Its target graphic shows the state: normal, pressed or disabled tint.
class Selectable : public Component {
public:
    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// Interactable itself, and under no canvas group that says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

protected:
    template <class T>
    static void DescribeSelectable(Schema<T>& schema)
    {
        schema.Field("m_interactable", &Selectable::m_interactable)
            .Field("m_targetGraphic", &Selectable::m_targetGraphic)
            .Field("m_normalColor", &Selectable::m_normalColor)
            .Field("m_pressedColor", &Selectable::m_pressedColor)
            .Field("m_disabledColor", &Selectable::m_disabledColor);
    }

    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;
    void SetPressed(bool pressed) { m_pressed = pressed; }

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Color m_normalColor = WHITE;
    Color m_pressedColor{0.82f, 0.82f, 0.82f, 1};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool m_pressed = false;
};

/// A push button: a press and a release over it call `m_onClick`, once. While held it squashes (wider and lower) and
/// springs back when let go.
class Button final : public Selectable, public IPointerDown, public IPointerUp, public IPointerClick {
public:
    static void Describe(Schema<Button>& schema);

    Binding& GetOnClick() { return m_onClick; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    /// As a press and release would, for code and tests.
    void Press();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    Binding m_onClick;
    /// The scale the button takes when fully pressed, relative to its own.
    Vec2 m_squash{1.06f, 0.9f};
    bool m_squashEnabled = true;
    Vec3 m_restScale{1};
    float m_squashAmount = 0;
    float m_squashSpeed = 0;
};

} // namespace Engine
