/*
 * Poses a landing door's leaves from its animator's state: Start records each leaf's closed x, and
 * LateUpdate offsets from those recorded values, so the slide cannot build up from frame to frame.
 */
#include "scenes/DoorLeaves.hpp"

#include <algorithm>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"

void DoorLeaves::Start() {
    _animator = GetComponentInParent<Animator>();
    if (left) _leftX = left->transform().localPosition().x;
    if (right) _rightX = right->transform().localPosition().x;
}

float DoorLeaves::OpenAmount() const {
    const Animator* a = _animator.get();
    if (!a) return 0;
    const float t = std::clamp(a->normalizedTime(), 0.0f, 1.0f);
    // Smoothstep: a clip a quarter through gives 0.0625 * 2.5 = 0.156, so the leaves start and
    // stop gently.
    const float eased = t * t * (3 - 2 * t);
    if (a->IsInState("Opening")) return eased;
    if (a->IsInState("Open")) return 1;
    if (a->IsInState("Closing")) return 1 - eased;
    return 0;
}

void DoorLeaves::LateUpdate() {
    const float slide = OpenAmount() * travel;
    auto place = [](GameObject* leaf, float x) {
        if (!leaf) return;
        Vector3 p = leaf->transform().localPosition();
        p.x = x;
        leaf->transform().SetLocalPosition(p);
    };
    place(left.get(), _leftX - slide);
    place(right.get(), _rightX + slide);
}
