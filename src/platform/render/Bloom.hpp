#pragma once
#include "platform/math/Color.hpp"

// Post-processing glow settings; the palette recolours its tint.
struct Bloom {
    bool enabled = true;
    float intensity = 1;
    float threshold = 1;
    Color tint = Color::White();
};
