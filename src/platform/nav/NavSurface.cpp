#include "platform/nav/NavSurface.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavWorld.hpp"

Vector3 NavSurface::ClampLocal(Vector3 local) const {
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    return {std::clamp(local.x, center.x - hx, center.x + hx), 0.0f, std::clamp(local.z, center.y - hz, center.y + hz)};
}

Vector3 NavSurface::ClosestPoint(Vector3 world) const {
    const Transform& t = transform();
    return t.TransformPoint(ClampLocal(t.InverseTransformPoint(world)));
}

bool NavSurface::usable() const {
    return isActiveAndEnabled() && !destroyPending() && !gameObject()->destroyPending();
}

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
