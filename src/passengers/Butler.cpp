#include "passengers/Butler.hpp"

#include "building/Elevator_Controller.hpp"
#include "passengers/CEO.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavMeshAgent.hpp"

namespace {
constexpr float IntoCarStoppingDistance = 0.6f;
constexpr float FollowingStoppingDistance = 2.4f;  // gathers round the executive's waiting point
}  // namespace

void Butler::DesignateBoss(CEO& ceo) {
    Boss = &ceo;
    ConnectComponents();
}

void Butler::SetDesiredFloor() {
    if (Boss) desiredFloor = Boss->desiredFloor;
}

void Butler::SetLayer(int layer) {
    NPC::SetLayer(layer);
    for (const Ref<GameObject>& part : Briefcase)
        if (part) part->layer = layer;
}

void Butler::SetNewDestination(bool GoingToLift, Vector3 point) {
    if (!_agent) return;
    _agent->stoppingDistance = GoingToLift ? IntoCarStoppingDistance : FollowingStoppingDistance;
    // Butlers make for the same threshold, often from either side of it, and avoiding
    // each other there they stall for good while their car is held for them. So they
    // walk in without avoidance; stepping out of the car restores it.
    if (GoingToLift) _agent->obstacleAvoidanceType = ObstacleAvoidanceType::None;
    _agent->SetDestination(point);
}

void Butler::LeaveLift(Individual_Floor_Manager& /*_ifm*/, bool /*temp*/) {
    if (liftRiding && _agent) _agent->obstacleAvoidanceType = ObstacleAvoidanceType::None;
}

bool Butler::BossOnBoard() {
    CEO* boss = Boss.get();
    if (!boss || boss->liftRiding.get() == liftRiding.get()) return true;
    if (liftRiding) boss->SetNewDestination(true, liftRiding->InSideLink());
    return false;
}
