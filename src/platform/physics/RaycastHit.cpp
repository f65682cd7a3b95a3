/*
 * Reaches the struck object through the collider reference, and gives null when that reference
 * holds no collider.
 */
#include "platform/physics/RaycastHit.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }
