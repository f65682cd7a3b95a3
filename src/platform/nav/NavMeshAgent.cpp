/*
 * Gives game code control of one navigation agent whose state lives in _nav. Awake registers that
 * state with the navigation world; later calls edit it directly or ask the world to place, plan or
 * land the agent. SetDestination and Warp return false until the world is known. Positions seen
 * from outside include baseOffset, while those in _nav do not.
 */
#include "platform/nav/NavMeshAgent.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavSurface.hpp"
#include "platform/nav/NavWorld.hpp"

void NavMeshAgent::Awake() {
    _world = &Engine::current().Service<NavWorld>();
    _world->AddAgent(*this, _nav);
}

// An agent (re)enabled takes its place from where its transform stands then.
void NavMeshAgent::OnEnable() { _nav.placed = false; }

void NavMeshAgent::OnDisable() {
    // Leaves the link without landing, so the agent no longer counts as crossing while disabled.
    _nav.linkState = NavAgentState::LinkState::None;
    _nav.velocity = _nav.desiredVelocity = Vector3::zero();
}

bool NavMeshAgent::isOnNavMesh() const { return _nav.OnLink() || bool(_nav.surface); }

Vector3 NavMeshAgent::nextPosition() const { return _nav.SurfacePosition() + Vector3::up() * baseOffset; }

void NavMeshAgent::SetNextPosition(Vector3 p) {
    // Takes off the offset that nextPosition() adds, so reading a position and setting it again
    // agree.
    Vector3 s = p - Vector3::up() * baseOffset;
    // On a surface the point is clamped to it and kept in local space; on a link or off the mesh
    // it is stored as given, in world space.
    if (!_nav.OnLink() && _nav.surface)
        _nav.local = _nav.surface->ClampLocal(_nav.surface->transform().InverseTransformPoint(s));
    else
        _nav.free = s;
    if (_world) _nav.RefreshRemaining();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!_world || !_world->EnsurePlaced(*this, _nav)) return false;
    NavMeshHit hit;
    // A target with no surface in range fails before the destination fields are touched, so an
    // earlier destination stays.
    if (!_world->SamplePosition(target, _world->sampleDistance, hit)) return false;
    _nav.hasDestination = true;
    _nav.stoppedInCrowd = false;
    _nav.requested = target;
    _nav.targetSurface = hit.surface;
    // Stored relative to the surface, so the destination moves along with it.
    _nav.targetLocal = hit.surface->ClampLocal(hit.surface->transform().InverseTransformPoint(hit.position));
    if (_nav.OnLink()) {
        _nav.plannedVersion = 0;  // planned from the link's far end once it is crossed
        return true;
    }
    _world->RequestPlan(*this, _nav, true);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (_nav.hasDestination && _nav.targetSurface)
        return _nav.targetSurface->transform().TransformPoint(_nav.targetLocal);
    return _nav.hasDestination ? _nav.requested : _nav.SurfacePosition();
}

void NavMeshAgent::ResetPath() {
    // The link state is left alone, so an agent can be on a link with no legs. Code that reads the
    // front leg must check for an empty list first.
    _nav.hasDestination = _nav.hasPath = _nav.pathPending = _nav.stoppedInCrowd = false;
    _nav.legs.clear();
    _nav.status = NavMeshPathStatus::Invalid;
    _nav.remaining = 0;
}

Vector3 NavMeshAgent::steeringTarget() const {
    // The order matters: during a crossing the front leg's entry is already behind the agent, so
    // the link's far end has to win. After that come the next link's entry and then the goal.
    if (_nav.OnLink()) return _nav.linkTo;
    if (!_nav.hasPath) return _nav.SurfacePosition();
    if (!_nav.legs.empty() && _nav.legs.front().link) return _nav.legs.front().Entry();
    return _nav.goalSurface ? _nav.goalSurface->transform().TransformPoint(_nav.goalLocal) : _nav.SurfacePosition();
}

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a "close enough" test from passing while the new path is still waiting; a
    // plain 0 would look like arrival.
    if (_nav.pathPending) return std::numeric_limits<float>::infinity();
    return _nav.hasPath ? _nav.remaining : 0.0f;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!_world) return false;
    _nav.placed = true;
    // Both values are taken before the link state is cleared and Place runs, because the check for
    // a new plan below compares against them.
    bool wasOnLink = _nav.OnLink();
    Ref<NavSurface> before = _nav.surface;
    // Must be cleared before the transform is written, since SurfacePosition() uses the free point
    // while on a link.
    _nav.linkState = NavAgentState::LinkState::None;
    // The front leg was the link being crossed, and the warp abandons it.
    if (wasOnLink && !_nav.legs.empty()) _nav.legs.erase(_nav.legs.begin());
    bool onMesh = _world->Place(_nav, position, _world->warpDistance);
    _nav.velocity = _nav.desiredVelocity = Vector3::zero();
    _nav.WriteTransform(transform(), baseOffset);
    if (!onMesh) {
        // Off the mesh the path goes but the destination stays. On it, a new plan is needed after
        // leaving a link, changing surface or having no path; a warp within the same surface keeps
        // its legs and only measures again.
        _nav.DropPath();
    } else if (_nav.hasDestination && (wasOnLink || _nav.surface != before || !_nav.hasPath)) {
        _world->RequestPlan(*this, _nav, false);
    } else {
        _nav.RefreshRemaining();
    }
    return onMesh;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    OffMeshLinkData d;
    // Off a link the caller gets the default data, without valid being set here.
    if (!_nav.OnLink()) return d;
    d.valid = true;
    d.startPos = _nav.linkFrom;
    d.endPos = _nav.linkTo;
    if (!_nav.legs.empty()) d.link = _nav.legs.front().link;
    return d;
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!_nav.OnLink() || !_world) return;
    _world->Land(*this, _nav);
    // Written after Land, so that the transform takes its position from the state the landing
    // leaves.
    _nav.WriteTransform(transform(), baseOffset);
}
