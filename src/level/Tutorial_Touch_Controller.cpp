#include "level/Tutorial_Touch_Controller.hpp"

#include "level/Tutorial_Score_Manager.hpp"

void Tutorial_Touch_Controller::ContactOccurred(const CallbackContext& /*context*/, int touchIndex) {
    if (!_touchEnabled) {
        RefuseTouch(touchIndex);
        return;
    }
    auto* tutorial = dynamic_cast<Tutorial_Score_Manager*>(_manager.get());
    if (CallDoorUnderTouch(touchIndex)) {
        if (_firstPress) {
            _firstPress = false;
            if (tutorial) tutorial->StepOne();
        }
    } else if (_firstPress && tutorial && !OnAControl(touchIndex)) {
        // A press on a button (the pause button) is the interface's, not a tap that missed.
        tutorial->StepZero();
    }
}

void Tutorial_Touch_Controller::GamePaused(Object* /*sender*/, const GamePauseEventArgs& e) {
    if (_deactivateForImpatience != 1) _touchEnabled = !e.wasGamePaused;
}

void Tutorial_Touch_Controller::ToggleTouch(bool touchEnabled) {
    _touchEnabled = touchEnabled;
    ++_deactivateForImpatience;
}
