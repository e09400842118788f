/*
 * Keeps the list of enabled virtual cameras, works out the pose each one asks for, and picks the
 * one that wins the view. Enabling a camera stamps it with a rising number and lists it; FindBest
 * compares priorities first and those stamps second. Poses are computed on request from the
 * current transforms, so nothing here needs a step per frame.
 */
#include "engine/cameras/virtual_camera.h"

#include "engine/animation/live_list.h"
#include "engine/scene/field_readers.h"

namespace Engine {
namespace {

LiveList<VirtualCamera>& Live()
{
    // Never destroyed: objects that outlive it at exit still leave it as they go.
    static auto* live = new LiveList<VirtualCamera>();
    return *live;
}

unsigned s_wentLive = 0;

} // namespace

void VirtualCamera::Describe(Schema<VirtualCamera>& schema)
{
    schema.Field("m_priority", &VirtualCamera::m_priority)
        .Field("m_follow", &VirtualCamera::m_follow)
        .Field("m_followOffset", &VirtualCamera::m_followOffset)
        .Field("m_lookAt", &VirtualCamera::m_lookAt)
        .Field("m_fieldOfView", &VirtualCamera::m_fieldOfView);
}

void VirtualCamera::OnEnable()
{
    // Incremented before use, so the first camera gets 1; enabling a camera again makes it the
    // newest among its equals.
    m_liveSince = ++s_wentLive;
    Live().Add(this);
}

void VirtualCamera::OnDisable()
{
    Live().Remove(this);
}

void VirtualCamera::SetFollow(GameObject* target, Vec3 offset)
{
    m_follow = target;
    m_followOffset = offset;
}

CameraPose VirtualCamera::GetPose() const
{
    const Transform& transform = GetTransform();
    CameraPose pose{transform.GetPosition(), transform.GetRotation(), m_fieldOfView};
    if (const GameObject* follow = m_follow.Get()) {
        // The offset is added in world axes and does not turn with the followed object.
        pose.position = follow->GetTransform().GetPosition() + m_followOffset;
    }
    if (const GameObject* lookAt = m_lookAt.Get()) {
        const Vec3 towards = lookAt->GetTransform().GetPosition() - pose.position;
        // A squared length, so a target within about 0.000001 units gives no usable direction and
        // the camera keeps its own rotation.
        if (glm::dot(towards, towards) > 1e-12f) {
            pose.rotation = LookRotation(towards);
        }
    }
    return pose;
}

VirtualCamera* VirtualCamera::FindBest()
{
    VirtualCamera* best = nullptr;
    Live().ForEach([&best](VirtualCamera& camera) {
        // Stamps settle ties, so list order does not: with priorities 10, 10, 5 and stamps 1, 2,
        // 3, the second camera wins.
        if (best == nullptr || camera.m_priority > best->m_priority ||
            (camera.m_priority == best->m_priority && camera.m_liveSince > best->m_liveSince)) {
            best = &camera;
        }
    });
    return best;
}

} // namespace Engine
