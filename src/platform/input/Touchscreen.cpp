/*
 * Keeps three finger slots and mirrors one of them into the primary touch. A finger's own controls
 * are written before the matching primary ones, and callbacks run inside each write, so the order
 * of writes decides what a callback can read.
 */
#include "platform/input/Touchscreen.hpp"

Touchscreen::Touchscreen()
    : _primary(ControlId::PrimaryTouchPress),
      _touches{TouchControl(ControlId::Touch0Press), TouchControl(ControlId::Touch1Press),
               TouchControl(ControlId::Touch2Press)} {}

void Touchscreen::Apply(const InputEvent& e, const ControlWriter& write) {
    if (e.finger < 0 || e.finger >= kTouchCount) return;
    TouchControl& t = _touches[e.finger];
    const bool down = t.isInProgress();
    switch (e.kind) {
        case InputEvent::Kind::TouchDown: {
            // A repeated down moves the finger instead, so its delta counts the jump and its press
            // does not fire again.
            if (down) return Apply({InputEvent::Kind::TouchMove, e.time, e.position, e.finger}, write);
            // The slot is claimed before the first write, so callbacks of this down already see it
            // in primarySlot().
            if (_primarySlot < 0) _primarySlot = e.finger;
            const bool primary = _primarySlot == e.finger;
            // Positions before presses: a press callback reads the new position.
            write(t._delta, InputValue::Vector({}));
            write(t._position, InputValue::Vector(e.position));
            if (primary) {
                write(_primary._delta, InputValue::Vector({}));
                write(_primary._position, InputValue::Vector(e.position));
            }
            write(t._press, InputValue::Button(1));
            if (primary) write(_primary._press, InputValue::Button(1));
            return;
        }
        case InputEvent::Kind::TouchMove:
            if (!down) return;
            MoveTo(t, e.position, write);
            if (_primarySlot == e.finger) MoveTo(_primary, e.position, write);
            return;
        case InputEvent::Kind::TouchUp:
            if (!down) return;
            write(t._press, InputValue::Button(0));
            if (_primarySlot == e.finger) {
                // Cleared before the primary release is written. Fingers still down are not
                // promoted; the next new down takes the role.
                _primarySlot = -1;
                write(_primary._press, InputValue::Button(0));
            }
            return;
        default:
            return;
    }
}

// Deltas add up within a frame: moves from x 10 to 13 and then to 18 give 3 + 5 = 8. The delta is
// written first, so its callback still reads the old position.
void Touchscreen::MoveTo(TouchControl& t, Vector2 to, const ControlWriter& write) {
    const Vector2 from = t._position.ReadValue<Vector2>();
    write(t._delta, InputValue::Vector(t._delta.ReadValue<Vector2>() + (to - from)));
    write(t._position, InputValue::Vector(to));
}

void Touchscreen::ResetDeltas(const ControlWriter& write) {
    write(_primary._delta, InputValue::Vector({}));
    for (TouchControl& t : _touches) write(t._delta, InputValue::Vector({}));
}
