/*
 * Finds which colliders overlap each trigger's own collider at every fixed step and raises events
 * for what changed. Colliders are reduced to world-space boxes or balls, and Track compares the
 * new overlaps with the list kept from the step before. Enabled triggers and 2D colliders sit in
 * two process-wide lists that OnEnable and OnDisable maintain, while 3D colliders are asked from
 * the physics module. The first trigger enabled hooks StepAll into the world's fixed step.
 */
#include "engine/physics/triggers.h"

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// World bounds of a shape: an axis-aligned box, or a ball.
struct Shape {
    Vec3 min{0};
    Vec3 max{0};
    bool ball = false;
    Vec3 centre{0};
    float radius = 0;
};

// A ball stays a ball under uneven scale by growing with the largest axis: a scale of (1, -3, 2)
// gives 3. The absolute value keeps a mirrored object's radius positive.
float LargestScale(const Transform& transform)
{
    const Vec3 scale = glm::abs(transform.GetLossyScale());
    return std::max({scale.x, scale.y, scale.z});
}

Shape BoxShape(const Transform& transform, Vec3 centre, Vec3 size)
{
    Shape shape;
    // The box starts inside out, so that the first corner sets both bounds.
    shape.min = Vec3(std::numeric_limits<float>::max());
    shape.max = Vec3(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the sides: 5 is binary 101, so it lies at +x, -y, +z,
        // half of `size` from the centre on each axis.
        const Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const Vec3 world = transform.TransformPoint(centre + sign * size);
        shape.min = glm::min(shape.min, world);
        shape.max = glm::max(shape.max, world);
    }
    return shape;
}

Shape BallShape(const Transform& transform, Vec3 centre, float radius)
{
    Shape shape;
    shape.ball = true;
    shape.centre = transform.TransformPoint(centre);
    shape.radius = radius * LargestScale(transform);
    shape.min = shape.centre - Vec3(shape.radius);
    shape.max = shape.centre + Vec3(shape.radius);
    return shape;
}

std::optional<Shape> ShapeOf(const Collider& collider)
{
    const Transform& transform = collider.GetTransform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return BoxShape(transform, box->GetCenter(), box->GetSize());
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return BallShape(transform, sphere->GetCenter(), sphere->GetRadius());
    }
    // A collider of another type has no shape: as a candidate it is passed over, and as a
    // trigger's own collider it overlaps nothing.
    return std::nullopt;
}

std::optional<Shape> ShapeOf(const Collider2D& collider)
{
    const Transform& transform = collider.GetTransform();
    const Vec3 offset(collider.GetOffset(), 0);
    std::optional<Shape> shape;
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        shape = BoxShape(transform, offset, Vec3(box->GetSize(), 0));
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        shape = BallShape(transform, offset, circle->GetRadius());
    }
    if (shape) { // flat: depth plays no part
        shape->min.z = -1;
        shape->max.z = 1;
        shape->centre.z = 0;
    }
    return shape;
}

// Touching counts as overlap: balls of radius 1 and 2 with centres 3 apart compare 9 <= 9. When
// `flat`, z is left out of every comparison.
bool Overlap(const Shape& a, const Shape& b, bool flat)
{
    auto squared = [flat](Vec3 v) { return flat ? v.x * v.x + v.y * v.y : glm::dot(v, v); };
    if (a.ball && b.ball) {
        const float reach = a.radius + b.radius;
        return squared(a.centre - b.centre) <= reach * reach;
    }
    if (a.ball || b.ball) {
        const Shape& ball = a.ball ? a : b;
        const Shape& box = a.ball ? b : a;
        // Clamping the centre to the box gives the box's nearest point. A centre inside the box is
        // its own nearest point, at distance 0, so it overlaps.
        const Vec3 nearest = glm::clamp(ball.centre, box.min, box.max);
        return squared(ball.centre - nearest) <= ball.radius * ball.radius;
    }
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           (flat || (a.min.z <= b.max.z && b.min.z <= a.max.z));
}

std::vector<Trigger*>& Triggers()
{
    static auto& live = *new std::vector<Trigger*>; // never destroyed: objects that outlive main still reach it
    return live;
}

std::vector<Collider2D*>& Colliders2D()
{
    static auto& live = *new std::vector<Collider2D*>; // never destroyed, as above
    return live;
}

template <class C>
bool Holds(const std::vector<Ref<C>>& list, const C* collider)
{
    return std::any_of(list.begin(), list.end(), [collider](const Ref<C>& ref) { return ref.Get() == collider; });
}

/// Brings `inside` up to date with the colliders overlapping `own`, announcing each change.
template <class C>
void Track(const C* own, const std::vector<C*>& candidates, std::vector<Ref<C>>& inside, Event<C*>& entered,
           Event<C*>& exited, bool flat)
{
    std::vector<C*> now;
    // With no own collider `now` stays empty, so whatever was inside before is reported as exited.
    if (own != nullptr) {
        if (const std::optional<Shape> shape = ShapeOf(*own)) {
            for (C* other : candidates) {
                if (other == own || &other->GetGameObject() == &own->GetGameObject() || !other->IsEnabled() ||
                    !other->GetGameObject().IsActiveInHierarchy()) {
                    continue;
                }
                const std::optional<Shape> theirs = ShapeOf(*other);
                if (theirs && Overlap(*shape, *theirs, flat)) {
                    now.push_back(other);
                }
            }
        }
    }
    std::vector<Ref<C>> before = std::move(inside);
    inside.clear();
    for (C* other : now) {
        inside.emplace_back(other);
    }
    // The loops walk local lists, so a handler that disables this trigger, which clears `inside`,
    // does not disturb them. Exits are raised before entries. A reference that gives null is
    // dropped without an event, as there is no collider to pass on.
    for (const Ref<C>& was : before) {
        C* live = was.Get();
        if (live != nullptr && std::find(now.begin(), now.end(), live) == now.end()) {
            exited.Raise(live);
        }
    }
    for (C* other : now) {
        if (!Holds(before, other)) {
            entered.Raise(other);
        }
    }
}

} // namespace

const std::vector<Collider2D*>& Collider2D::Live()
{
    return Colliders2D();
}

void Collider2D::OnEnable()
{
    Colliders2D().push_back(this);
}

void Collider2D::OnDisable()
{
    // Erasing keeps the order of the rest, so 2D entries are announced in the order the colliders
    // were enabled.
    std::erase(Colliders2D(), this);
}

void Trigger::OnEnable()
{
    // Shared by all triggers and never reset, so the step is added once however often triggers
    // come and go.
    static bool installed = false;
    if (!installed) {
        installed = true;
        World::AddStep(FrameStep::FixedStep, &Trigger::StepAll);
    }
    Triggers().push_back(this);
}

void Trigger::OnDisable()
{
    std::erase(Triggers(), this);
    // The lists are emptied without exit events. Once the trigger is enabled again, colliders that
    // still overlap are announced as entered anew.
    m_inside3D.clear();
    m_inside2D.clear();
}

void Trigger::StepAll()
{
    const std::vector<Trigger*> snapshot = Triggers(); // a handler may remove a trigger
    for (Trigger* trigger : snapshot) {
        // A trigger taken out by an earlier handler is skipped: its pointer is compared but not
        // followed. One added by a handler is not in the snapshot and waits for the next step.
        if (std::find(Triggers().begin(), Triggers().end(), trigger) != Triggers().end()) {
            trigger->Step();
        }
    }
}

// An object may carry both a 3D and a 2D collider. The two kinds are tracked apart, and the 3D
// events are all raised before the 2D overlaps are looked up.
void Trigger::Step()
{
    const Collider* own3D = GetGameObject().GetComponent<Collider>();
    Track(own3D, Physics::GetColliders(), m_inside3D, m_entered3D, m_exited3D, false);
    const Collider2D* own2D = GetGameObject().GetComponent<Collider2D>();
    Track(own2D, Colliders2D(), m_inside2D, m_entered2D, m_exited2D, true);
}

namespace Physics {

void RegisterBodyTypes()
{
    Types::Register<BoxCollider2D>("BoxCollider2D");
    Types::Register<CircleCollider2D>("CircleCollider2D");
    Types::Register<Trigger>("Trigger");
    Types::Register<Rigidbody>("Rigidbody");
}

} // namespace Physics
} // namespace Engine
