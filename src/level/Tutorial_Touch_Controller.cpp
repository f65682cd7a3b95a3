#include "level/Tutorial_Touch_Controller.hpp"

#include "building/Elevator_Door.hpp"
#include "hud/End_Game_Canvas_Manager.hpp"
#include "level/Tutorial_Score_Manager.hpp"

void Tutorial_Touch_Controller::ContactOccurred(const CallbackContext& /*context*/, int touchIndex) {
    if (_touchEnabled) {
        auto* tutorial = dynamic_cast<Tutorial_Score_Manager*>(_manager.get());
        if (Elevator_Door* door = DoorUnderTouch(touchIndex)) {
            door->ED_CallLift();
            if (_firstPress) {
                _firstPress = false;
                if (tutorial) tutorial->StepOne();
            }
        } else if (_firstPress && tutorial) {
            tutorial->StepZero();
        }
    } else if (_gameOver) {
        if (_egcm) _egcm->TapToSkip();
    }
}

void Tutorial_Touch_Controller::GamePaused(Object* /*sender*/, const GamePauseEventArgs& e) {
    if (_deactivateForImpatience != 1) _touchEnabled = !e.wasGamePaused;
}

void Tutorial_Touch_Controller::ToggleTouch(bool touchEnabled) {
    _touchEnabled = touchEnabled;
    ++_deactivateForImpatience;
}
