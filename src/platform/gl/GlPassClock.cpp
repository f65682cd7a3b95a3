/*
 * Splits a frame's time at successive marks; Begin must run first, as it sets the time the first
 * pass counts from.
 */
#include "platform/gl/GlPassClock.hpp"

void GlPassClock::Begin() {
    if (!_enabled) return;
    glFinish();
    _passes.clear();
    _last = std::chrono::steady_clock::now();
}

void GlPassClock::Mark(const char* pass) {
    if (!_enabled) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    // Keeps only the pointer, so the name must outlive the list, as a string literal does.
    _passes.push_back({pass, std::chrono::duration<double, std::milli>(now - _last).count()});
    _last = now;
}
