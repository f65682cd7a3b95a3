#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

class Collider;
class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls the hooks; game code
// overrides the ones it needs.
class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool e);
    // Enabled, on an active object, and awake.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first step at once, inside this call; later steps once per frame.
    // Returns an empty handle if the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    friend class Engine;
    friend class GameObject;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks do nothing, and once called they tell the engine that this
    // type has no hook of its own, so later frames skip it. An override therefore
    // never calls Component::Update or Component::LateUpdate.
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Physics, animation and application notices; public so their services can deliver them.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Like Update: the base hook marks the type as having none, so the physics skips the stay
    // notices of objects where no component has one; an override never calls this one.
    virtual void OnTriggerStay(Collider& /*other*/) { _noTriggerStay = true; }
    // True once this component's stay hook has shown it is the base one (calling it again does nothing).
    bool ignoresTriggerStay() const { return _noTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnAnimatorMove() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class RoutineRunner;
    friend class ComponentType;
    GameObject* _gameObject = nullptr;
    uint32_t _typeId = 0;                               // the component's own class, see ComponentType
    std::vector<std::weak_ptr<RoutineTask>> _routines;  // so stopping them all never scans every routine
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledNotified = false;  // OnEnable sent without a matching OnDisable
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    bool _noTriggerStay = false;
};
