/*
 * Blends all four channels, alpha included; Lerp clamps t first, while LerpUnclamped extrapolates
 * outside 0..1.
 */
#include "platform/math/Color.hpp"

#include <algorithm>

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}
