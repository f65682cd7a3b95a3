#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/ui/Rect.hpp"

// The rectangle of a UI element, laid out in its parent's rectangle.
// The object's Transform stays the one truth for position (so sliding the
// world position and sliding the anchored position are the same motion):
// anchoredPosition is the offset of the pivot from the anchor reference point
// in the parent's rectangle, read from and written to the local position.
// Changing anchors or pivot keeps the anchored position, as layout tools do.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    void SetSizeDelta(Vector2 s) { _sizeDelta = s; }

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Sets the size along one axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units, relative to the pivot (at the local origin).
    Rect rect() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // The rectangle of the parent element (a zero rectangle for a root).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

private:
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
};
