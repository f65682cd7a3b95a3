#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are composed from the parents when first read after a change and
// kept until this transform or one of its ancestors changes again.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    GameObject* gameObject() const { return _gameObject; }

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    // Setting a value to the very bits it has changes nothing, so it leaves the world values and
    // their stamp alone (agents and animators set their transforms every frame, mostly unmoved).
    void SetLocalPosition(Vector3 p) { Assign(_localPosition, p); }
    void SetLocalRotation(Quaternion q) { Assign(_localRotation, q); }
    void SetLocalScale(Vector3 s) { Assign(_localScale, s); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // Inline: read many times a frame, mostly while still fresh.
    Vector3 position() const {
        if (!_parent) return _localPosition;
        if (_stale) RefreshWorld();
        return _worldPosition;
    }
    Quaternion rotation() const {
        if (!_parent) return _localRotation;
        if (_stale) RefreshWorld();
        return _worldRotation;
    }
    Vector3 lossyScale() const {
        if (!_parent) return _localScale;
        if (_stale) RefreshWorld();
        return _worldScale;
    }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const {
        return position() + rotation() * Vector3::Scale(lossyScale(), local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
        Vector3 s = lossyScale();
        return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
    }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }

    // A stamp that moves on whenever the world position, rotation or scale may have changed
    // (a change here or above): the same stamp means the same world values, bit for bit. No
    // two transforms, nor two states of one, share a stamp.
    uint64_t worldChanges() const {
        if (_parent && _stale) RefreshWorld();
        return _worldChanges;
    }

    Transform* parent() const { return _parent; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int i) const { return _children.at(i); }
    const std::vector<Transform*>& children() const { return _children; }
    bool IsChildOf(const Transform* other) const;
    Transform* root();

private:
    friend class Engine;
    // Marks the world values of this transform and its descendants out of date. A
    // stale transform's descendants are all stale, so marking stops at one.
    void Invalidate();
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Invalidate();
    }
    void RefreshWorld() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    // World values of a transform with a parent, valid while not stale.
    mutable bool _stale = true;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale;
    static inline uint64_t s_lastStamp = 0;
    mutable uint64_t _worldChanges = ++s_lastStamp;
};
