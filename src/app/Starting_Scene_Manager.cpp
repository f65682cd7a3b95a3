/*
 * Runs the start screen, which either passes a first run on to the tutorial or leads to the menu.
 * Awake makes that choice and leaves it in a flag, so that Start can skip its lookups and the
 * music. A press on the button goes through StartTheGame, which sounds the cue and starts a
 * coroutine that moves the button and its label each frame until the menu is loaded.
 */
#include "app/Starting_Scene_Manager.hpp"

#include "app/App_Manager.hpp"
#include "app/Main_Scene_Audio_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIText.hpp"

namespace {
constexpr float LabelOut = 0.25f;  // the label has faded out; it fades back in until the menu opens
constexpr float MenuAfter = 0.5f;
constexpr int StartScreenTrack = 0;
}  // namespace

void Starting_Scene_Manager::Awake() {
    const SaveStore* store = Engine::current().Service<ProgressStore>().store();
    // Without a store the tutorial counts as unplayed, just as with a missing key.
    if (store && Saved_Progress::Load(*store, Saved_Progress::TutorialPlayed())) return;
    _toTutorial = true;
    Scenes::LoadScene("Tutorial");
}

void Starting_Scene_Manager::Start() {
    if (_toTutorial) return;
    if (GameObject* app = GameObject::FindWithTag("GameHasStarted")) _ap = app->GetComponent<App_Manager>();
    if (_playButtonOpacity) _playButtonText = _playButtonOpacity->gameObject()->GetComponentInChildren<UIText>();
    if (_ap && _ap->ResetMusic) _ap->RestartMusic(StartScreenTrack);
}

void Starting_Scene_Manager::StartTheGame() {
    if (auto* cues = GetComponent<Main_Scene_Audio_Manager>()) cues->MenuPress();
    // A second press while this runs starts another copy; the first to finish opens the menu.
    StartCoroutine(PressPlay());
}

Routine Starting_Scene_Manager::PressPlay() {
    float timer = 0;
    for (bool first = true;; first = false) {
        if (!first && timer > MenuAfter) {
            Scenes::LoadScene("Main_Menu");
            co_return;
        }
        timer += Time::deltaTime();
        auto eased = [this](float p) { return Mathf::Clamp01(_curve.Evaluate(p)); };
        // Doubled, the timer reaches 1 at 0.5 s, just as the menu falls due.
        if (_playButton) _playButton->SetFloat("Progress", eased(timer * 2));
        if (_playButtonOpacity) {
            if (timer < LabelOut) {
                // Falls from 1 to 0: at 0.1 s the curve is read at (0.25 - 0.1) * 4 = 0.6.
                _playButtonOpacity->alpha = eased((LabelOut - timer) * 4);
            } else {
                // Set only once the fade-out is over, so the wording changes while the label is at
                // its faintest.
                if (_playButtonText) _playButtonText->text = "Play";
                _playButtonOpacity->alpha = eased((timer - LabelOut) * 4);
            }
        }
        co_await NextFrame{};
    }
}
