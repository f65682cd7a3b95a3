#pragma once
#include "platform/input/InputControl.hpp"
#include "platform/input/InputValue.hpp"

class InputAction;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What an action callback is told: which action, the phase it reports, the
// control that caused it and that control's value at that moment, and when.
// Valid only during the callback.
struct CallbackContext {
    InputAction* action = nullptr;
    const InputControl* control = nullptr;  // null for a cancel without a driving control
    InputActionPhase phase = InputActionPhase::Waiting;
    double time = 0;       // when this happened (engine unscaled clock, seconds)
    double startTime = 0;  // when the current interaction started (== time for a lone perform)
    InputValue value;

    template <class T>
    T ReadValue() const {
        return value.Read<T>();
    }
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
};
