/*
 * Passes layer changes on to the soldier's gear and tests cars for it; temp waives only the test
 * of reachable floors.
 */
#include "passengers/Soldier.hpp"

#include "platform/core/GameObject.hpp"

void Soldier::SetLayer(int layer) {
    NPC::SetLayer(layer);
    for (const Ref<GameObject>& part : Gear)
        if (part) part->layer = layer;
}

bool Soldier::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) {
    return (temp || LiftCanReachRightFloor(_allFloors)) && LiftIsNotFull(_candidate) && VIPIsNotInLift(_candidate);
}
