/*
 * Answers ray casts and overlap tests against the enabled colliders. Colliders enter and leave one
 * shared list through OnEnable and OnDisable, and GetColliders filters that list for each cast.
 * Raycast asks each collider on a wanted layer for its own hit and keeps the nearest, while
 * RaycastFromScreen first turns a screen point into a ray through an installed source.
 * ComputePenetration does not use the list: it converts its two colliders to world-space shapes
 * and compares those.
 */
#include "engine/physics/physics.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

struct State {
    std::vector<Ref<Collider>> colliders;
    Physics::ScreenRaySource screenRays;
};

State& Current()
{
    static State& state = *new State; // never destroyed: objects that outlive main still reach it
    return state;
}

/// The hit with a distance measured along `direction` in world units, if it is within reach.
std::optional<RayHit> Accept(std::optional<RayHit> hit, float maxDistance)
{
    // A hit at exactly maxDistance still counts.
    return hit && hit->distance <= maxDistance ? hit : std::nullopt;
}

/// A collider in world space: a ball, or a box given by its centre, unit axes and half lengths along them.
struct WorldShape {
    bool ball = false;
    Vec3 center{0};
    float radius = 0;
    std::array<Vec3, 3> axes{};
    Vec3 half{0};
};

// Gives none for a collider that is neither a sphere nor a box, which ComputePenetration then
// treats as not overlapping.
std::optional<WorldShape> ShapeOf(const Collider& collider)
{
    const Transform& transform = collider.GetTransform();
    WorldShape shape;
    shape.center = transform.TransformPoint(collider.GetCenter());
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const Vec3 scale = glm::abs(transform.GetLossyScale());
        shape.ball = true;
        // A ball stays a ball under uneven scale: radius 0.5 with scale (1, -3, 2) gives 0.5 * 3 =
        // 1.5.
        shape.radius = std::abs(sphere->GetRadius()) * std::max({scale.x, scale.y, scale.z});
        return shape;
    }
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    if (box == nullptr) {
        return std::nullopt;
    }
    const Mat4& toWorld = transform.GetLocalToWorld();
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 column(toWorld[axis]);
        // The column's length is the object's scale along that axis: size 2 with a column of
        // length 3 gives a half length of 3. A column of length zero yields a zero axis and a zero
        // half length instead of a division by zero.
        const float length = glm::length(column);
        shape.axes[static_cast<std::size_t>(axis)] = length > 0 ? column / length : Vec3(0);
        shape.half[axis] = std::abs(box->GetSize()[axis]) * 0.5f * length;
    }
    return shape;
}

Vec3 ClosestPointInBox(const WorldShape& box, Vec3 point)
{
    Vec3 closest = box.center;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3& direction = box.axes[static_cast<std::size_t>(axis)];
        // Measures the point's offset along each axis and limits it to the box: with a half length
        // of 1, an offset of 4 becomes 1 and an offset of 0.3 stays, so a point inside a box with
        // perpendicular axes gives itself back.
        closest += direction * std::clamp(glm::dot(point - box.center, direction), -box.half[axis], box.half[axis]);
    }
    return closest;
}

/// The separating-axis test of two boxes: apart when their projections on one of the fifteen axes do not overlap.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b)
{
    const Vec3 between = b.center - a.center;
    // The axis need not be of unit length, because the distance between centres and the reach both
    // scale with it.
    const auto apartAlong = [&](Vec3 axis) {
        if (glm::dot(axis, axis) < 1e-12f) {
            return false; // parallel edges: the face axes decide
        }
        float reach = 0;
        for (int i = 0; i < 3; ++i) {
            reach += a.half[i] * std::abs(glm::dot(a.axes[static_cast<std::size_t>(i)], axis));
            reach += b.half[i] * std::abs(glm::dot(b.axes[static_cast<std::size_t>(i)], axis));
        }
        // Boxes that only touch count as apart: centres 2 apart with half lengths of 1 each give 2
        // >= 2.
        return std::abs(glm::dot(between, axis)) >= reach;
    };
    for (const Vec3& axis : a.axes) {
        if (apartAlong(axis)) {
            return false;
        }
    }
    for (const Vec3& axis : b.axes) {
        if (apartAlong(axis)) {
            return false;
        }
    }
    // The nine edge pairs catch boxes that pass each other edge to edge, where no face axis
    // separates them.
    for (const Vec3& first : a.axes) {
        for (const Vec3& second : b.axes) {
            if (apartAlong(glm::cross(first, second))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void Collider::OnEnable()
{
    Current().colliders.emplace_back(this);
}

void Collider::OnDisable()
{
    // Also drops entries whose collider is gone, so the list does not gather empty references.
    std::erase_if(Current().colliders, [this](const Ref<Collider>& entry) { return !entry || entry.Get() == this; });
}

std::optional<RayHit> BoxCollider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const
{
    // In the box's own space the box is upright, so the slab test applies; distances are taken back in world space.
    const Transform& transform = GetTransform();
    const Mat4 toLocal = transform.GetWorldToLocal();
    const Vec3 localOrigin = Vec3(toLocal * Vec4(origin, 1)) - m_center;
    // The direction is made unit length in world space and not again in local space, so t below
    // counts world units even in a scaled object. The 0 keeps the object's position out of a
    // direction.
    const Vec3 localDirection = Vec3(toLocal * Vec4(Normalized(direction), 0));
    const Vec3 half = glm::abs(m_size) * 0.5f;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them, and
        // otherwise they set no limit. Dividing by a component this small is avoided.
        if (std::abs(localDirection[axis]) < 1e-12f) {
            if (std::abs(localOrigin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // With a half size of 0.5, an origin at -3 and a direction of 1, the ray enters at 2.5 and
        // leaves at 3.5. A negative direction gives the two in reverse, hence the swap.
        float near = (-half[axis] - localOrigin[axis]) / localDirection[axis];
        float far = (half[axis] - localOrigin[axis]) / localDirection[axis];
        if (near > far) {
            std::swap(near, far);
        }
        // The ray is inside the box only once it has entered all three pairs of faces, so the
        // latest entry counts, and its axis names the face that was hit.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // Either the ray leaves one pair of faces before entering another, or the whole box lies
    // behind the origin.
    if (enter > exit || exit < 0) {
        return std::nullopt;
    }
    // A ray that starts inside hits where it leaves, as nothing stops it before.
    const float t = enter >= 0 ? enter : exit;
    const Vec3 localPoint = localOrigin + localDirection * t;
    Vec3 localNormal(0);
    if (enter >= 0 && enterAxis >= 0) {
        // The normal faces against the ray: travelling towards positive x, it meets the face whose
        // normal is -1 on x.
        localNormal[enterAxis] = localDirection[enterAxis] > 0 ? -1.0f : 1.0f;
    }
    const Vec3 point = transform.TransformPoint(localPoint + m_center);
    // Normals go through the transposed inverse, which keeps them perpendicular to the face under
    // uneven scale, where the plain matrix would tilt them.
    RayHit hit{const_cast<BoxCollider*>(this), point, Normalized(Vec3(glm::transpose(toLocal) * Vec4(localNormal, 0))),
               glm::length(point - origin)};
    return Accept(hit, maxDistance);
}

std::optional<RayHit> SphereCollider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const
{
    const Transform& transform = GetTransform();
    const Vec3 scale = glm::abs(transform.GetLossyScale());
    const float radius = std::abs(m_radius) * std::max({scale.x, scale.y, scale.z});
    const Vec3 center = transform.TransformPoint(m_center);
    const Vec3 unit = Normalized(direction);
    const Vec3 toOrigin = origin - center;
    const float b = glm::dot(toOrigin, unit);
    // With b this forms t*t + 2*b*t + c = 0. A ray aimed at a ball of radius 1 from 5 units away
    // has b = -5 and c = 24, so the discriminant is 1 and the nearer root is 4.
    const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0 || glm::length(unit) == 0) {
        return std::nullopt;
    }
    const float root = std::sqrt(discriminant);
    // Takes the nearer crossing, or the farther one when the ray starts inside the ball. If that
    // is negative too, the ball lies behind the origin.
    const float t = -b - root >= 0 ? -b - root : -b + root;
    if (t < 0) {
        return std::nullopt;
    }
    const Vec3 point = origin + unit * t;
    return Accept(RayHit{const_cast<SphereCollider*>(this), point, Normalized(point - center), t}, maxDistance);
}

namespace Physics {

void RegisterTypes()
{
    Types::Register<BoxCollider>("BoxCollider");
    Types::Register<SphereCollider>("SphereCollider");
}

std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask)
{
    std::optional<RayHit> nearest;
    for (Collider* collider : GetColliders()) {
        const int layer = collider->GetGameObject().GetLayer();
        // The range check comes before the shift, which is undefined for a negative count or one
        // of 32 and more. Layer 3 is tested against bit 8.
        if (layer < 0 || layer > 31 || (layerMask & (1u << layer)) == 0) {
            continue;
        }
        const std::optional<RayHit> hit = collider->Raycast(origin, direction, maxDistance);
        // The strict comparison keeps the collider listed first when two hits are equally far.
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
        }
    }
    return nearest;
}

// Tells only whether the shapes overlap, not how deeply; shapes that merely touch do not count in
// any of the three cases.
bool ComputePenetration(const Collider& a, const Collider& b)
{
    const std::optional<WorldShape> first = ShapeOf(a);
    const std::optional<WorldShape> second = ShapeOf(b);
    if (!first || !second) {
        return false;
    }
    if (first->ball && second->ball) {
        return glm::length(second->center - first->center) < first->radius + second->radius;
    }
    if (first->ball || second->ball) {
        const WorldShape& ball = first->ball ? *first : *second;
        const WorldShape& box = first->ball ? *second : *first;
        // A ball whose centre is inside the box has a distance of about 0, so it overlaps at any
        // ordinary radius.
        return glm::length(ClosestPointInBox(box, ball.center) - ball.center) < ball.radius;
    }
    return BoxesOverlap(*first, *second);
}

// Returns a separate list, so enabling or disabling colliders while walking it does not disturb
// the walk.
std::vector<Collider*> GetColliders()
{
    std::vector<Collider*> found;
    for (const Ref<Collider>& entry : Current().colliders) {
        if (Collider* collider = entry.Get(); collider != nullptr && collider->IsActiveAndEnabled()) {
            found.push_back(collider);
        }
    }
    return found;
}

void SetScreenRaySource(ScreenRaySource source)
{
    // An empty source is accepted and makes RaycastFromScreen find nothing.
    Current().screenRays = std::move(source);
}

std::optional<RayHit> RaycastFromScreen(Vec2 screenPoint, float maxDistance, std::uint32_t layerMask)
{
    if (!Current().screenRays) {
        return std::nullopt;
    }
    const auto ray = Current().screenRays(screenPoint);
    // The pair holds the origin and then the direction; a source may also give no ray for a point,
    // which counts as no hit.
    return ray ? Raycast(ray->first, ray->second, maxDistance, layerMask) : std::nullopt;
}

} // namespace Physics
} // namespace Engine
