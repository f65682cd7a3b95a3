#pragma once
#include <vector>

#include "platform/input/InputBackend.hpp"
#include "platform/input/InputEvent.hpp"

// Device events at scripted times, for tests and the headless runner. Each
// event is handed to the input system at the first input stage whose clock
// (InputSystem::now(), unscaled seconds) has reached its time, keeping its
// scripted time; events for the same time keep the order they were added in.
// Positions are screen pixels, origin bottom-left; fingers are slots 0..2.
class ScriptedInputBackend : public InputBackend {
public:
    void TouchDown(int finger, Vector2 position, double time);
    void TouchMove(int finger, Vector2 position, double time);
    void TouchUp(int finger, double time);
    void MouseMove(Vector2 position, double time);
    void MouseDown(Vector2 position, double time);
    void MouseUp(double time);
    void PenMove(Vector2 position, double time);
    void PenDown(Vector2 position, double time);
    void PenUp(double time);
    void KeyDown(Key key, double time);

    void Add(const InputEvent& e);
    // Events not yet handed over.
    size_t pending() const { return _script.size(); }

    void Poll(InputSystem& input) override;

private:
    void AddTouch(InputEvent::Kind kind, int finger, Vector2 position, double time);
    std::vector<InputEvent> _script;  // sorted by time, stable
};
