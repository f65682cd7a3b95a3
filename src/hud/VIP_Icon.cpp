/*
 * Recolours and scales the icon every frame from the animator's current state name, keeping no
 * state of its own.
 */
#include "hud/VIP_Icon.hpp"

#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/UIImage.hpp"

namespace {
constexpr float PopScale = 0.35f;
}

void VIP_Icon::Awake() {
    _animator = GetComponent<Animator>();
    _image = GetComponent<UIImage>();
}

void VIP_Icon::LateUpdate() {
    if (!_animator || !_image) return;
    const std::string& state = _animator->currentStateName();
    const bool popping = state == "Arriving" || state == "Delivering";
    if (state == "Arriving" || state == "Arrived")
        _image->color = arrived;
    else if (state == "Delivering" || state == "Delivered")
        _image->color = delivered;
    else
        _image->color = waiting;
    const float t = Mathf::Clamp01(_animator->normalizedTime());
    // Half a sine wave starts and ends the pop at normal size: t = 0.5 gives 1.35. Clamping t
    // keeps the scale from sinking below 1 once the time passes 1.
    const float s = popping ? 1 + PopScale * std::sin(t * Mathf::PI) : 1;
    transform().SetLocalScale({s, s, 1});
}
