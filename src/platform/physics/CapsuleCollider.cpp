/*
 * Turns radius and height into a world-space segment with a radius around it.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    // Radius 0.5 and height 2 at scale 1 give 0.5; too small a height gives 0, a sphere.
    float half = std::max(0.0f, height * std::fabs(s.y) * 0.5f - r);
    Vector3 c = t.TransformPoint(center);
    Vector3 up = t.rotation() * Vector3::up();
    return ColliderShape::Capsule(c - up * half, c + up * half, r);
}
