#pragma once
#include "level/Touch_Controller.hpp"

// The tutorial's taps: as in every level, plus the script's hold on them. The first
// tap that hits a landing door starts the script; taps that miss before then show
// the first statement again. The script switches touch off while the hurried
// passenger waits, and pausing must not switch it back on meanwhile.
class Tutorial_Touch_Controller : public Touch_Controller {
public:
    void ContactOccurred(const CallbackContext& context, int touchIndex) override;
    void GamePaused(Object* sender, const GamePauseEventArgs& e) override;
    // By the tutorial manager: switches touch and counts the switch.
    void ToggleTouch(bool touchEnabled);

private:
    bool _firstPress = true;  // no tap has hit a landing door yet
    // The script's switches so far; while exactly 1, touch is held off for the hurried passenger.
    int _deactivateForImpatience = 0;
};
