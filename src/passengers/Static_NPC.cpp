/*
 * Sets the pose once at start, if an animator is assigned.
 */
#include "passengers/Static_NPC.hpp"

#include "platform/anim/Animator.hpp"

void Static_NPC::Start() {
    if (_animator) _animator->SetFloat("State", _animationState);
}
