#pragma once
#include "platform/core/Component.hpp"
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

    // The point of the rectangle nearest to `world`.
    Vector3 ClosestPoint(Vector3 world) const;
    // Local point (x, 0, z) of the rectangle nearest to the local projection of `world`.
    Vector3 ClampLocal(Vector3 local) const;
    bool usable() const;
    // The distance from the transform's position within which the whole rectangle lies.
    float reach() const;
    // Whether a rectangle of that reach around `position` may hold a point within `maxDistance`
    // of `point`. False only when it is plainly too far, with room to spare for rounding, so
    // skipping such a surface never changes what a search finds.
    static bool MayReach(Vector3 position, float reach, Vector3 point, float maxDistance);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NavWorld* _world = nullptr;
};
