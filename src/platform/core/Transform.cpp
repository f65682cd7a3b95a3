/*
 * Keeps local values as the truth and derives world values from them on demand. World setters
 * convert into the parent's space and store a local value; a change then invalidates the cached
 * world values, which the next read rebuilds through RefreshWorld. Roots skip the cache, since
 * their local values are their world values.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

void Transform::Invalidate() {
    if (_parent) {
        if (_stale) return;
        _stale = true;
    } else {
        _worldChanges = ++s_lastStamp;  // a root's world values are its own
    }
    for (Transform* child : _children) child->Invalidate();
}

// Needs a parent. Reading the parent's scale first makes a stale parent refresh itself, and so on
// upwards. Unrotated, a parent at x 10 with scale 2 puts a local x of 1 at 10 + 2 * 1 = 12.
void Transform::RefreshWorld() const {
    const Vector3 parentScale = _parent->lossyScale();
    _worldPosition = _parent->position() + _parent->rotation() * Vector3::Scale(parentScale, _localPosition);
    _worldRotation = _parent->rotation() * _localRotation;
    _worldScale = Vector3::Scale(parentScale, _localScale);
    _stale = false;
    _worldChanges = ++s_lastStamp;
}

void Transform::SetPosition(Vector3 p) { Assign(_localPosition, _parent ? _parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) {
    Assign(_localRotation, _parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before relinking, while the old parent still defines these values.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // Undoes the product in RefreshWorld: world scale 6 under parent scale 2 is stored as 3.
        // An axis the parent scales to 0 can't be divided and takes the world value.
        _localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    Invalidate();
    _gameObject->RefreshActiveInHierarchy();
}

// The walk starts at this transform itself, so it counts as its own child.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}
