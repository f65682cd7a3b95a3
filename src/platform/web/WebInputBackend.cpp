#include "platform/web/WebInputBackend.hpp"

#include <array>

#include "platform/input/InputSystem.hpp"
#include "platform/input/Keyboard.hpp"

extern "C" {
// Defined by WebInputBackend.js.
void torvane_pointers_listen();
void torvane_pointers_stop();
// Moves up to `capacity` buffered events into `events`, four numbers each
// (kind, touch slot, x, y; origin bottom-left); returns how many it moved.
int torvane_pointers_take(float* events, int capacity);
}

// The script sends InputEvent::Kind and Key by number.
static_assert(static_cast<int>(InputEvent::Kind::TouchDown) == 0 && static_cast<int>(InputEvent::Kind::TouchUp) == 2 &&
              static_cast<int>(InputEvent::Kind::MouseMove) == 3 && static_cast<int>(InputEvent::Kind::MouseUp) == 5 &&
              static_cast<int>(InputEvent::Kind::PenMove) == 6 && static_cast<int>(InputEvent::Kind::PenUp) == 8 &&
              static_cast<int>(InputEvent::Kind::KeyDown) == 9);
static_assert(static_cast<int>(Key::Up) == 0 && static_cast<int>(Key::Down) == 1 &&
              static_cast<int>(Key::PageUp) == 2 && static_cast<int>(Key::PageDown) == 3 &&
              static_cast<int>(Key::Enter) == 4 && static_cast<int>(Key::Escape) == 5);

WebInputBackend::WebInputBackend() { torvane_pointers_listen(); }

WebInputBackend::~WebInputBackend() { torvane_pointers_stop(); }

void WebInputBackend::Poll(InputSystem& input) {
    constexpr int kBatch = 64;
    std::array<float, kBatch * 4> buffer{};
    for (;;) {
        const int n = torvane_pointers_take(buffer.data(), kBatch);
        for (int i = 0; i < n; ++i) {
            const float* e = &buffer[static_cast<size_t>(i) * 4];
            InputEvent event;
            event.kind = static_cast<InputEvent::Kind>(static_cast<int>(e[0]));
            if (event.kind == InputEvent::Kind::KeyDown)
                event.key = static_cast<Key>(static_cast<int>(e[1]));
            else
                event.finger = static_cast<int>(e[1]);
            event.position = {e[2], e[3]};
            // Events arrive between frames; they are stamped with the frame that takes them.
            event.time = input.now();
            input.Queue(event);
        }
        if (n < kBatch) return;
    }
}
