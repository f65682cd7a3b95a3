/*
 * Moves a walking body by its clips while the navigation agent only plans the route. With the
 * agent's own position updates off, the per-frame sync measures the gap between the agent's
 * planned position and the body and turns it into the animator's walking speed. The root-motion
 * callback then places the body where the clip put it and writes that position back to the agent,
 * so the two do not drift apart.
 */
#include "passengers/NPC_Rootmotion.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/nav/NavMeshAgent.hpp"

namespace {
constexpr float SmoothingTime = 0.1f;
constexpr float MovingSpeed = 0.2f;
}  // namespace

void NPC_Rootmotion::AssignComponents() {
    _animator = GetComponent<Animator>();
    _agent = GetComponent<NavMeshAgent>();
    if (_animator) _animator->applyRootMotion = true;
    if (_agent) _agent->updatePosition = false;
}

void NPC_Rootmotion::SynchronizeAnimatorAndAgent() {
    if (!_agent) AssignComponents();
    if (!_agent || !_animator) return;

    if (_agent->isOnOffMeshLink()) {
        // The link mover slides the body; keep the walk going at the speed it had.
        _animator->SetBool("Move", true);
        // A zero held velocity means nothing is captured yet, so a body that enters at rest tries
        // again on the next frame.
        if (_heldVelocity == Vector2{}) {
            _animator->SetFloat("Forward", _velocity.magnitude());
            _heldVelocity = _velocity;
        } else {
            _animator->SetFloat("Forward", _heldVelocity.magnitude());
        }
        return;
    }

    Vector3 d = _agent->nextPosition() - transform().position();
    d.y = 0;
    const float dx = Vector3::Dot(transform().right(), d);
    const float dy = Vector3::Dot(transform().forward(), d);
    const float dt = Time::deltaTime();
    // At a frame time of 0.02 s a fifth of the gap is taken; from 0.1 s upwards all of it, never
    // more.
    const float t = Mathf::Clamp01(dt / SmoothingTime);
    _smoothDeltaPosition = _smoothDeltaPosition + (Vector2{dx, dy} - _smoothDeltaPosition) * t;
    // Paused (no frame time): keep the last velocity rather than divide by zero.
    if (dt > 0) _velocity = _smoothDeltaPosition / dt;

    const float remaining = _agent->remainingDistance();
    const float stopping = _agent->stoppingDistance;
    // Inside the stopping distance the speed fades in proportion: 0.5 left of 2 keeps a quarter. A
    // zero stopping distance gives zero speed instead of a division by zero.
    if (remaining <= stopping) _velocity = _velocity * (stopping > 0 ? Mathf::Clamp01(remaining / stopping) : 0.0f);

    _animator->SetBool("Move", _velocity.magnitude() > MovingSpeed && remaining > stopping);
    _animator->SetFloat("Forward", _velocity.magnitude());

    if (d.magnitude() > _agent->radius / 3)
        transform().SetPosition(Vector3::LerpUnclamped(_animator->rootPosition(), _agent->nextPosition(), t));
}

void NPC_Rootmotion::OnAnimatorMove() {
    AssignComponents();
    if (!_agent || !_animator) return;
    const Vector3 root = _animator->rootPosition();
    // The clip decides x and z, but the height comes from the agent.
    const Vector3 at{root.x, _agent->nextPosition().y, root.z};
    transform().SetPosition(at);
    _agent->SetNextPosition(at);
}
