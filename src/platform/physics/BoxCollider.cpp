/*
 * Builds the world-space box from half the scaled size: size 1 at scale 2 gives half extent 1.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    return ColliderShape::Box(t.TransformPoint(center), t.rotation(), Vector3::Scale(size, t.lossyScale()) * 0.5f);
}
