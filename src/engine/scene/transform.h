#pragma once

#include "engine/math/vector.h"

namespace Engine {

class GameObject;

/// Where an object sits: local position, rotation and scale under its parent, with the world values worked out on
/// demand and kept until something above changes.
class Transform final {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& GetGameObject() const { return m_owner; }

    Vec3 GetLocalPosition() const { return m_localPosition; }
    Quat GetLocalRotation() const { return m_localRotation; }
    Vec3 GetLocalScale() const { return m_localScale; }
    Vec3 GetLocalEuler() const;
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees);
    void SetLocalScale(Vec3 scale);

    Vec3 GetPosition() const;
    Quat GetRotation() const;
    /// The scale along each local axis as seen in the world (exact while no parent is both turned and stretched).
    Vec3 GetLossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    const Mat4& GetLocalToWorld() const;
    Mat4 GetWorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    Vec3 Right() const { return GetRotation() * RIGHT; }
    Vec3 Up() const { return GetRotation() * UP; }
    Vec3 Forward() const { return GetRotation() * FORWARD; }

    /// Counts every change to this transform or above it; drawing and layout compare it to skip work.
    unsigned GetVersion() const;

private:
    friend class GameObject;
    void MarkChanged();
    void Invalidate();

    GameObject& m_owner;
    Vec3 m_localPosition{0};
    Quat m_localRotation = NO_ROTATION;
    Vec3 m_localScale{1};
    mutable Mat4 m_localToWorld{1};
    mutable bool m_dirty = true;
    unsigned m_version = 0;
};

} // namespace Engine
