#pragma once
#include "platform/input/Keyboard.hpp"
#include "platform/math/Vector2.hpp"

// One thing a device did, as a backend reports it. Positions are screen pixels
// with the origin at the bottom-left corner (the camera's ScreenPointToRay uses
// the same convention). Times are seconds on the engine's unscaled clock.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseMove, MouseDown, MouseUp, PenMove, PenDown, PenUp, KeyDown };

    Kind kind = Kind::TouchDown;
    double time = 0;
    Vector2 position;      // unused by the Up kinds: a control keeps its last position
    int finger = 0;        // touch slot 0..2 (Touch kinds only)
    Key key = Key::Enter;  // KeyDown only
};
