/*
 * Forwards ray casts to the PhysicsWorld service of the current engine; the second overload only
 * reorders its arguments and calls the first.
 */
#include "platform/physics/Physics.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    return Engine::current().Service<PhysicsWorld>().Raycast(ray, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray, maxDistance, layerMask, hit);
}
