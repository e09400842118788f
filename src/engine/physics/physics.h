#pragma once

#include "engine/physics/colliders.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

/// Ray casts against the colliders of the active scenes.
namespace Engine::Physics {

constexpr std::uint32_t ALL_LAYERS = ~0u;
constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

/// Makes BoxCollider and SphereCollider known to data.
void RegisterTypes();

/// The nearest hit on a collider whose object's layer is in `layerMask`, within `maxDistance` of the origin.
std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                              std::uint32_t layerMask = ALL_LAYERS);
/// The same for a ray record that has an `origin` and a `direction`, such as a camera's ray.
template <class Ray>
requires requires(const Ray& ray)
{
    Vec3(ray.origin) + Vec3(ray.direction);
}
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                              std::uint32_t layerMask = ALL_LAYERS)
{
    return Raycast(Vec3(ray.origin), Vec3(ray.direction), maxDistance, layerMask);
}

/// Whether the two colliders, as their objects stand now, overlap by more than touching.
bool ComputePenetration(const Collider& a, const Collider& b);

/// The colliders taking part now, in the order they were enabled.
std::vector<Collider*> GetColliders();

/// A screen point (pixels, y up) to a world ray: the origin and direction, or none when no camera looks. The module
/// that owns the cameras sets it to its main camera's.
using ScreenRaySource = std::function<std::optional<std::pair<Vec3, Vec3>>(Vec2 screenPoint)>;
void SetScreenRaySource(ScreenRaySource source);
/// Casts from the screen point through the main camera; none without a camera.
std::optional<RayHit> RaycastFromScreen(Vec2 screenPoint, float maxDistance = INFINITE_DISTANCE,
                                        std::uint32_t layerMask = ALL_LAYERS);

} // namespace Engine::Physics

namespace Engine {

/// Told when a press on the screen lands on its object's collider (the nearest under the pointer), before the
/// interface hears of the same press.
class IColliderPress {
public:
    virtual void OnColliderPressed() = 0;

protected:
    ~IColliderPress() = default;
};

} // namespace Engine
