#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "gameplay/splines/pattern_movement.h"

#include <memory>

namespace Engine {
class LineRenderer;
class Material;
class Template;
} // namespace Engine

namespace ZRGameplay {

class Spline;

/// Draws a spline with a line renderer: accuracy + 1 points along it, refilled at every fixed step when asked.
class SplineDrawer final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SplineDrawer>& schema);
    void SetSpline(Spline* spline);
    void SetAccuracy(int accuracy) { m_accuracy = accuracy; }
    void SetUpdateInRealtime(bool on) { m_updateInRealtime = on; }
    void SetLineMaterial(std::shared_ptr<const Engine::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(Engine::Curve curve) { m_lineCurve = std::move(curve); }
    Engine::LineRenderer* LineRender() const { return m_lr.Get(); }
    void Fill();

private:
    void OnStart() override;
    void OnFixedUpdate() override;

    bool m_updateInRealtime = false;
    Engine::Ref<Spline> m_spline;
    std::shared_ptr<const Engine::Material> m_lineMat;
    Engine::Curve m_lineCurve;
    int m_accuracy = 100;
    Engine::Ref<Engine::LineRenderer> m_lr;
};

/// Places copies of an object along a spline, `density` of them, optionally facing along it.
class SplinePlacer final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SplinePlacer>& schema);
    void SetSpline(Spline* spline);
    /// What is copied along the spline.
    void SetObjectToSpawn(std::shared_ptr<const Engine::Template> model) { m_objectToSpawn = std::move(model); }
    void SetDensity(int density) { m_density = density; }
    void SetFaceDirection(bool on, PatternMovement::DirectionVector up = PatternMovement::DirectionVector::UP)
    {
        m_faceDirection = on;
        m_rotationDirection = up;
    }
    void Place();

private:
    void OnStart() override { Place(); }

    Engine::Ref<Spline> m_spline;
    int m_density = 3;
    std::shared_ptr<const Engine::Template> m_objectToSpawn;
    bool m_faceDirection = false;
    PatternMovement::DirectionVector m_rotationDirection = PatternMovement::DirectionVector::UP;
};

/// Draws the straight moves of the pattern steps on its object.
class PatternDrawer final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PatternDrawer>& schema);
    void SetLineMaterial(std::shared_ptr<const Engine::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(Engine::Curve curve) { m_lineCurve = std::move(curve); }

private:
    void OnStart() override;

    std::shared_ptr<const Engine::Material> m_lineMat;
    Engine::Curve m_lineCurve;
};

} // namespace ZRGameplay
