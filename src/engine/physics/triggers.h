#pragma once

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/object.h"

#include <optional>

namespace Engine {

class Collider;

/// A flat shape in the x-y plane, for 2D play; it turns with its object about z and scales with it.
class Collider2D : public Component {
public:
    Vec2 GetOffset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }
    static const std::vector<Collider2D*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 m_offset{0};
};

/// A rectangle of `m_size` around the offset.
class BoxCollider2D final : public Collider2D {
public:
    static void Describe(Schema<BoxCollider2D>& schema)
    {
        schema.Field("m_offset", &BoxCollider2D::m_offset).Field("m_size", &BoxCollider2D::m_size);
    }
    Vec2 GetSize() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }

private:
    Vec2 m_size{1};
};

/// A disc of `m_radius` around the offset.
class CircleCollider2D final : public Collider2D {
public:
    static void Describe(Schema<CircleCollider2D>& schema)
    {
        schema.Field("m_offset", &CircleCollider2D::m_offset).Field("m_radius", &CircleCollider2D::m_radius);
    }
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    float m_radius = 0.5f;
};

/// Turns the collider on its own object into a trigger: at every fixed step, each other collider of its kind that
/// starts or stops overlapping it is announced once. Shapes are compared by their world bounds (boxes as the boxes
/// that hold them, turned), which is what gameplay triggers need.
class Trigger final : public Component {
public:
    Event<Collider*>& Entered3D() { return m_entered3D; }
    Event<Collider*>& Exited3D() { return m_exited3D; }
    Event<Collider2D*>& Entered2D() { return m_entered2D; }
    Event<Collider2D*>& Exited2D() { return m_exited2D; }

    /// What a fixed step does for every trigger; tests may call it.
    static void StepAll();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Step();

    Event<Collider*> m_entered3D;
    Event<Collider*> m_exited3D;
    Event<Collider2D*> m_entered2D;
    Event<Collider2D*> m_exited2D;
    std::vector<Ref<Collider>> m_inside3D;
    std::vector<Ref<Collider2D>> m_inside2D;
};

namespace Physics {
/// "BoxCollider2D", "CircleCollider2D", "Trigger", "Rigidbody".
void RegisterBodyTypes();
} // namespace Physics

} // namespace Engine
