/*
 * Adds one condition to the pause card: whether it may appear at this pause. The inherited Start
 * makes the subscription, and its virtual call arrives at GamePause here.
 */
#include "hud/Tutorial_Pause_Game_Canvas_Manager.hpp"

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "hud/Canvas_Animator.hpp"
#include "platform/core/Engine.hpp"

namespace {
constexpr float FadeSpeed = 6;
}

// Read at every pause: the tutorial may have been completed since the card started.
bool Tutorial_Pause_Game_Canvas_Manager::MayShow() const {
    if (!FirstTutorialDeactivated) return true;
    // With no store the completion cannot be read, and a marked card stays hidden.
    const SaveStore* store = Engine::current().Service<ProgressStore>().store();
    return store && Saved_Progress::Load(*store, Saved_Progress::TutorialPlayed());
}

void Tutorial_Pause_Game_Canvas_Manager::GamePause(Object* /*sender*/, const GamePauseEventArgs& e) {
    if (!_canvasAnimator) return;
    // Resume is handled before MayShow is asked, so a fade-out never depends on saved progress.
    if (!e.wasGamePaused)
        Fade(_canvasAnimator->FadeOut(FadeSpeed));
    else if (!MayShow())
        return;
    else if (e.onAppClose)
        ShowAtOnce();
    else
        Fade(_canvasAnimator->FadeIn(FadeSpeed, interactable));
}
