/*
 * Works out a UI element's rectangle and position from its parent's rectangle, afresh on every
 * call, so a parent's new size shows at once. The recursion through rect() ends where the
 * immediate parent has no RectTransform, and a zero rectangle is used there.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/core/GameObject.hpp"

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    // The parent's share between the anchors plus the size delta. In a parent 400 wide, anchors 0
    // and 1 with a delta of -40 give 360; with equal anchors the delta is the width itself.
    const float w = pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float h = pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

// Takes the point between the two anchors at the pivot's fraction. If the parent spans -200 to
// 200, anchors 0 and 0.5 lie at -200 and 0, and a pivot of 0.25 gives -150.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vector2 lo{pr.x + pr.width * _anchorMin.x, pr.y + pr.height * _anchorMin.y};
    const Vector2 hi{pr.x + pr.width * _anchorMax.x, pr.y + pr.height * _anchorMax.y};
    return {lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    const Vector2 ref = AnchorReference();
    return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 a) {
    Vector3 p = transform().localPosition();
    const Vector2 ref = AnchorReference();
    p.x = ref.x + a.x;
    p.y = ref.y + a.y;
    transform().SetLocalPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(_anchorMin, a); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change, since it depends on them; writing it back moves the local
    // position along with the reference point.
    const Vector2 keep = anchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    SetAnchoredPosition(keep);
}

void RectTransform::SetPivot(Vector2 p) {
    const Vector2 keep = anchoredPosition();
    _pivot = p;
    SetAnchoredPosition(keep);
}

// Solves the formula in rect() for the delta, using the parent's present size; if the anchors
// differ on this axis, a later parent resize changes the size again.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = parentRect();
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}
