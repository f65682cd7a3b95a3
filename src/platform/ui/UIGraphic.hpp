#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

// Something drawn in a UI rectangle (the RectTransform of its object). A
// raycast target takes pointer hits for itself and the buttons above it.
class UIGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};
