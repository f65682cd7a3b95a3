#pragma once
#include "platform/physics/Collider.hpp"

// An upright capsule along the object's local vertical axis: `height` is the
// full length tip to tip (never less than the diameter), `radius` its girth.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape WorldShape() const override;
    void VolumeParameters(float (&out)[3]) const override {
        out[0] = radius;
        out[1] = height;
        out[2] = 0;
    }
};
