#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Animator;

// A scenery character, not a passenger: it holds one pose of its animator.
class Static_NPC : public Component {
public:
    float _animationState = 0;  // the pose, read by the animator as "State"
    Ref<Animator> _animator;

protected:
    void Start() override;
};
