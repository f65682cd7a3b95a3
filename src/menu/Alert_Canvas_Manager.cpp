/*
 * Shows a short alert about missing stars, driven by two events of the menu manager. One event
 * starts a routine that rewrites the label, fades the canvas in, holds it and fades it out; the
 * other cuts that short with a fade from the present opacity. The label has two writers, the
 * subscription made in OnEnable and the localized text fetched in Start, so IssueWarning refreshes
 * the one it needs before fading.
 */
#include "menu/Alert_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "menu/MenuLookup.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIText.hpp"

void Alert_Canvas_Manager::OnEnable() {
    _text = GetComponent<UIText>();
    if (!_localStringValue) return;
    _localStringValue->SetArgument(0, 2);
    _textListener = _localStringValue->Subscribe([this](const std::string& text) {
        if (_text) _text->text = text;
    });
}

void Alert_Canvas_Manager::OnDisable() {
    // Zero stands for no subscription, so a second disable finds nothing to remove.
    if (_localStringValue && _textListener) _localStringValue->Unsubscribe(_textListener);
    _textListener = 0;
}

void Alert_Canvas_Manager::Start() {
    _canvasAnimator = GetComponent<Canvas_Animator>();
    _gameManager = MenuLookup::Manager();
    if (_gameManager) {
        using M = Main_Scene_Manager;
        _gameManager->Alert.Subscribe(*this, [this](Object*, const M::AlertEventArgs& e) {
            // A repeated press restarts the alert, so two routines never fight over the canvas.
            StopAllCoroutines();
            StartCoroutine(IssueWarning(e.StarsNeeded));
        });
        _gameManager->LevelLocked.Subscribe(*this, [this](Object*, const M::LockedEventArgs& e) {
            // A building that is still locked leaves a running alert alone.
            if (!e.Unlocked || !_canvasAnimator) return;
            StopAllCoroutines();
            const auto* group = GetComponent<CanvasGroup>();
            StartCoroutine(_canvasAnimator->FadeSuddenly(group ? group->alpha : 0));
        });
    }
    if (_canvasAnimator) _canvasAnimator->SetVisible(false);
    if (_text) _lse = _text->localized();
}

Routine Alert_Canvas_Manager::IssueWarning(int starsNeeded) {
    if (starsNeeded == 1) {
        // Said again even when the binding already names it: the count's sentence may have
        // written over the label since.
        if (_lse) {
            _lse->SetEntry("MenuTable", "locked_1");
            _lse->Refresh();
        }
    } else if (_localStringValue) {
        _localStringValue->SetArgument(0, starsNeeded);
        _localStringValue->Refresh();
    }
    if (!_canvasAnimator) co_return;
    co_await _canvasAnimator->FadeIn(6, false);
    co_await WaitForSeconds{1};
    co_await _canvasAnimator->FadeOut(1);
}
