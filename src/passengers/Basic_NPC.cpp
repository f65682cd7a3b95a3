/*
 * Boarding with temp set skips only the floor test; capacity, VIP and soldier still count.
 */
#include "passengers/Basic_NPC.hpp"

bool Basic_NPC::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) {
    return (temp || LiftCanReachRightFloor(_allFloors)) && LiftIsNotFull(_candidate) && VIPIsNotInLift(_candidate) &&
           SoldierIsNotInLift(_candidate);
}
