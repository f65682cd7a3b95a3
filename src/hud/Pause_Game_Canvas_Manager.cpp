/*
 * Turns the level's pause and end events into fades of one canvas. Start finds the level manager,
 * subscribes and hides the canvas; from then on the handlers pick a fade and hand it to Fade, or
 * skip the fade through ShowAtOnce. Without a Canvas_Animator the handlers do nothing.
 */
#include "hud/Pause_Game_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "hud/LevelLookup.hpp"

namespace {
constexpr float FadeSpeed = 6;
constexpr float EndFadeSpeed = 1.5f;
}  // namespace

void Pause_Game_Canvas_Manager::Start() {
    _manager = LevelLookup::LevelManager();
    if (_manager) {
        // The lambda calls the virtual handler, so a derived card's override receives the event
        // without a subscription of its own.
        _manager->GamePause.Subscribe(*this, [this](Object* s, const GamePauseEventArgs& e) { GamePause(s, e); });
        if (_neededForEnd)
            _manager->GameEnd.Subscribe(*this, [this](Object* s, const GameEndEventArgs& e) { GameEnd(s, e); });
    }
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) _canvasAnimator->SetVisible(false);
}

void Pause_Game_Canvas_Manager::Fade(Routine fade) {
    if (_canvasAnimator) _canvasAnimator->Play(std::move(fade));
}

void Pause_Game_Canvas_Manager::ShowAtOnce() {
    if (!_canvasAnimator) return;
    // Stopped first, so that a fade still running cannot go on changing the card once it is
    // visible.
    _canvasAnimator->StopPlaying();
    _canvasAnimator->SetVisible(true);
}

void Pause_Game_Canvas_Manager::GamePause(Object* /*sender*/, const GamePauseEventArgs& e) {
    if (!_canvasAnimator) return;
    if (!e.wasGamePaused)
        Fade(_canvasAnimator->FadeOut(FadeSpeed));
    else if (e.onAppClose)
        ShowAtOnce();
    else
        Fade(_canvasAnimator->FadeIn(FadeSpeed, interactable));
}

void Pause_Game_Canvas_Manager::GameEnd(Object* /*sender*/, const GameEndEventArgs& /*e*/) {
    if (_canvasAnimator) Fade(_canvasAnimator->FadeIn(EndFadeSpeed, interactable));
}
