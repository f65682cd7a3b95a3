#pragma once
#include "hud/Pause_Game_Canvas_Manager.hpp"

// A pause card of the tutorial. One marked FirstTutorialDeactivated stays away
// until the tutorial has been completed once ("TutorialPlayed").
class Tutorial_Pause_Game_Canvas_Manager : public Pause_Game_Canvas_Manager {
public:
    bool FirstTutorialDeactivated = false;

    void GamePause(Object* sender, const GamePauseEventArgs& e) override;

private:
    bool MayShow() const;
};
