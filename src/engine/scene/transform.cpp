/*
 * Turns an object's local position, rotation and scale into world values and back. The setters
 * store a local value and mark the change, which raises the version and makes the cached matrix
 * stale here and below; the next reader rebuilds it through the parents. World setters first
 * convert into the parent's space.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace Engine {

Vec3 Transform::GetLocalEuler() const
{
    return ToEuler(m_localRotation);
}

void Transform::SetLocalPosition(Vec3 position)
{
    m_localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation)
{
    // A quaternion off unit length would distort the matrix and the children's rotations.
    m_localRotation = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalEuler(Vec3 degrees)
{
    SetLocalRotation(FromEuler(degrees));
}

void Transform::SetLocalScale(Vec3 scale)
{
    m_localScale = scale;
    MarkChanged();
}

const Mat4& Transform::GetLocalToWorld() const
{
    if (m_dirty) {
        const Mat4 local = Compose(m_localPosition, m_localRotation, m_localScale);
        const GameObject* parent = m_owner.GetParent();
        // Asking the parent first cleans the whole chain above, which is what lets Invalidate stop
        // at a dirty transform.
        m_localToWorld = parent != nullptr ? parent->GetTransform().GetLocalToWorld() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

Mat4 Transform::GetWorldToLocal() const
{
    return glm::inverse(GetLocalToWorld());
}

Vec3 Transform::GetPosition() const
{
    return Vec3(GetLocalToWorld()[3]);
}

Quat Transform::GetRotation() const
{
    const GameObject* parent = m_owner.GetParent();
    return parent != nullptr ? parent->GetTransform().GetRotation() * m_localRotation : m_localRotation;
}

Vec3 Transform::GetLossyScale() const
{
    const GameObject* parent = m_owner.GetParent();
    return parent != nullptr ? parent->GetTransform().GetLossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(Vec3 position)
{
    const GameObject* parent = m_owner.GetParent();
    SetLocalPosition(parent != nullptr ? parent->GetTransform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation)
{
    const GameObject* parent = m_owner.GetParent();
    // Undoes the parent's turn first: under a parent at 90 degrees about an axis, 120 about the
    // same axis is stored as 30.
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->GetTransform().GetRotation()) * rotation : rotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    return Vec3(GetLocalToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    return Vec3(GetWorldToLocal() * Vec4(world, 1));
}

Vec3 Transform::TransformDirection(Vec3 local) const
{
    // Rotation alone, so scale and position do not affect the result.
    return GetRotation() * local;
}

unsigned Transform::GetVersion() const
{
    const GameObject* parent = m_owner.GetParent();
    // A sum up the chain: an own count of 2 under a parent at 3 gives 5, and a change to either
    // raises it without visiting children.
    return m_version + (parent != nullptr ? parent->GetTransform().GetVersion() : 0);
}

void Transform::MarkChanged()
{
    ++m_version;
    Invalidate();
}

void Transform::Invalidate()
{
    // A clean matrix needs a clean parent, so below a dirty transform everything is dirty already.
    if (m_dirty) {
        return;
    }
    m_dirty = true;
    for (const auto& child : m_owner.GetChildren()) {
        child->GetTransform().Invalidate();
    }
}

} // namespace Engine
