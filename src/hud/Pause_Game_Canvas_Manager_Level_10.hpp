#pragma once
#include "hud/Pause_Game_Canvas_Manager.hpp"

// A final-level panel that shows at the end: after the credit sequence of a won
// level, at once for a lost one.
class Pause_Game_Canvas_Manager_Level_10 : public Pause_Game_Canvas_Manager {
public:
    void GameEnd(Object* sender, const GameEndEventArgs& e) override {
        if (e.TotalScore <= 0 || e.CreditSequenceOver) Pause_Game_Canvas_Manager::GameEnd(sender, e);
    }
};
