/*
 * Ties a HUD panel's visibility to the level's events. Start subscribes to the end and pause
 * events and shows the panel at once; the handlers then fade it through Canvas_Animator's Play, so
 * a new fade replaces the one still running.
 */
#include "hud/In_Game_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "hud/LevelLookup.hpp"

namespace {
constexpr float FadeSpeed = 6;
}

void In_Game_Canvas_Manager::Start() {
    _manager = LevelLookup::LevelManager();
    if (_manager) {
        _manager->GameEnd.Subscribe(*this, [this](Object* s, const GameEndEventArgs& e) { GameEnd(s, e); });
        _manager->GamePause.Subscribe(*this, [this](Object* s, const GamePauseEventArgs& e) { GamePause(s, e); });
    }
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) _canvasAnimator->SetVisible(true);
}

void In_Game_Canvas_Manager::GameEnd(Object* /*sender*/, const GameEndEventArgs& /*e*/) {
    if (_canvasAnimator) _canvasAnimator->Play(_canvasAnimator->FadeOut(FadeSpeed));
}

void In_Game_Canvas_Manager::GamePause(Object* /*sender*/, const GamePauseEventArgs& e) {
    if (!_canvasAnimator) return;
    if (!e.wasGamePaused) {
        _canvasAnimator->Play(_canvasAnimator->FadeIn(FadeSpeed, interactable));
    } else if (e.onAppClose) {
        // The running fade is stopped first, as its next step would change the alpha again after
        // the panel is hidden at once.
        _canvasAnimator->StopPlaying();
        _canvasAnimator->SetVisible(false);
    } else {
        _canvasAnimator->Play(_canvasAnimator->FadeOut(FadeSpeed));
    }
}
