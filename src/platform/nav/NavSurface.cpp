/*
 * Registers the surface with the navigation world on waking, then reports each enable or disable
 * so agents re-plan.
 */
#include "platform/nav/NavSurface.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavWorld.hpp"

void NavSurface::Awake() {
    _world = &Engine::current().Service<NavWorld>();
    _world->AddSurface(*this);
}

void NavSurface::OnEnable() {
    if (_world) _world->Changed();
}

void NavSurface::OnDisable() {
    if (_world) _world->Changed();
}
