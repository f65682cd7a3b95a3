#pragma once
#include <string>

#include "platform/ui/UIGraphic.hpp"

// A procedural picture filling its rectangle: the game draws its stars,
// marks and panels from shapes, not from image files.
class UIImage : public UIGraphic {
public:
    enum class Shape { Rect, RoundedRect, Circle, Star, Icon };

    Shape shape = Shape::Rect;
    std::string icon;         // Shape::Icon: the name of a built-in icon ("music", "sound", "cross", ...)
    float cornerRadius = 16;  // Shape::RoundedRect, reference pixels
    float fillAmount = 1;     // 0..1, share drawn from the left

    void Describe(UIDrawItem& item, float unit) const override;
};
