#pragma once
#include "platform/physics/Collider.hpp"

// A sphere; its radius grows with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};
