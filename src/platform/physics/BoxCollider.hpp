#pragma once
#include "platform/physics/Collider.hpp"

// An oriented box: `size` along the object's local axes, scaled by its transform.
class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    ColliderShape WorldShape() const override;
    void VolumeParameters(float (&out)[3]) const override {
        out[0] = size.x;
        out[1] = size.y;
        out[2] = size.z;
    }
};
