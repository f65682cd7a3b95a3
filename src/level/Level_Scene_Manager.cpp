/*
 * Both exits set the time scale back to 1 and play the exit cue through the audio manager found at
 * Start before they load a scene. Leaving an ordinary level for the menu also records which scene
 * was active.
 */
#include "level/Level_Scene_Manager.hpp"

#include "app/In_Game_Audio_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"

namespace {
constexpr const char* TutorialScene = "Tutorial";
constexpr const char* MenuScene = "Main_Menu";
constexpr const char* StartScene = "Starting_Scene";
}  // namespace

void Level_Scene_Manager::Start() { _am = GetComponent<In_Game_Audio_Manager>(); }

void Level_Scene_Manager::MainMenu() {
    Time::SetTimeScale(1);
    if (Scenes::ActiveSceneName() != TutorialScene) {
        // The index is read while this level is still the active scene. The tutorial skips the
        // save, so it never replaces the building last played.
        if (SaveStore* store = Engine::current().Service<ProgressStore>().store())
            Saved_Progress::Save(*store, Saved_Progress::ActiveScene(), Scenes::ActiveSceneIndex());
        PlayExit();
        if (_am) _am->ExitLevelRestartMusic();
    } else {
        PlayExit();
        if (_am) _am->RestartMusic();
    }
    Scenes::LoadScene(goToStartScene ? StartScene : MenuScene);
}

void Level_Scene_Manager::Restart() {
    PlayExit();
    if (_am) {
        _am->Restart();
        _am->RestartMusic();
    }
    Time::SetTimeScale(1);
    Scenes::LoadScene(Scenes::ActiveSceneIndex());
}

void Level_Scene_Manager::PlayExit() {
    if (_am) _am->Exit();
}
