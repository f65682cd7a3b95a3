/*
 * Builds the world sphere from the transform; absolute scales keep mirroring from turning the
 * radius negative: 0.5 under (1, -3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderShape::Sphere(t.TransformPoint(center), radius * scale);
}
