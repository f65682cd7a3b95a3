#pragma once
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class NavLink;

// The link an agent stands on: where it got on and where it will get off
// (surface level, without the agent's base offset).
struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos, endPos;
    Ref<NavLink> link;
};
