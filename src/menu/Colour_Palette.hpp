#pragma once
#include <string>

#include "platform/math/Vector2.hpp"

// One scene's colours, as data (assets/palettes/*.json, read by PaletteAsset; format
// in docs/palettes.md). The three colours stay texts, parsed when painted: a text that
// does not parse paints clear black, so a palette made in code never throws. The
// defaults are the night-blue look the first building uses.
struct Colour_Palette {
    std::string _elevatorColour = "#e8c547";    // lift cars, landing doors, door frames
    std::string _buildingColour = "#3b4a6b";    // slabs, walls, glass and the glowing parts
    std::string _backgroundColour = "#101522";  // sky, camera background, fog, bloom tint
    Vector2 _bounds{21, -3};  // x: gradient top and top fog height; y: gradient bottom and bottom fog height
    float _fogDensity = 1.4f;
    float _gradientStrength = 0;
    float _topFog = 14;    // 0 hides the top fog, else its vertical scale
    float _bottomFog = 0;  // 0 hides the bottom fog
    float _emissionStrength = 0.9f;
};
