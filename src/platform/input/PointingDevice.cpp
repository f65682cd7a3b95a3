/*
 * Turns one pointer event into control writes; an up releases the button and ignores the event's
 * position.
 */
#include "platform/input/PointingDevice.hpp"

void PointingDevice::Apply(const InputEvent& e, const ControlWriter& write) {
    if (e.kind == _move || e.kind == _down) write(_position, InputValue::Vector(e.position));
    if (e.kind == _down) write(_button, InputValue::Button(1));
    if (e.kind == _up) write(_button, InputValue::Button(0));
}
