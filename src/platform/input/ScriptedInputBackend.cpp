/*
 * Plays a prepared list of events into the input system. The adding methods all end in Add, which
 * keeps the list sorted by time, so Poll only has to cut off the part at the front that is due.
 * Poll queues those events and does not apply them; that happens later in the same input stage.
 */
#include "platform/input/ScriptedInputBackend.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.hpp"

namespace {
// Frame times are sums of float steps; a script time of 1.5 s must not slip a
// frame because 90 steps of 1/60 s add up to 1.4999999.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Infinite times are refused along with NaN. A NaN compares false with everything, which would
// break the sorted order that both the search here and Poll depend on.
void ScriptedInputBackend::Add(const InputEvent& e) {
    if (!std::isfinite(e.time)) throw std::invalid_argument("scripted input event at a time that is not a number");
    // upper_bound finds the place after equal times: adding 2.0 to a script of 1.0, 2.0, 3.0
    // inserts at index 2, behind the earlier 2.0.
    const auto at = std::upper_bound(_script.begin(), _script.end(), e.time,
                                     [](double t, const InputEvent& other) { return t < other.time; });
    _script.insert(at, e);
}

// A bad slot throws while the script is being built, whereas Touchscreen::Apply would silently
// drop the event.
void ScriptedInputBackend::AddTouch(InputEvent::Kind kind, int finger, Vector2 position, double time) {
    if (finger < 0 || finger >= Touchscreen::kTouchCount)
        throw std::invalid_argument("scripted touch on finger " + std::to_string(finger) +
                                    ": the touchscreen has slots 0 to " + std::to_string(Touchscreen::kTouchCount - 1));
    Add({kind, time, position, finger});
}

void ScriptedInputBackend::TouchDown(int finger, Vector2 position, double time) {
    AddTouch(InputEvent::Kind::TouchDown, finger, position, time);
}
void ScriptedInputBackend::TouchMove(int finger, Vector2 position, double time) {
    AddTouch(InputEvent::Kind::TouchMove, finger, position, time);
}
void ScriptedInputBackend::TouchUp(int finger, double time) { AddTouch(InputEvent::Kind::TouchUp, finger, {}, time); }
void ScriptedInputBackend::MouseMove(Vector2 position, double time) {
    Add({InputEvent::Kind::MouseMove, time, position});
}
void ScriptedInputBackend::MouseDown(Vector2 position, double time) {
    Add({InputEvent::Kind::MouseDown, time, position});
}
void ScriptedInputBackend::MouseUp(double time) { Add({InputEvent::Kind::MouseUp, time, {}}); }
void ScriptedInputBackend::PenMove(Vector2 position, double time) { Add({InputEvent::Kind::PenMove, time, position}); }
void ScriptedInputBackend::PenDown(Vector2 position, double time) { Add({InputEvent::Kind::PenDown, time, position}); }
void ScriptedInputBackend::PenUp(double time) { Add({InputEvent::Kind::PenUp, time, {}}); }

void ScriptedInputBackend::Poll(InputSystem& input) {
    // With the clock at 1.4999999 the limit becomes about 1.5000009, so an event at 1.5 is due
    // now.
    const double now = input.now() + kTimeSlack;
    const auto due = std::find_if(_script.begin(), _script.end(), [&](const InputEvent& e) { return e.time > now; });
    for (auto it = _script.begin(); it != due; ++it) input.Queue(*it);
    // Removing the events handed over keeps the next Poll from queueing them again.
    _script.erase(_script.begin(), due);
}

void ScriptedInputBackend::KeyDown(Key key, double time) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    e.time = time;
    Add(e);
}
