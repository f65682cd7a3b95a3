/*
 * Sends OnEnable and OnDisable in turn as a component is switched, and hands its coroutines to the
 * current engine's runner.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

void Component::SetEnabled(bool e) {
    if (_enabled == e) return;
    _enabled = e;
    if (!_awoken || !_gameObject->activeInHierarchy()) return;
    if (e && !_enabledNotified) {
        // The flag changes before the hook runs, so a hook that calls SetEnabled itself finds the
        // new state.
        _enabledNotified = true;
        OnEnable();
    } else if (!e && _enabledNotified) {
        _enabledNotified = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!_gameObject->activeInHierarchy() || destroyPending()) return {};
    return Engine::current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { Engine::current().routines().Stop(handle); }

void Component::StopAllCoroutines() { Engine::current().routines().StopAllOf(*this); }
