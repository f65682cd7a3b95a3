#include "platform/nav/NavSurface.hpp"

#include <algorithm>
#include <cmath>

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

float NavSurface::reach() const {
    const Vector3 s = transform().lossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const float x = std::fabs(center.x) + std::fabs(size.x) * 0.5f, z = std::fabs(center.y) + std::fabs(size.y) * 0.5f;
    return scale * std::sqrt(x * x + z * z);
}

bool NavSurface::MayReach(Vector3 position, float reach, Vector3 point, float maxDistance) {
    const float magnitude = std::fabs(position.x) + std::fabs(position.y) + std::fabs(position.z) + std::fabs(point.x) +
                            std::fabs(point.y) + std::fabs(point.z) + reach;
    const float limit = maxDistance + reach + 1e-3f * (1 + magnitude);
    return (point - position).sqrMagnitude() <= limit * limit;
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
