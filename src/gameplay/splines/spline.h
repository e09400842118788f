#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <vector>

namespace ZRGameplay {

/// A piecewise cubic Bézier curve with constrained handles: curve point, handle, handle, curve point … (3n + 1
/// points for n curves), local to its object, optionally evaluated by arc length and read in world coordinates.
class Spline final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Spline>& schema);
    enum class BezierControlPointMode : int { Free = 0, Aligned = 1, Mirrored = 2 };

    static Engine::Vec3 Bezier(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3, float u);
    static Engine::Vec3 BezierDerivative(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3, float u);
    static Engine::Vec3 Bezier(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, float u);
    static Engine::Vec3 BezierDerivative(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, float u);
    /// clamp(1 / accuracy, 0.001, 0.2); 0.2 for an accuracy of 0 or less.
    static float AccuracyToStepSize(float accuracy);

    /// Four points (1,0,0) to (4,0,0), two free modes.
    void Reset();
    void InitSpline();
    int CurveCount() const { return (static_cast<int>(m_points.size()) - 1) / 3; }
    int ControlPointCount() const { return static_cast<int>(m_points.size()); }

    Engine::Vec3 GetPoint(float t) const;
    /// The curve's first derivative at t, in the object's local frame.
    Engine::Vec3 GetVelocity(float t) const;
    Engine::Vec3 GetDirection(float t) const;
    float GetLengthApproximately(float start, float end, float accuracy) const;
    void CalculateDistribution();
    Engine::Vec3 FindClosestPoint(Engine::Vec3 position, float& t, float accuracy) const;

    Engine::Vec3 GetControlPoint(int index) const;
    void SetControlPoint(int index, Engine::Vec3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void AddPointAtIndex(int index);

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    void SetDistributedEvaluation(bool on) { m_distributedEvaluation = on; }
    void SetWorldSpace(bool on) { m_isInWorldSpace = on; }
    /// Replaces the points and modes at once, as a scene file does, and recomputes the distribution.
    void SetPoints(std::vector<Engine::Vec3> points, std::vector<BezierControlPointMode> modes);
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }

private:
    void OnCreate() override;
    float MapDistributed(float t) const;
    Engine::Vec3 LocalPoint(float parameter) const;
    Engine::Vec3 ToWorld(Engine::Vec3 local) const;
    Engine::Vec3 ToLocal(Engine::Vec3 world) const;
    void EnforceMode(int index);

    std::vector<Engine::Vec3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    std::vector<float> m_segmentDistribution;
};

} // namespace ZRGameplay
