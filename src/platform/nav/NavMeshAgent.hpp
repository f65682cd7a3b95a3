#pragma once
#include <limits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/nav/OffMeshLinkData.hpp"

class NavLink;
class NavSurface;
class NavWorld;

enum class ObstacleAvoidanceType { None, Low, Medium, High };
enum class NavMeshPathStatus { Complete, Partial, Invalid };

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
    bool hasPath() const { return _hasPath; }
    // Others already stand at (or crowd round) the destination and this agent has come
    // up against them: it stands at the crowd's edge, and walks on when the way clears.
    bool stoppedInCrowd() const { return _stoppedInCrowd; }
    bool pathPending() const { return _pathPending; }
    NavMeshPathStatus pathStatus() const { return _status; }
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
    Vector3 velocity() const { return _velocity; }
    Vector3 desiredVelocity() const { return _desiredVelocity; }
    bool isOnNavMesh() const;
    Ref<NavSurface> currentSurface() const { return _surface; }

    // With autoTraverseOffMeshLink off the agent stops at a link's start and stays
    // on the link until CompleteOffMeshLink(), which puts it at the link's end on
    // the far surface (transform included) to walk on from there.
    bool isOnOffMeshLink() const { return _linkState != LinkState::None; }
    OffMeshLinkData currentOffMeshLinkData() const;
    void CompleteOffMeshLink();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    enum class LinkState { None, Waiting, Crossing };
    struct Leg {
        Ref<NavLink> link;
        bool forward = true;    // entered at its start
        Ref<NavSurface> to;     // the surface its far end lies on
        Vector3 Entry() const;
        Vector3 Exit() const;
    };

    bool EnsurePlaced();
    // Stands the agent on the surface point nearest `surfacePoint` (within
    // `maxDistance`); without one it is off the mesh at that point. True if on a surface.
    bool PlaceAt(Vector3 surfacePoint, float maxDistance);
    Vector3 SurfacePosition() const;  // world point on the surface (no base offset)
    void WriteTransform();
    void RefreshRemaining();

    NavWorld* _world = nullptr;
    bool _placed = false;
    Ref<NavSurface> _surface;
    Vector3 _local;         // position in the surface's local space (y = 0)
    Vector3 _free;          // world position while on a link or off the mesh
    Vector3 _lastWritten;   // the transform position the agent wrote last
    bool _wroteTransform = false;

    bool _hasDestination = false;
    Vector3 _requested;             // the destination as asked, world space
    Ref<NavSurface> _targetSurface; // the surface it snapped to, and where on it
    Vector3 _targetLocal;
    bool _pathPending = false;      // a new destination waits for path-finding budget
    bool _queued = false;
    bool _hasPath = false;
    bool _stoppedInCrowd = false;
    NavMeshPathStatus _status = NavMeshPathStatus::Invalid;
    std::vector<Leg> _legs;         // links still to cross, in order; the front one while on it
    Ref<NavSurface> _goalSurface;   // where the path ends: the target or the nearest reachable point
    Vector3 _goalLocal;
    uint64_t _plannedVersion = 0;
    float _remaining = 0;

    LinkState _linkState = LinkState::None;
    Vector3 _linkFrom, _linkTo;

    Vector3 _velocity, _desiredVelocity;
};
