#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/physics/ColliderShape.hpp"

class PhysicsWorld;

// Base of every collider. A trigger volume reports enter / stay / exit to every
// component on both objects; the object's layer (gameObject()->layer) is what ray
// cast masks test. `center` is in the object's local space.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;

    int layer() const;
    // The volume in world space, from the transform as it is now.
    virtual ColliderShape WorldShape() const = 0;

protected:
    void Awake() override;
    // Disabling, deactivating or destroying a collider ends its contacts at once:
    // the other side gets its exit notice before this collider goes away.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    // The physics world's memory of this collider from one step to the next.
    uint64_t _order = 0;     // registration order
    uint64_t _lastStep = 0;  // the last step it took part in, with this volume and trigger flag
    ColliderShape _lastShape;
    bool _lastTrigger = false;
    int32_t _settledSlot = -1;
};
