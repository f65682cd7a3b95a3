#pragma once
#include "platform/input/InputBackend.hpp"

// The page's pointer events as the game's devices: each finger on the canvas
// (up to the touchscreen's three slots), the pen and the mouse, in the order
// the browser reported them; and the keys the desktop game reads (the arrows,
// Page Up/Down, Enter, Escape). Its script half (WebInputBackend.js) listens on
// the canvas, keeps the page from scrolling, zooming or selecting under the
// fingers, and buffers events between frames in canvas pixels.
class WebInputBackend final : public InputBackend {
public:
    WebInputBackend();
    ~WebInputBackend() override;
    WebInputBackend(const WebInputBackend&) = delete;
    WebInputBackend& operator=(const WebInputBackend&) = delete;

    void Poll(InputSystem& input) override;
};
