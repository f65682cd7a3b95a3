/*
 * Dips the object's scale and restores it as the animator's state plays; without an Animator it
 * does nothing.
 */
#include "scenes/PlayButtonPress.hpp"

#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"

void PlayButtonPress::Awake() { _animator = GetComponent<Animator>(); }

void PlayButtonPress::LateUpdate() {
    if (!_animator) return;
    const float t = Mathf::Clamp01(_animator->normalizedTime());
    // The sine is 0 at t = 0 and 1, and peaks at 0.5, where the scale is 1 - depth.
    const float s = 1 - depth * std::sin(t * Mathf::PI);
    transform().SetLocalScale({s, s, 1});
}
