/*
 * Keeps the wanted state in _shown and stops the running fade before starting another, so a quick
 * Show and Hide don't compete.
 */
#include "menu/Info_Card.hpp"

#include "hud/Canvas_Animator.hpp"
#include "platform/core/GameObject.hpp"

namespace {
constexpr float FadeSpeed = 6;
}

void Info_Card::Start() {
    _canvasAnimator = GetComponent<Canvas_Animator>();
    // A Show that came before Start must not be hidden again here.
    if (_canvasAnimator && !_shown) _canvasAnimator->SetVisible(false);
}

void Info_Card::Show() {
    _shown = true;
    StopAllCoroutines();
    if (!_canvasAnimator) _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) StartCoroutine(_canvasAnimator->FadeIn(FadeSpeed, true));
}

void Info_Card::Hide() {
    _shown = false;
    StopAllCoroutines();
    if (_canvasAnimator) StartCoroutine(_canvasAnimator->FadeOut(FadeSpeed));
}
