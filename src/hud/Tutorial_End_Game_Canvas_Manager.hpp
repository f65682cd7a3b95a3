#pragma once
#include "hud/End_Game_Canvas_Manager.hpp"

// The tutorial's end card: the title, the three pairs of texts and the way on; no
// stars, no records, no score report. A first completion marks the tutorial as
// played and sends the player on to the start screen.
class Tutorial_End_Game_Canvas_Manager : public End_Game_Canvas_Manager {
public:
    static constexpr int WayOn = BeforeStars;  // the element after the pairs: restart and continue

    void GameEnd(Object* sender, const GameEndEventArgs& e) override;
    Routine EndCardDescends(int points) override;
    void TutorialCompleted();
};
