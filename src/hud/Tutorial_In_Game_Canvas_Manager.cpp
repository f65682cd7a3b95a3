/*
 * Shows and hides one tutorial panel in answer to three events of the tutorial's level manager.
 * Start subscribes and hides the panel; the handlers then play fades on its Canvas_Animator.
 * _UIHasAppeared links them: until the first UIAppear event, a resume leaves the panel hidden.
 */
#include "hud/Tutorial_In_Game_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "hud/LevelLookup.hpp"
#include "level/Tutorial_Score_Manager.hpp"

namespace {
constexpr float AppearSpeed = 1;
constexpr float FadeSpeed = 6;
}  // namespace

void Tutorial_In_Game_Canvas_Manager::Start() {
    // The cast gives null under any other kind of level manager; nothing is subscribed then, and
    // the panel stays hidden.
    _manager = dynamic_cast<Tutorial_Score_Manager*>(LevelLookup::LevelManager());
    if (_manager) {
        _manager->GameEnd.Subscribe(*this, [this](Object* s, const GameEndEventArgs& e) { GameEnd(s, e); });
        _manager->GamePause.Subscribe(*this, [this](Object* s, const GamePauseEventArgs& e) { GamePause(s, e); });
        _manager->UIAppear.Subscribe(*this, [this](Object* s, const UIAppearingEventArgs& e) { UIAppear(s, e); });
    }
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) _canvasAnimator->SetVisible(false);
}

void Tutorial_In_Game_Canvas_Manager::UIAppear(Object* /*sender*/, const UIAppearingEventArgs& e) {
    // Set before the name test, so an event meant for another panel counts here too.
    _UIHasAppeared = true;
    if (!_canvasAnimator) return;
    if ((e.Score && _name == "Score") || (e.VIPTag && _name == "VIPTag"))
        _canvasAnimator->Play(_canvasAnimator->FadeIn(AppearSpeed, interactable));
}

void Tutorial_In_Game_Canvas_Manager::GamePause(Object* /*sender*/, const GamePauseEventArgs& e) {
    if (!_canvasAnimator) return;
    // The reverse of a pause card: this panel fades out on pause and in on resume.
    if (e.wasGamePaused)
        _canvasAnimator->Play(_canvasAnimator->FadeOut(FadeSpeed));
    else if (_UIHasAppeared)
        _canvasAnimator->Play(_canvasAnimator->FadeIn(FadeSpeed, interactable));
}

void Tutorial_In_Game_Canvas_Manager::GameEnd(Object* /*sender*/, const GameEndEventArgs& /*e*/) {
    if (_canvasAnimator) _canvasAnimator->Play(_canvasAnimator->FadeOut(FadeSpeed));
}
