/*
 * Fades a card in from above and out again on the manager's OpenCredits event, between its
 * laid-out position and one 100 units higher. This card and the building card take turns: Reappear
 * waits for the other's flag, and Vanish sets _canStartSCCAnimation once it has finished.
 */
#include "menu/Credits_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "menu/MenuLookup.hpp"
#include "menu/Selection_Card_Canvas_Manager.hpp"
#include "platform/ui/RectTransform.hpp"

void Credits_Canvas_Manager::Start() {
    _gameManager = MenuLookup::Manager();
    if (_gameManager)
        _gameManager->OpenCredits.Subscribe(*this, [this](Object*, const Main_Scene_Manager::OpenCreditsEventArgs& e) {
            if (e.CreditsOpened)
                StartCoroutine(Reappear(e.Multiplier));
            else
                StartCoroutine(Vanish());
        });
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) _canvasAnimator->SetVisible(false);
    if (auto* rt = GetComponent<RectTransform>()) {
        const Vector2 at = rt->anchoredPosition();
        _oriPos = {at.x, at.y, 0};
        _upPos = {at.x, at.y + Slide, 0};
    }
}

Routine Credits_Canvas_Manager::Reappear(float m) {
    while (!(_sccm && _sccm->CanStartCreditAnimation())) co_await NextFrame{};
    if (_canvasAnimator) co_await _canvasAnimator->FadeInMove(2 * m, _upPos, _oriPos, false);
    // Called after the fade, because Done clears the manager's busy flag and lets the next move
    // begin.
    if (_gameManager) _gameManager->Done();
}

Routine Credits_Canvas_Manager::Vanish() {
    if (_canvasAnimator) co_await _canvasAnimator->FadeOutMove(2, _oriPos, _upPos);
    _canStartSCCAnimation = true;
}
