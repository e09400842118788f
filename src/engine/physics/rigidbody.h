#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"

namespace Engine {

/// A body moved by its velocity at every fixed step; forces added before a step change the velocity in that step,
/// by force over mass times the step. No gravity and no collision response: gameplay code sets what moves it.
class Rigidbody final : public Component {
public:
    static void Describe(Schema<Rigidbody>& schema)
    {
        schema.Field("m_mass", &Rigidbody::m_mass).Field("m_isKinematic", &Rigidbody::m_isKinematic);
    }

    Vec3 GetVelocity() const { return m_velocity; }
    void SetVelocity(Vec3 velocity) { m_velocity = velocity; }
    /// A force, in newtons, for the next fixed step.
    void AddForce(Vec3 force) { m_force += force; }
    float GetMass() const { return m_mass; }
    void SetMass(float mass) { m_mass = mass > 0 ? mass : 1; }
    /// A kinematic body stays where its transform puts it.
    void SetKinematic(bool kinematic) { m_isKinematic = kinematic; }
    void MoveRotation(Quat rotation);
    /// One fixed step of `seconds`; the component's fixed update passes the fixed step.
    void Integrate(float seconds);

private:
    void OnFixedUpdate() override;

    Vec3 m_velocity{0};
    Vec3 m_force{0};
    float m_mass = 1;
    bool m_isKinematic = false;
};

} // namespace Engine
