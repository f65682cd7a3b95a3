#pragma once
#include <limits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/nav/NavAgentState.hpp"
#include "platform/nav/OffMeshLinkData.hpp"

class NavSurface;
class NavWorld;

enum class ObstacleAvoidanceType { None, Low, Medium, High };

// A character that walks the surfaces and links to a destination.
//
// Positions: the agent stands on a surface point; its transform (and nextPosition)
// sits `baseOffset` above it. A destination is fixed to the surface it lies on, so a
// point on a lift platform moves with the platform. A destination on a surface the
// agent cannot reach (its links are off) makes it walk to the reachable point nearest
// to it: pathStatus() is Partial and remainingDistance() measures that partial path;
// it re-plans whenever a link changes and so finishes the trip once the way opens.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;    // degrees per second
    float stoppingDistance = 0.0f;  // within this of the destination counts as arrived
    float radius = 0.5f;
    float baseOffset = 0.0f;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::High;
    bool autoTraverseOffMeshLink = true;
    // Off: the agent simulates nextPosition but leaves the transform alone (root
    // motion moves it). Warp and CompleteOffMeshLink still place the transform.
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    // Plans at once when the frame's path-finding budget allows, else at the next
    // navigation step (pathPending() meanwhile). False if the agent is off the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void ResetPath();
    // Path length still to go (links included); infinity while a path is pending,
    // 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return _nav.hasPath; }
    // Others already stand at (or crowd round) the destination and this agent has come
    // up against them: it stands at the crowd's edge, and walks on when the way clears.
    bool stoppedInCrowd() const { return _nav.stoppedInCrowd; }
    bool pathPending() const { return _nav.pathPending; }
    NavMeshPathStatus pathStatus() const { return _nav.status; }
    // The next corner of the path the agent is heading for.
    Vector3 steeringTarget() const;

    // Moves the agent (and its transform) to the surface point nearest `position`,
    // leaving any link; keeps the destination. With no surface within
    // NavWorld::warpDistance the transform still moves, the agent is off the mesh
    // (it stands still, no path) and the call answers false.
    bool Warp(Vector3 position);
    Vector3 nextPosition() const;
    // Moves the simulated position (kept on the current surface).
    void SetNextPosition(Vector3 p);
    Vector3 velocity() const { return _nav.velocity; }
    Vector3 desiredVelocity() const { return _nav.desiredVelocity; }
    bool isOnNavMesh() const;
    Ref<NavSurface> currentSurface() const { return _nav.surface; }

    // With autoTraverseOffMeshLink off the agent stops at a link's start and stays
    // on the link until CompleteOffMeshLink(), which puts it at the link's end on
    // the far surface (transform included) to walk on from there.
    bool isOnOffMeshLink() const { return _nav.OnLink(); }
    OffMeshLinkData currentOffMeshLinkData() const;
    void CompleteOffMeshLink();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NavWorld* _world = nullptr;
    NavAgentState _nav;
};
