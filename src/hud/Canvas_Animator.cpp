/*
 * Animates a panel's alpha, touch flags and position with coroutines. The public fades are thin
 * wrappers over FadeInAlong and FadeOutAlong, which advance a progress value each frame, pass it
 * through _curve and slide the panel if a path is given. Both loops end on the alpha itself, so
 * the curve must reach 1 at progress 1.
 */
#include "hud/Canvas_Animator.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

void Canvas_Animator::Awake() {
    _cg = GetComponent<CanvasGroup>();
    _rt = GetComponent<RectTransform>();
}

void Canvas_Animator::SetVisible(bool on) { SetVisible(on, on); }

// Takes effect at once but stops no routine: a fade running towards the opposite state carries on
// in its next frame.
void Canvas_Animator::SetVisible(bool on, bool interactable) {
    if (!_cg) return;
    _cg->alpha = on ? 1.0f : 0.0f;
    _cg->interactable = interactable;
    _cg->blocksRaycasts = interactable;
}

// blocksRaycasts stays as it was, unlike in SetVisible.
void Canvas_Animator::SetInteractable(bool on) {
    if (_cg) _cg->interactable = on;
}

// Stops only the fade started through Play before, so two of them never write the alpha against
// each other.
void Canvas_Animator::Play(Routine fade) {
    StopCoroutine(_playing);
    _playing = StartCoroutine(std::move(fade));
}

RectTransform* Canvas_Animator::GetRT() const { return _rt.get(); }

float Canvas_Animator::Advance(float& p, float rate) const {
    // Unscaled time keeps fades running while game time is stopped. Progress is capped at 1: a
    // rate of 2 adds 0.2 in a 0.1 s frame.
    p = std::min(p + rate * Time::unscaledDeltaTime(), 1.0f);
    return Mathf::Clamp01(_curve.Evaluate(p));
}

void Canvas_Animator::SlideAnchored(const std::optional<Path>& path, float e) {
    if (!path || !_rt) return;
    const Vector3 at = path->from + (path->to - path->from) * e;
    _rt->SetAnchoredPosition({at.x, at.y});
}

Routine Canvas_Animator::FadeIn(float speed, bool interactable) { return FadeInAlong(speed, interactable, {}); }

Routine Canvas_Animator::FadeInMove(float speed, Vector3 oldPos, Vector3 newPos, bool interactable) {
    return FadeInAlong(speed, interactable, Path{oldPos, newPos});
}

Routine Canvas_Animator::FadeOut(float speed) { return FadeOutAlong(speed, 0, {}); }

Routine Canvas_Animator::FadeOutMove(float speed, Vector3 oldPos, Vector3 newPos) {
    return FadeOutAlong(speed, 0, Path{oldPos, newPos});
}

// A fixed rate of one per second, from wherever the panel's alpha stands now.
Routine Canvas_Animator::FadeSuddenly(float currentAlpha) { return FadeOutAlong(1, 1 - currentAlpha, {}); }

Routine Canvas_Animator::FadeInAlong(float speed, bool interactable, std::optional<Path> path) {
    // Follows the curve from its start, whatever the alpha is now; the touch flags
    // are only set once the panel is fully shown.
    float p = 0;
    for (;;) {
        if (!_cg) co_return;
        // The exact comparison works because Advance clamps to 1. A panel already at full alpha
        // gets its flags and ends here, without sliding along the path.
        if (_cg->alpha == 1) {
            _cg->interactable = interactable;
            _cg->blocksRaycasts = interactable;
            co_return;
        }
        const float e = Advance(p, speed);
        _cg->alpha = e;
        SlideAnchored(path, e);
        co_await NextFrame{};
    }
}

Routine Canvas_Animator::FadeOutAlong(float speed, float startProgress, std::optional<Path> path) {
    // FadeSuddenly at alpha 0.4 starts from 0.6 and needs about 0.4 s; the other fades start from
    // 0, whatever the alpha is.
    float p = startProgress;
    if (_cg) {
        // Touch goes off before the first step, so a panel that is fading out no longer responds.
        _cg->interactable = false;
        _cg->blocksRaycasts = false;
    }
    for (;;) {
        if (!_cg || _cg->alpha == 0) co_return;
        const float e = Advance(p, speed);
        _cg->alpha = 1 - e;
        SlideAnchored(path, e);
        co_await NextFrame{};
    }
}

Routine Canvas_Animator::Move(float speed, Vector3 oldPos, Vector3 newPos) {
    float p = 0;
    for (;;) {
        // Works on the transform's position, not the anchored one the fades slide. A panel already
        // at newPos stays put; otherwise the path starts from oldPos, wherever the panel is now.
        if (transform().position() == newPos) co_return;
        const float e = Advance(p, speed);
        transform().SetPosition(oldPos + (newPos - oldPos) * e);
        co_await NextFrame{};
    }
}
