#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Animator;
class NavMeshAgent;

// Couples the animator's root motion with the navigation agent: the agent plans and
// steers, the walk clips move the body, and the animator is fed "Move" and "Forward"
// from the agent's motion.
class NPC_Rootmotion : public Component {
public:
    // Called by the passenger once per frame while it lives.
    void SynchronizeAnimatorAndAgent();
    void OnAnimatorMove() override;

protected:
    void Start() override { AssignComponents(); }

private:
    void AssignComponents();

    Ref<Animator> _animator;
    Ref<NavMeshAgent> _agent;
    Vector2 _velocity;  // smoothed local velocity: x sideways, y forwards
    Vector2 _smoothDeltaPosition;
    Vector2 _heldVelocity;  // frozen on the first link; never cleared afterwards
};
