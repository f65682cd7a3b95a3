#include "platform/gl/GlfwInputBackend.hpp"

#include "platform/input/InputSystem.hpp"

void GlfwInputBackend::Buffer(InputEvent::Kind kind, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    _pending.push_back(e);
}

void GlfwInputBackend::Poll(InputSystem& input) {
    // Events arrive between frames; they are stamped with the frame that takes them.
    for (InputEvent& e : _pending) {
        e.time = input.now();
        input.Queue(e);
    }
    _pending.clear();
}
