/*
 * Tints controls by their state, and gives buttons their click and their springy squash. The
 * pointer events only set the pressed flag or invoke the binding; OnUpdate reads the flag each
 * frame to choose the tint and the spring's target. Button's OnUpdate and OnDisable call those of
 * Selectable first, as the tint and the flag are handled there.
 */
#include "engine/ui/button.h"

#include "engine/scene/field_readers.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The squash is a spring: stiff enough to land within a tenth of a second, loose enough to overshoot once on release.
constexpr float SQUASH_STIFFNESS = 1100;
// Below the critical value of 2 * sqrt(1100), about 66, which is what lets the spring overshoot.
constexpr float SQUASH_DAMPING = 30;
// The longest step of the spring; a long frame is cut into several, so the motion stays stable at
// low frame rates.
constexpr float SQUASH_STEP = 1.0f / 240;

} // namespace

bool Selectable::IsInteractable() const
{
    if (!m_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // Starts at the control's own object and goes up. A group that ignores its parents still has
    // its own say before the walk ends.
    for (const GameObject* at = &GetGameObject(); at != nullptr; at = at->GetParent()) {
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>()) {
            if (!group->IsInteractable()) {
                return false;
            }
            if (group->GetIgnoreParentGroups()) {
                break;
            }
        }
    }
    return true;
}

void Selectable::OnCreate()
{
    if (!m_targetGraphic) {
        m_targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnDisable()
{
    m_pressed = false;
    if (Graphic* graphic = m_targetGraphic.Get()) {
        graphic->SetStateTint(m_normalColor);
    }
}

void Selectable::OnUpdate()
{
    if (Graphic* graphic = m_targetGraphic.Get()) {
        // Disabled wins over pressed, so a control switched off while held shows as disabled.
        graphic->SetStateTint(!IsInteractable() ? m_disabledColor : m_pressed ? m_pressedColor : m_normalColor);
    }
}

void Button::Describe(Schema<Button>& schema)
{
    DescribeSelectable(schema);
    schema.Field("m_onClick", &Button::m_onClick)
        .Field("m_squash", &Button::m_squash)
        .Field("m_squashEnabled", &Button::m_squashEnabled)
        .Handler("Press", &Button::Press);
}

void Button::OnStart()
{
    if (!m_targetGraphic) {
        m_targetGraphic = GetComponent<Graphic>();
    }
    m_restScale = GetTransform().GetLocalScale();
}

void Button::OnPointerDown(const PointerEvent& /*event*/)
{
    if (IsInteractable()) {
        // The scale is taken as the rest scale only when the spring is still. Taken in mid-squash,
        // it would make the button drift in size with repeated presses.
        if (m_squashAmount == 0 && m_squashSpeed == 0) {
            m_restScale = GetTransform().GetLocalScale();
        }
        SetPressed(true);
    }
}

void Button::OnPointerUp(const PointerEvent& /*event*/)
{
    // Not tied to being interactable, so a button switched off while held is still let go.
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEvent& /*event*/)
{
    if (IsInteractable()) {
        m_onClick.Invoke();
    }
}

void Button::Press()
{
    if (IsInteractable()) {
        m_onClick.Invoke();
    }
}

void Button::OnUpdate()
{
    Selectable::OnUpdate();
    if (!m_squashEnabled) {
        return;
    }
    const float target = IsPressed() && IsInteractable() ? 1.0f : 0.0f;
    if (target == 0 && m_squashAmount == 0 && m_squashSpeed == 0) {
        return; // at rest: the scale is left to whatever else animates it
    }
    // Real time, so that buttons still answer while the game's time is stopped under a pop-up.
    for (float left = Time::GetUnscaledDeltaTime(); left > 0; left -= SQUASH_STEP) {
        const float step = std::min(left, SQUASH_STEP);
        m_squashSpeed += (SQUASH_STIFFNESS * (target - m_squashAmount) - SQUASH_DAMPING * m_squashSpeed) * step;
        m_squashAmount += m_squashSpeed * step;
    }
    // Snaps to exact rest, so that the scale is written once more as m_restScale and later frames
    // return early above.
    if (target == 0 && std::abs(m_squashAmount) < 1e-3f && std::abs(m_squashSpeed) < 1e-2f) {
        m_squashAmount = 0;
        m_squashSpeed = 0;
    }
    // Half squashed at 1.06 by 0.9, the factor is 1.03 by 0.95. In the overshoot the amount is
    // negative, and the button is briefly narrower and taller than at rest.
    const Vec2 factor = Vec2(1) + (m_squash - Vec2(1)) * m_squashAmount;
    GetTransform().SetLocalScale({m_restScale.x * factor.x, m_restScale.y * factor.y, m_restScale.z});
}

void Button::OnDisable()
{
    Selectable::OnDisable();
    // Updates may stop in mid-squash, so the rest scale is put back here; a button at rest keeps
    // whatever scale others gave it.
    if (m_squashAmount != 0 || m_squashSpeed != 0) {
        m_squashAmount = 0;
        m_squashSpeed = 0;
        GetTransform().SetLocalScale(m_restScale);
    }
}

} // namespace Engine
