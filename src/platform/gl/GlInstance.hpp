#pragma once

// Per-instance attributes of the lit shader, as laid out in the instance buffer.
struct GlInstance {
    float model[16];
    float colour[4];
    float fillColour[4];
    float params[4];  // fill, value, emission, self light
    float shade[4];   // gradient top, bottom, slider; fog thickness (< 0: not fog)
};
