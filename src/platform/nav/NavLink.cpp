/*
 * Reports a link's ends and usability, and tells the navigation world when activation or enabling
 * changes. Awake looks up the world and registers the link; until then changes pass without
 * notice.
 */
#include "platform/nav/NavLink.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavWorld.hpp"

void NavLink::SetActivated(bool a) {
    // Setting the same value again must not trigger another change notice.
    if (_activated == a) return;
    _activated = a;
    if (_world) _world->Changed();
}

bool NavLink::usable() const {
    // A link or object waiting for destruction already counts as unusable.
    return _activated && isActiveAndEnabled() && !destroyPending() && !gameObject()->destroyPending();
}

Vector3 NavLink::startPosition() const {
    return startObject ? startObject->transform().position() : transform().TransformPoint(startPoint);
}

Vector3 NavLink::endPosition() const {
    return endObject ? endObject->transform().position() : transform().TransformPoint(endPoint);
}

float NavLink::length() const { return Vector3::Distance(startPosition(), endPosition()); }

void NavLink::Awake() {
    _world = &Engine::current().Service<NavWorld>();
    _world->AddLink(*this);
}

void NavLink::OnEnable() {
    if (_world) _world->Changed();
}

void NavLink::OnDisable() {
    if (_world) _world->Changed();
}
