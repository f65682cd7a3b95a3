#pragma once
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Collider;
class GameObject;
class Transform;

// What a ray cast struck. Read it at once: the collider may be destroyed later.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
};
