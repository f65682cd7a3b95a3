#pragma once
#include <vector>

#include "platform/input/InputBackend.hpp"
#include "platform/input/InputEvent.hpp"

// The window's mouse as the game's pointer, and its keys: the window's callbacks buffer events
// between frames, and the input stage takes them in the order they happened.
class GlfwInputBackend final : public InputBackend {
public:
    void MouseMove(Vector2 position) { Buffer(InputEvent::Kind::MouseMove, position); }
    void MouseButton(Vector2 position, bool pressed) {
        Buffer(pressed ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, position);
    }
    void KeyDown(Key key) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = key;
        _pending.push_back(e);
    }
    void Poll(InputSystem& input) override;

private:
    void Buffer(InputEvent::Kind kind, Vector2 position);
    std::vector<InputEvent> _pending;
};
