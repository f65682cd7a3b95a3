#pragma once
#include "platform/input/PointingDevice.hpp"

// The mouse: where the pointer is and whether its left button is held.
class Mouse : public PointingDevice {
public:
    Mouse()
        : PointingDevice(ControlId::MousePosition, ControlId::MouseLeftButton, InputEvent::Kind::MouseMove,
                         InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp) {}

    const InputControl& leftButton() const { return _button; }
};
