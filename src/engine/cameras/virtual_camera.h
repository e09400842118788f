#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace Engine {

/// Where a camera stands, where it looks, and how wide it sees.
struct CameraPose {
    Vec3 position{0};
    Quat rotation = NO_ROTATION;
    /// Vertical, in degrees.
    float fieldOfView = 60;
};

/// A place the view can be: its own object's pose, or a spot kept at an offset from an object it follows, turned
/// towards an object it looks at. While it is live (enabled on an active object), the camera brain shows the live
/// virtual camera of the highest priority, the one made live last among equals.
class VirtualCamera final : public Component {
public:
    static void Describe(Schema<VirtualCamera>& schema);

    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    void SetFollow(GameObject* target, Vec3 offset);
    void SetLookAt(GameObject* target) { m_lookAt = target; }

    CameraPose GetPose() const;
    /// Counts up each time a virtual camera goes live, so that ties go to the newest.
    unsigned GetLiveSince() const { return m_liveSince; }

    /// The live virtual camera the view belongs to; null when none is live.
    static VirtualCamera* FindBest();

private:
    void OnEnable() override;
    void OnDisable() override;

    int m_priority = 10;
    Ref<GameObject> m_follow;
    Vec3 m_followOffset{0};
    Ref<GameObject> m_lookAt;
    float m_fieldOfView = 60;
    unsigned m_liveSince = 0;
};

} // namespace Engine
