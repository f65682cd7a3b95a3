/*
 * Copies two tuning values into the shared navigation service once, so later changes to these
 * fields have no effect.
 */
#include "level/NavMesh_Manager.hpp"

#include "platform/core/Engine.hpp"
#include "platform/nav/NavWorld.hpp"

void NavMesh_Manager::Start() {
    NavWorld& nav = Engine::current().Service<NavWorld>();
    nav.avoidancePredictionTime = _avoidancePredictionTime;
    nav.pathfindingIterationsPerFrame = _pathfindingIterationsPerFrame;
}
