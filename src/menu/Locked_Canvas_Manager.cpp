/*
 * Shows or hides one panel on the manager's LevelLocked event, matching the event's Unlocked value
 * against _playButton. Returning from the credits takes a separate, delayed path.
 */
#include "menu/Locked_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "menu/MenuLookup.hpp"

void Locked_Canvas_Manager::Start() {
    _canvasAnimator = GetComponent<Canvas_Animator>();
    _gameManager = MenuLookup::Manager();
    if (_gameManager)
        _gameManager->LevelLocked.Subscribe(
            *this, [this](Object*, const Main_Scene_Manager::LockedEventArgs& e) { LevelLocked(e); });
    if (_canvasAnimator) _canvasAnimator->SetVisible(_playButton);
}

void Locked_Canvas_Manager::LevelLocked(const Main_Scene_Manager::LockedEventArgs& e) {
    if (!_canvasAnimator) return;
    const float m = e.Multiplier;
    if (e.ForCreditScene) {
        // Back from the credits; at the menu's first frame (m = 0) the start-up state stands.
        if (_playButton && m > 0) StartCoroutine(CreditReappear(m));
        return;
    }
    const bool fits = e.Unlocked == _playButton;
    // A multiplier of 0 comes from the manager's Start and sets the panel at once, without a fade.
    if (m == 0)
        _canvasAnimator->SetVisible(fits);
    else if (fits)
        StartCoroutine(_canvasAnimator->FadeIn(2 * m, true));
    else
        StartCoroutine(_canvasAnimator->FadeOut(2 * m));
}

Routine Locked_Canvas_Manager::CreditReappear(float m) {
    // At m = 1 this waits 0.5 s before fading; the caller's m > 0 test also keeps the division
    // valid.
    co_await WaitForSeconds{0.5f / m};
    if (_canvasAnimator) co_await _canvasAnimator->FadeIn(2 * m, true);
}
