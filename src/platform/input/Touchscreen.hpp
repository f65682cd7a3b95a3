#pragma once
#include <array>

#include "platform/input/InputEvent.hpp"
#include "platform/input/TouchControl.hpp"

// Three finger slots and the primary touch. Backends put each new finger in the
// lowest free slot. A finger that touches down while no finger is the primary
// touch becomes the primary touch until it lifts, so with lowest-free-slot
// assignment every finger is either the primary touch or touch1/touch2.
class Touchscreen {
public:
    static constexpr int kTouchCount = 3;

    Touchscreen();

    const TouchControl& primaryTouch() const { return _primary; }
    const TouchControl& touch(int slot) const { return _touches.at(slot); }
    // The slot of the primary touch, or -1 when no finger is primary.
    int primarySlot() const { return _primarySlot; }

    // Applies a Touch event. Fingers beyond the third, moves and lifts of a finger
    // that is not down, and a second down of a finger that is down (a move) are
    // taken as gently as a real screen would: no phantom presses.
    void Apply(const InputEvent& e, const ControlWriter& write);
    // The start of a frame: deltas count movement since the previous frame.
    void ResetDeltas(const ControlWriter& write);

private:
    void MoveTo(TouchControl& t, Vector2 to, const ControlWriter& write);

    TouchControl _primary;
    std::array<TouchControl, kTouchCount> _touches;
    int _primarySlot = -1;
};
