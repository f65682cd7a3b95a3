#pragma once

class InputSystem;

// A source of device events (GLFW, the browser, a script). The input system
// polls it at the start of every input stage; it hands over what happened
// since the last poll with InputSystem::Queue, in the order it happened,
// stamped on the input system's clock (InputSystem::now()). Positions are
// screen pixels, origin bottom-left; a backend whose window system counts y
// from the top flips it. Each new finger goes in the lowest free touch slot.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll(InputSystem& input) = 0;
};
