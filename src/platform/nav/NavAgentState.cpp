/*
 * Derives an agent's world position and its remaining path length from stored state. Points on a
 * surface are kept in its local space and converted on each read, so they follow a surface that
 * moves.
 */
#include "platform/nav/NavAgentState.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavSurface.hpp"

Vector3 NavAgentState::Leg::Entry() const { return forward ? link->startPosition() : link->endPosition(); }
Vector3 NavAgentState::Leg::Exit() const { return forward ? link->endPosition() : link->startPosition(); }

Vector3 NavAgentState::SurfacePosition() const {
    if (!OnLink() && surface) return surface->transform().TransformPoint(local);
    return free;
}

void NavAgentState::DropPath() {
    hasPath = false;
    legs.clear();
    remaining = 0;
}

void NavAgentState::RefreshRemaining() {
    if (!hasPath) {
        remaining = 0;
        return;
    }
    Vector3 at = SurfacePosition();
    float total = 0;
    size_t i = 0;
    // On a link the front leg is the one being crossed: count the rest of the crossing to linkTo,
    // then start at leg 1 so it is not counted twice.
    if (OnLink()) {
        total += Vector3::Distance(at, linkTo);
        at = linkTo;
        i = 1;
    }
    for (; i < legs.size(); ++i) {
        // A leg whose link is gone adds nothing; the distance carries on from the last point.
        if (!legs[i].link) continue;
        Vector3 entry = legs[i].Entry(), exit = legs[i].Exit();
        total += Vector3::Distance(at, entry) + Vector3::Distance(entry, exit);
        at = exit;
    }
    if (goalSurface) total += Vector3::Distance(at, goalSurface->transform().TransformPoint(goalLocal));
    remaining = total;
}

void NavAgentState::WriteTransform(Transform& t, float baseOffset) {
    Vector3 p = SurfacePosition() + Vector3::up() * baseOffset;
    t.SetPosition(p);
    lastWritten = p;
    wroteTransform = true;
}
