#pragma once
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

// A collider's volume in world space, taken from its transform at one moment.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    Vector3 center;              // box and sphere centre; capsule segment midpoint
    Quaternion rotation;         // box orientation
    Vector3 halfExtents;         // box
    float radius = 0;            // sphere, capsule
    Vector3 segmentA, segmentB;  // capsule core segment (ends of the inner axis)
    Vector3 boundsMin, boundsMax;

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Capsule(Vector3 a, Vector3 b, float radius);

    bool Overlaps(const ColliderShape& other) const;
    bool Contains(Vector3 point) const;
    // Distance along the normalised `dir` from `origin` to the surface, if hit
    // within maxDistance; `normal` gets the outward surface normal there.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const;
};
