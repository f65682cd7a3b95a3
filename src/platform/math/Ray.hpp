#pragma once
#include "platform/math/Vector3.hpp"

// A half-line for ray casts. The direction need not be normalised; casts
// measure distance along its normalised form.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction.normalized() * distance; }
};
