#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

struct UIDrawItem;

// Something drawn in a UI rectangle (the RectTransform of its object). A
// raycast target takes pointer hits for itself and the buttons above it.
class UIGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Fills in what this kind of graphic draws; `unit` is the corners' units per
    // reference pixel. The frame's draw list asks every graphic, so no cast is needed.
    virtual void Describe(UIDrawItem& item, float unit) const = 0;
};
