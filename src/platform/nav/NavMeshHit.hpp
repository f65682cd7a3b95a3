#pragma once
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class NavSurface;

// Result of NavWorld::SamplePosition: the nearest walkable point.
struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    Ref<NavSurface> surface;
};
