/*
 * Moves a body once per fixed step: the forces gathered since the last step change the velocity,
 * and the new velocity then moves the transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace Engine {

void Rigidbody::OnFixedUpdate()
{
    Integrate(Time::GetFixedDeltaTime());
}

void Rigidbody::MoveRotation(Quat rotation)
{
    GetTransform().SetRotation(rotation);
}

void Rigidbody::Integrate(float seconds)
{
    if (m_isKinematic) {
        // Forces added while kinematic are dropped, so they do not pile up and launch the body
        // once it is released.
        m_force = Vec3(0);
        return;
    }
    m_velocity += m_force / m_mass * seconds;
    m_force = Vec3(0);
    Transform& transform = GetTransform();
    transform.SetPosition(transform.GetPosition() + m_velocity * seconds);
}

} // namespace Engine
