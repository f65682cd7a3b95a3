#pragma once
#include "platform/input/InputControl.hpp"

// One touch of the touchscreen: whether it is down, where, and how far it
// moved since the previous frame.
class TouchControl {
public:
    explicit TouchControl(ControlId pressId)
        : _press(pressId),
          _position(static_cast<ControlId>(static_cast<int>(pressId) + 1)),
          _delta(static_cast<ControlId>(static_cast<int>(pressId) + 2)) {}

    const InputControl& press() const { return _press; }
    const InputControl& position() const { return _position; }
    const InputControl& delta() const { return _delta; }
    bool isInProgress() const { return _press.isPressed(); }

private:
    friend class Touchscreen;
    InputControl _press;
    InputControl _position;
    InputControl _delta;
};
