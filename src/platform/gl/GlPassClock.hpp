#pragma once
#include <chrono>
#include <vector>

#include "platform/gl/GlApi.hpp"

// Times the passes of a frame for the render benchmark. Each mark waits until the GPU has
// finished everything asked of it so far and books the time since the previous mark under
// that pass's name; waiting after every pass costs some overlap, so the sum is a little
// more than an untimed frame. Switched off, a mark does nothing.
class GlPassClock {
public:
    struct Pass {
        const char* name;
        double ms;
    };

    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }
    // Starts a frame's timing once the work before it is done.
    void Begin();
    void Mark(const char* pass);
    // The last frame's passes, in drawing order.
    const std::vector<Pass>& passes() const { return _passes; }

private:
    bool _enabled = false;
    std::chrono::steady_clock::time_point _last;
    std::vector<Pass> _passes;
};
