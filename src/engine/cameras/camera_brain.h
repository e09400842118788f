#pragma once

#include "engine/animation/curve.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace Engine {

/// Something that takes the lens of the view: the renderer's camera on the brain's object.
class LensTarget {
public:
    virtual ~LensTarget() = default;
    virtual void SetFieldOfView(float degrees) = 0;
};

/// Puts its own object where the best live virtual camera is, and hands the lens to the LensTarget components there.
/// When the best camera changes it blends from the view as it stood to the new camera over a set time along an ease,
/// ending exactly on the new camera's pose. Runs before drawing, once everything else has moved.
class CameraBrain final : public Component {
public:
    static void Describe(Schema<CameraBrain>& schema);

    /// Seconds; 0 cuts.
    float GetBlendDuration() const { return m_blendDuration; }
    void SetBlendDuration(float seconds) { m_blendDuration = seconds; }
    /// Goes from 0 to 1 over 0 .. 1.
    void SetBlendCurve(Curve curve) { m_blendCurve = std::move(curve); }

    VirtualCamera* GetActiveCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }
    /// How far the blend has come, 0 .. 1 (before the ease).
    float GetBlendProgress() const;
    /// The view as last written.
    const CameraPose& GetPose() const { return m_pose; }

    /// Moves every live brain to its camera; the step before drawing.
    static void StepAll();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Step(float seconds);
    void Write();

    float m_blendDuration = 1;
    Curve m_blendCurve = Curve::FromEase(Ease::EaseInOut);
    bool m_unscaledTime = false;

    Ref<VirtualCamera> m_active;
    CameraPose m_pose;
    CameraPose m_from;
    bool m_hasPose = false;
    bool m_blending = false;
    float m_elapsed = 0;
};

} // namespace Engine
