#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

class NavWorld;

// A walkable rectangle: `size` (x by z) around `center` in the transform's local
// x/z plane, at the transform's height. It follows its transform, so a lift car's
// platform carries the agents standing on it. Surfaces join only through links.
class NavSurface : public Component {
public:
    Vector2 center{0, 0};
    Vector2 size{10, 10};

    // Inline, as these run for every surface in every search.

    // The point of the rectangle nearest to `world`.
    Vector3 ClosestPoint(Vector3 world) const {
        const Transform& t = transform();
        return t.TransformPoint(ClampLocal(t.InverseTransformPoint(world)));
    }
    // Local point (x, 0, z) of the rectangle nearest to the local projection of `world`.
    Vector3 ClampLocal(Vector3 local) const {
        float hx = size.x * 0.5f, hz = size.y * 0.5f;
        return {std::clamp(local.x, center.x - hx, center.x + hx), 0.0f,
                std::clamp(local.z, center.y - hz, center.y + hz)};
    }
    bool usable() const { return isActiveAndEnabled() && !destroyPending() && !gameObject()->destroyPending(); }
    // The distance from the transform's position within which the whole rectangle lies.
    float reach() const {
        const Vector3 s = transform().lossyScale();
        const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        const float x = std::fabs(center.x) + std::fabs(size.x) * 0.5f,
                    z = std::fabs(center.y) + std::fabs(size.y) * 0.5f;
        return scale * std::sqrt(x * x + z * z);
    }
    // Whether a rectangle of that reach around `position` may hold a point within `maxDistance`
    // of `point`. False only when it is plainly too far, with room to spare for rounding, so
    // skipping such a surface never changes what a search finds.
    static bool MayReach(Vector3 position, float reach, Vector3 point, float maxDistance) {
        const float magnitude = std::fabs(position.x) + std::fabs(position.y) + std::fabs(position.z) +
                                std::fabs(point.x) + std::fabs(point.y) + std::fabs(point.z) + reach;
        const float limit = maxDistance + reach + 1e-3f * (1 + magnitude);
        return (point - position).sqrMagnitude() <= limit * limit;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NavWorld* _world = nullptr;
};
