#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"

#include <optional>

namespace Engine {

/// Where a ray meets a collider, in world space.
struct RayHit {
    class Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

/// A shape that ray casts can hit, placed in its object's transform (moved, turned and scaled with it). Only colliders
/// that are enabled on active objects take part.
class Collider : public Component {
public:
    Vec3 GetCenter() const { return m_center; }
    void SetCenter(Vec3 center) { m_center = center; }

    /// The nearest hit along the ray within `maxDistance`; `direction` need not be of unit length.
    virtual std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Vec3 m_center{0};
};

/// A box of `m_size` around the centre, in the object's local space.
class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema)
    {
        schema.Field("m_center", &BoxCollider::m_center).Field("m_size", &BoxCollider::m_size);
    }

    Vec3 GetSize() const { return m_size; }
    void SetSize(Vec3 size) { m_size = size; }
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;

private:
    Vec3 m_size{1};
};

/// A ball of `m_radius` around the centre; the radius grows with the largest of the object's scales.
class SphereCollider final : public Collider {
public:
    static void Describe(Schema<SphereCollider>& schema)
    {
        schema.Field("m_center", &SphereCollider::m_center).Field("m_radius", &SphereCollider::m_radius);
    }

    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;

private:
    float m_radius = 0.5f;
};

} // namespace Engine
