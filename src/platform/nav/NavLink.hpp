#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;
class NavSurface;
class NavWorld;

// An off-mesh link joining two surfaces. Its ends are the positions of
// `startObject` / `endObject` when set, else `startPoint` / `endPoint` in this
// object's local space (so a link on a lift car moves with the car). Each end
// belongs to the nearest surface within NavWorld::linkSnapDistance. Agents may
// cross it only while it is usable: activated, enabled and on an active object;
// any change makes the agents re-plan.
class NavLink : public Component {
public:
    Ref<GameObject> startObject, endObject;
    Vector3 startPoint{0, 0, 0}, endPoint{0, 0, 1};
    bool bidirectional = true;

    bool activated() const { return _activated; }
    void SetActivated(bool a);
    bool usable() const;

    Vector3 startPosition() const;
    Vector3 endPosition() const;
    float length() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    // The surfaces under the ends as the navigation's last refresh found them.
    struct SampledEnds {
        Vector3 startPos, endPos;
        Ref<NavSurface> start, end;  // null: that end lies on no surface
        uint64_t refresh = 0;        // the refresh that found them; 0: none yet
    };
    NavWorld* _world = nullptr;
    SampledEnds _sampled;
    bool _activated = true;
};
