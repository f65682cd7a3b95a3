#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class In_Game_Audio_Manager;

// The two ways out of a level, bound to the pause and end cards' buttons:
// restart the level, or leave for the menu (for the start screen after the
// first completed tutorial). Either resets the time scale, since the level
// may be paused, and plays the exit cue over the change of scene.
class Level_Scene_Manager : public Component {
public:
    // Set by the tutorial's end card the first time the tutorial is completed.
    bool goToStartScene = false;

    void MainMenu();
    void Restart();

protected:
    void Start() override;

private:
    void PlayExit();

    Ref<In_Game_Audio_Manager> _am;
};
