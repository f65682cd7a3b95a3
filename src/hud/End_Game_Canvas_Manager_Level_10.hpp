#pragma once
#include "hud/End_Game_Canvas_Manager.hpp"

// The final level's end card: a won level announces its end twice, and the card
// (records included) waits for the second, once the credit sequence is over.
class End_Game_Canvas_Manager_Level_10 : public End_Game_Canvas_Manager {
public:
    void GameEnd(Object* sender, const GameEndEventArgs& e) override {
        if (e.TotalScore <= 0 || e.CreditSequenceOver) End_Game_Canvas_Manager::GameEnd(sender, e);
    }
};
