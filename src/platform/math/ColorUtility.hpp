#pragma once
#include <string_view>

#include "platform/math/Color.hpp"

// Parses the colour texts of palettes and themes.
class ColorUtility {
public:
    // Accepts "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" (hex digits in either
    // case; alpha 1 when absent) and the colour names listed in the .cpp
    // (case-insensitive). On failure returns false and leaves `out` untouched.
    static bool TryParseHtmlString(std::string_view text, Color& out);
};
