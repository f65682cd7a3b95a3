#include "platform/nav/NavMeshAgent.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavSurface.hpp"
#include "platform/nav/NavWorld.hpp"

Vector3 NavMeshAgent::Leg::Entry() const { return forward ? link->startPosition() : link->endPosition(); }
Vector3 NavMeshAgent::Leg::Exit() const { return forward ? link->endPosition() : link->startPosition(); }

void NavMeshAgent::Awake() {
    _world = &Engine::current().Service<NavWorld>();
    _world->AddAgent(*this);
}

// An agent (re)enabled takes its place from where its transform stands then.
void NavMeshAgent::OnEnable() { _placed = false; }

void NavMeshAgent::OnDisable() {
    _linkState = LinkState::None;
    _velocity = _desiredVelocity = Vector3::zero();
}

bool NavMeshAgent::EnsurePlaced() {
    if (!_placed || (!_surface && _linkState == LinkState::None)) {
        _placed = true;
        _linkState = LinkState::None;
        PlaceAt(transform().position() - Vector3::up() * baseOffset, _world->warpDistance);
    }
    return isOnNavMesh();
}

bool NavMeshAgent::PlaceAt(Vector3 surfacePoint, float maxDistance) {
    NavMeshHit hit;
    if (_world->SamplePosition(surfacePoint, maxDistance, hit)) {
        _surface = hit.surface;
        _local = _surface->ClampLocal(_surface->transform().InverseTransformPoint(hit.position));
        _free = hit.position;
        return true;
    }
    _surface.reset();
    _free = surfacePoint;
    return false;
}

Vector3 NavMeshAgent::SurfacePosition() const {
    if (_linkState == LinkState::None && _surface) return _surface->transform().TransformPoint(_local);
    return _free;
}

bool NavMeshAgent::isOnNavMesh() const { return _linkState != LinkState::None || bool(_surface); }

Vector3 NavMeshAgent::nextPosition() const { return SurfacePosition() + Vector3::up() * baseOffset; }

void NavMeshAgent::SetNextPosition(Vector3 p) {
    Vector3 s = p - Vector3::up() * baseOffset;
    if (_linkState == LinkState::None && _surface)
        _local = _surface->ClampLocal(_surface->transform().InverseTransformPoint(s));
    else
        _free = s;
    if (_world) RefreshRemaining();
}

void NavMeshAgent::WriteTransform() {
    Vector3 p = nextPosition();
    transform().SetPosition(p);
    _lastWritten = p;
    _wroteTransform = true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!_world || !EnsurePlaced()) return false;
    NavMeshHit hit;
    if (!_world->SamplePosition(target, _world->sampleDistance, hit)) return false;
    _hasDestination = true;
    _stoppedInCrowd = false;
    _requested = target;
    _targetSurface = hit.surface;
    _targetLocal = hit.surface->ClampLocal(hit.surface->transform().InverseTransformPoint(hit.position));
    if (_linkState != LinkState::None) {
        _plannedVersion = 0;  // planned from the link's far end once it is crossed
        return true;
    }
    _world->RequestPlan(*this, true);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (_hasDestination && _targetSurface) return _targetSurface->transform().TransformPoint(_targetLocal);
    return _hasDestination ? _requested : SurfacePosition();
}

void NavMeshAgent::ResetPath() {
    _hasDestination = _hasPath = _pathPending = _stoppedInCrowd = false;
    _legs.clear();
    _status = NavMeshPathStatus::Invalid;
    _remaining = 0;
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (_linkState != LinkState::None) return _linkTo;
    if (!_hasPath) return SurfacePosition();
    if (!_legs.empty() && _legs.front().link) return _legs.front().Entry();
    return _goalSurface ? _goalSurface->transform().TransformPoint(_goalLocal) : SurfacePosition();
}

float NavMeshAgent::remainingDistance() const {
    if (_pathPending) return std::numeric_limits<float>::infinity();
    return _hasPath ? _remaining : 0.0f;
}

void NavMeshAgent::RefreshRemaining() {
    if (!_hasPath) {
        _remaining = 0;
        return;
    }
    Vector3 at = SurfacePosition();
    float total = 0;
    size_t i = 0;
    if (_linkState != LinkState::None) {
        total += Vector3::Distance(at, _linkTo);
        at = _linkTo;
        i = 1;
    }
    for (; i < _legs.size(); ++i) {
        if (!_legs[i].link) continue;
        Vector3 entry = _legs[i].Entry(), exit = _legs[i].Exit();
        total += Vector3::Distance(at, entry) + Vector3::Distance(entry, exit);
        at = exit;
    }
    if (_goalSurface) total += Vector3::Distance(at, _goalSurface->transform().TransformPoint(_goalLocal));
    _remaining = total;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!_world) return false;
    _placed = true;
    bool wasOnLink = _linkState != LinkState::None;
    Ref<NavSurface> before = _surface;
    _linkState = LinkState::None;
    if (wasOnLink && !_legs.empty()) _legs.erase(_legs.begin());
    bool onMesh = PlaceAt(position, _world->warpDistance);
    _velocity = _desiredVelocity = Vector3::zero();
    WriteTransform();
    if (!onMesh) {
        _hasPath = false;
        _legs.clear();
        _remaining = 0;
    } else if (_hasDestination && (wasOnLink || _surface != before || !_hasPath)) {
        _world->RequestPlan(*this, false);
    } else {
        RefreshRemaining();
    }
    return onMesh;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    OffMeshLinkData d;
    if (_linkState == LinkState::None) return d;
    d.valid = true;
    d.startPos = _linkFrom;
    d.endPos = _linkTo;
    if (!_legs.empty()) d.link = _legs.front().link;
    return d;
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (_linkState == LinkState::None || !_world) return;
    _world->Land(*this);
    WriteTransform();
}
