#pragma once
#include "platform/input/InputControl.hpp"
#include "platform/input/InputEvent.hpp"

// A device with one position and one button (the mouse, the pen).
class PointingDevice {
public:
    const InputControl& position() const { return _position; }

    // Applies this device's move, down and up events; a down moves first, so
    // a press callback reads where the press happened.
    void Apply(const InputEvent& e, const ControlWriter& write);

protected:
    PointingDevice(ControlId position, ControlId button, InputEvent::Kind move, InputEvent::Kind down,
                   InputEvent::Kind up)
        : _position(position), _button(button), _move(move), _down(down), _up(up) {}

    InputControl _position;
    InputControl _button;

private:
    InputEvent::Kind _move, _down, _up;
};
