#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class NavLink;
class NavSurface;
class Transform;

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// Where an agent stands and where it is going: all that the navigation world plans and
// moves. The agent keeps it and hands it to the world; its settings (speed, radius...)
// stay the agent's own.
struct NavAgentState {
    enum class LinkState { None, Waiting, Crossing };
    struct Leg {
        Ref<NavLink> link;
        bool forward = true;  // entered at its start
        Ref<NavSurface> to;   // the surface its far end lies on
        Vector3 Entry() const;
        Vector3 Exit() const;
    };

    bool placed = false;
    Ref<NavSurface> surface;
    Vector3 local;        // position in the surface's local space (y = 0)
    Vector3 free;         // world position while on a link or off the mesh
    Vector3 lastWritten;  // the transform position the agent wrote last
    bool wroteTransform = false;

    bool hasDestination = false;
    Vector3 requested;              // the destination as asked, world space
    Ref<NavSurface> targetSurface;  // the surface it snapped to, and where on it
    Vector3 targetLocal;
    bool pathPending = false;  // a new destination waits for path-finding budget
    bool queued = false;
    bool hasPath = false;
    bool stoppedInCrowd = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Leg> legs;        // links still to cross, in order; the front one while on it
    Ref<NavSurface> goalSurface;  // where the path ends: the target or the nearest reachable point
    Vector3 goalLocal;
    uint64_t plannedVersion = 0;
    float remaining = 0;

    LinkState linkState = LinkState::None;
    Vector3 linkFrom, linkTo;

    Vector3 velocity, desiredVelocity;

    bool OnLink() const { return linkState != LinkState::None; }
    Vector3 SurfacePosition() const;  // world point on the surface (no base offset)
    // Off the mesh: no path to follow.
    void DropPath();
    void RefreshRemaining();
    // Puts `t` `baseOffset` above the surface point and remembers writing it.
    void WriteTransform(Transform& t, float baseOffset);
};
