#pragma once
#include "platform/physics/Collider.hpp"

// A sphere; its radius grows with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
    void VolumeParameters(float (&out)[3]) const override {
        out[0] = radius;
        out[1] = out[2] = 0;
    }
};
