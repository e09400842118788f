/*
 * Moves each enabled brain's object to the winning virtual camera, blending when the winner
 * changes. StepAll drives it: Step asks VirtualCamera::FindBest for the winner, works out m_pose,
 * and Write copies that to the transform and the lenses. m_pose carries over between steps and is
 * where the next blend starts, so cameras should have moved before StepAll runs.
 */
#include "engine/cameras/camera_brain.h"

#include "engine/animation/live_list.h"
#include "engine/math/scalar.h"
#include "engine/scene/field_readers.h"
#include "engine/time/time.h"

#include <algorithm>

namespace Engine {
namespace {

LiveList<CameraBrain>& Live()
{
    // Never destroyed: objects that outlive it at exit still leave it as they go.
    static auto* live = new LiveList<CameraBrain>();
    return *live;
}

} // namespace

void CameraBrain::Describe(Schema<CameraBrain>& schema)
{
    schema.Field("m_blendDuration", &CameraBrain::m_blendDuration)
        .Field("m_blendCurve", &CameraBrain::m_blendCurve)
        .Field("m_unscaledTime", &CameraBrain::m_unscaledTime);
}

void CameraBrain::StepAll()
{
    Live().ForEach([](CameraBrain& brain) {
        brain.Step(brain.m_unscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
    });
}

void CameraBrain::OnEnable()
{
    Live().Add(this);
}

void CameraBrain::OnDisable()
{
    Live().Remove(this);
}

float CameraBrain::GetBlendProgress() const
{
    // Reads 1 whenever no blend runs, even before the first camera; testing m_blending first also
    // keeps a zero duration from being divided by after a cut.
    return m_blending ? std::clamp(m_elapsed / m_blendDuration, 0.0f, 1.0f) : 1.0f;
}

void CameraBrain::Step(float seconds)
{
    VirtualCamera* best = VirtualCamera::FindBest();
    if (best != m_active.Get()) {
        // From the view as it stands, even halfway through another blend; the first camera is simply taken.
        m_blending = best != nullptr && m_hasPose && m_blendDuration > 0;
        m_from = m_pose;
        // A switch restarts the full duration, even when it returns to the camera just left.
        m_elapsed = 0;
        m_active = best;
    }
    const VirtualCamera* active = m_active.Get();
    if (active == nullptr) {
        return; // the view stays where it was
    }
    // Read afresh each step, so a blend heads for where a moving camera is now.
    const CameraPose target = active->GetPose();
    if (m_blending) {
        m_elapsed += seconds;
        // With a duration of 1 and steps of 0.25, the weights are taken at 0.25, 0.5 and 0.75; the
        // fourth step reaches 1, ends the blend and copies the target exactly.
        m_blending = m_elapsed < m_blendDuration;
    }
    if (m_blending) {
        const float weight = m_blendCurve.Evaluate(m_elapsed / m_blendDuration);
        m_pose.position = LerpUnclamped(m_from.position, target.position, weight);
        m_pose.rotation = Slerp(m_from.rotation, target.rotation, weight);
        m_pose.fieldOfView = LerpUnclamped(m_from.fieldOfView, target.fieldOfView, weight);
    } else {
        m_pose = target;
    }
    m_hasPose = true;
    Write();
}

void CameraBrain::Write()
{
    Transform& transform = GetTransform();
    if (transform.GetPosition() != m_pose.position) {
        transform.SetPosition(m_pose.position);
    }
    if (transform.GetRotation() != m_pose.rotation) {
        transform.SetRotation(m_pose.rotation);
    }
    for (LensTarget* lens : GetGameObject().GetComponents<LensTarget>()) {
        lens->SetFieldOfView(m_pose.fieldOfView);
    }
}

} // namespace Engine
