/*
 * Handles the end of the tutorial: a score above zero records the completion, then the end card is
 * revealed by a coroutine. The achievement calls are skipped when _ap is null, but the card still
 * comes.
 */
#include "hud/Tutorial_End_Game_Canvas_Manager.hpp"

#include "app/App_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "hud/LevelLookup.hpp"
#include "level/Level_Scene_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

void Tutorial_End_Game_Canvas_Manager::GameEnd(Object* /*sender*/, const GameEndEventArgs& e) {
    const int points = e.TotalScore;
    if (points > 0) {
        TutorialCompleted();
        if (points == 1 && _ap) _ap->LogAchievement(BareMinimumAchievement);
    }
    if (_ap) _ap->DisplayAchievement();
    StartCoroutine(EndCardDescends(points));
}

Routine Tutorial_End_Game_Canvas_Manager::EndCardDescends(int points) {
    co_await RevealPairs(points, "tutorialFailed", 1);
    // Runs only after RevealPairs has finished, so the way on appears last.
    Activate(WayOn);
    PlayEndCardNoise();
}

void Tutorial_End_Game_Canvas_Manager::TutorialCompleted() {
    SaveStore* store = Engine::current().Service<ProgressStore>().store();
    // Both the save and the jump to the start scene lie behind this check: a replay, or a missing
    // store, leaves goToStartScene untouched.
    if (!store || Saved_Progress::Load(*store, Saved_Progress::TutorialPlayed())) return;
    Saved_Progress::Save(*store, Saved_Progress::TutorialPlayed(), true);
    if (GameObject* gm = LevelLookup::ManagerObject())
        if (auto* lsm = gm->GetComponent<Level_Scene_Manager>()) lsm->goToStartScene = true;
}
