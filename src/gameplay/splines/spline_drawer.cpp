/*
 * Shows splines and motion steps as lines, and sets copies of an object along a spline. The
 * drawers build their line objects at start through one shared helper; the spline drawer can
 * refill its line on fixed updates, while the pattern drawer reads its steps once. The placer
 * works only when Place is called. Spline positions come from GetPoint, so they follow the
 * spline's own choice of local or world coordinates.
 */
#include "gameplay/splines/spline_drawer.h"

#include "core/logging/debugger.h"
#include "engine/assets/assets.h"
#include "engine/graphics/device_asset.h"
#include "engine/lines/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "gameplay/splines/spline.h"

#include <glm/geometric.hpp>

namespace ZRGameplay {
namespace {

// Each line gets a child object of its own, so one parent can carry several. A null material or an
// empty width curve leaves the renderer's own setting in place.
Engine::LineRenderer* NewLine(Engine::GameObject& parent, const std::shared_ptr<const Engine::Material>& material,
                              const Engine::Curve& width)
{
    Engine::LineRenderer::Install();
    Engine::GameObject* child = Engine::GameObject::Create("LineRender", &parent);
    auto* line = child->AddComponent<Engine::LineRenderer>();
    if (material != nullptr) {
        line->SetMaterial(material);
    }
    if (!width.IsEmpty()) {
        line->SetWidthCurve(width);
    }
    return line;
}

} // namespace

void SplineDrawer::SetSpline(Spline* spline)
{
    m_spline = Engine::Ref<Spline>(spline);
}

void SplineDrawer::OnStart()
{
    // The spline has to be set before start. Without one no line is created, and later calls to
    // Fill return early.
    if (!m_spline) {
        ZRCore::Debugging::Debugger::Error("Spline is null");
        return;
    }
    m_lr = Engine::Ref<Engine::LineRenderer>(NewLine(GetGameObject(), m_lineMat, m_lineCurve));
    Fill();
}

void SplineDrawer::OnFixedUpdate()
{
    if (m_updateInRealtime) {
        Fill();
    }
}

void SplineDrawer::Fill()
{
    Spline* spline = m_spline.Get();
    Engine::LineRenderer* line = m_lr.Get();
    if (spline == nullptr || line == nullptr) {
        return;
    }
    // At least one section, since 0 would divide by zero below. Both ends are included: an
    // accuracy of 4 gives five points, at 0, 0.25, 0.5, 0.75 and 1.
    const int accuracy = std::max(m_accuracy, 1);
    std::vector<Engine::Vec3> points;
    for (int i = 0; i <= accuracy; ++i) {
        points.push_back(spline->GetPoint(static_cast<float>(i) / static_cast<float>(accuracy)));
    }
    line->SetPositions(std::move(points));
}

void SplinePlacer::SetSpline(Spline* spline)
{
    m_spline = Engine::Ref<Spline>(spline);
}

// Adds a new set of copies under this object at each call and leaves earlier ones in place. A
// density of 0 or less adds none.
void SplinePlacer::Place()
{
    Spline* spline = m_spline.Get();
    const Engine::Template* model = m_objectToSpawn.get();
    if (spline == nullptr) {
        ZRCore::Debugging::Debugger::Error("Spline is null");
        return;
    }
    if (model == nullptr) {
        ZRCore::Debugging::Debugger::Error("Object to spawn on spline is null");
        return;
    }
    for (int i = 0; i < m_density; ++i) {
        // Stops short of 1: a density of 4 uses 0, 0.25, 0.5 and 0.75, so on a closed spline no
        // copy lands on top of the first.
        const float t = static_cast<float>(i) / static_cast<float>(m_density);
        Engine::GameObject* copy = model->Instantiate(&GetGameObject());
        copy->GetTransform().SetPosition(spline->GetPoint(t));
        copy->GetTransform().SetRotation(Engine::NO_ROTATION);
        if (m_faceDirection) {
            const Engine::Vec3 velocity = spline->GetVelocity(t);
            // Normalizing a zero velocity would divide by zero; such a copy keeps the neutral
            // rotation set above.
            if (glm::length(velocity) > 0.00001F) {
                copy->GetTransform().SetLocalRotation(Engine::LookRotation(
                    glm::normalize(velocity), PatternMovement::DirectionOf(GetGameObject(), m_rotationDirection)));
            }
        }
    }
}

void PatternDrawer::OnStart()
{
    // Only position steps have two places to join. The line shows the initial and end values as
    // they are at start, and later changes to a step do not move it.
    for (PatternMovement* step : GetGameObject().GetComponents<PatternMovement>()) {
        if (step->GetSettings().type == PatternMovement::TYPE::POSITION) {
            Engine::LineRenderer* line = NewLine(GetGameObject(), m_lineMat, m_lineCurve);
            line->SetPositions({step->GetSettings().initial, step->GetSettings().end});
        }
    }
}

} // namespace ZRGameplay

namespace ZRGameplay {

void SplineDrawer::Describe(Engine::Schema<SplineDrawer>& schema)
{
    schema.Field("m_spline", &SplineDrawer::m_spline)
        .Field("m_accuracy", &SplineDrawer::m_accuracy)
        .Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime);
}

void SplinePlacer::Describe(Engine::Schema<SplinePlacer>& schema)
{
    schema.Field("m_spline", &SplinePlacer::m_spline)
        .Field("m_density", &SplinePlacer::m_density)
        .Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn)
        .Field("m_faceDirection", &SplinePlacer::m_faceDirection)
        .Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
}

void PatternDrawer::Describe(Engine::Schema<PatternDrawer>& schema)
{
    schema.Field("m_lineMat", &PatternDrawer::m_lineMat).Field("m_lineCurve", &PatternDrawer::m_lineCurve);
}

} // namespace ZRGameplay
