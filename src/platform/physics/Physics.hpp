#pragma once
#include "platform/physics/Ray.hpp"
#include "platform/physics/RaycastHit.hpp"

// Queries against the running engine's physics world.
namespace Physics {

inline constexpr int kAllLayers = ~0;

// The closest collider hit by `ray` within `maxDistance` whose object's layer is in
// `layerMask` (bit `1 << layer`). Triggers count. A collider that contains the ray's
// origin is not hit (a ray starting inside a volume sees what lies beyond it).
bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, int layerMask = kAllLayers);

}  // namespace Physics
