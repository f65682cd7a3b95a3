/*
 * Drives one indicator through its own transform and, when it has one, its mesh renderer. Both
 * Move overloads end in Slide, a coroutine that stores the resting position in oriPos and then
 * writes a new local position each frame. Awake must run before the movement methods, because they
 * use _t without a check.
 */
#include "hud/Object_Animator.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/MeshRenderer.hpp"

void Object_Animator::Awake() {
    _r = GetComponent<MeshRenderer>();
    _t = &transform();
    oriPos = _t->position();
}

Routine Object_Animator::Move(float speed, Vector3 displacement) { return Slide(speed, std::nullopt, displacement); }

Routine Object_Animator::Move(float speed, Vector3 newOriPos, Vector3 displacement) {
    return Slide(speed, newOriPos, displacement);
}

// Ends on the step after the one that reached full progress, whatever the curve.
Routine Object_Animator::Slide(float speed, std::optional<Vector3> newOriPos, Vector3 displacement) {
    if (newOriPos) {
        oriPos = *newOriPos;
        _t->SetLocalPosition(oriPos);
    } else {
        oriPos = _t->localPosition();
    }
    const Vector3 target = oriPos + displacement;
    float p = 0;
    for (;;) {
        if (p == 1) co_return;
        // The cap lands p on exactly 1, which the equality test above needs in order to stop: at
        // speed 2 with 0.3 s frames, p goes 0.6, then 1.
        p = std::min(p + speed * Time::unscaledDeltaTime(), 1.0f);
        const float e = Mathf::Clamp01(_curve.Evaluate(p));
        _t->SetLocalPosition(oriPos + (target - oriPos) * e);
        co_await NextFrame{};
    }
}

void Object_Animator::SetVisible(bool on) {
    if (_r) _r->SetEnabled(on);
}

bool Object_Animator::isVisible() const { return _r && _r->enabled(); }

void Object_Animator::ResetPosition() { _t->SetLocalPosition(oriPos); }

void Object_Animator::Flip(bool up) {
    // The size comes from x, which keeps its sign through a flip, so repeating a call with the
    // same argument changes nothing more.
    const float s = _t->localScale().x;
    _t->SetLocalScale({s, up ? s : -s, s});
}

void Object_Animator::ReplaceMaterial(std::shared_ptr<Material> m) {
    if (_r) _r->SetMaterial(std::move(m));
}
