#pragma once
#include "platform/input/PointingDevice.hpp"

// A stylus: where its tip is and whether the tip touches the screen.
class Pen : public PointingDevice {
public:
    Pen()
        : PointingDevice(ControlId::PenPosition, ControlId::PenTip, InputEvent::Kind::PenMove,
                         InputEvent::Kind::PenDown, InputEvent::Kind::PenUp) {}

    const InputControl& tip() const { return _button; }
};
