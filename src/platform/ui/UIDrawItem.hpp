#pragma once
#include <array>
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/TextAlignment.hpp"
#include "platform/ui/UIImage.hpp"

// One UI element to draw, in draw order, for a backend.
struct UIDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    bool screenSpace = true;         // corners in screen pixels; else world units
    std::array<Vector3, 4> corners;  // bottom left, top left, top right, bottom right
    Color color;                     // alpha already multiplied by the canvas groups
    UIImage::Shape shape = UIImage::Shape::Rect;
    std::string icon;
    float cornerRadius = 0;  // in the corners' units
    float fillAmount = 1;
    std::string text;
    float fontSize = 0;  // in the corners' units
    TextAlignment alignment = TextAlignment::Center;
};
