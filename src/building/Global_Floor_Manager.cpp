/*
 * Routes floor numbers to their floor managers, draws destinations from the range floorsThru, and
 * passes car notices on to the floor concerned.
 */
#include "building/Global_Floor_Manager.hpp"

#include "building/Global_Functions.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "platform/core/Random.hpp"

// Out-of-range floors give null, as can an empty slot, so callers must test the result.
Individual_Floor_Manager* Global_Floor_Manager::ReturnFloorOn(int floor) const {
    const int i = Global_Functions::FloorToArray(floor);
    if (i < 0 || i >= static_cast<int>(indivFloorManager.size())) return nullptr;
    return indivFloorManager[i].get();
}

Vector3 Global_Floor_Manager::GFM_ElevatorExit(int floor) const {
    Individual_Floor_Manager* ifm = ReturnFloorOn(floor);
    return ifm ? ifm->IFM_ElevatorExit() : Vector3{};
}

int Global_Floor_Manager::GFM_SetDesiredFloor() const { return Random::Range(floorsThru.x, floorsThru.y + 1); }

// The final VIP gets the top floor; others draw without it, since Range leaves out its upper
// bound. For 1 to 5, that means 5 or 1 to 4.
int Global_Floor_Manager::GFM_SetDesiredFloor_VIP(bool isFinalVIP) const {
    if (isFinalVIP) return floorsThru.y;
    return Random::Range(floorsThru.x, floorsThru.y);
}

// Searches upward and returns the lowest floor that has a car, or -1.
int Global_Floor_Manager::SingleElevatorOnFloor() const {
    for (int f = floorsThru.x; f <= floorsThru.y; ++f) {
        Individual_Floor_Manager* ifm = ReturnFloorOn(f);
        if (ifm && !ifm->ElevatorsAtFloor.empty()) return f;
    }
    return -1;
}

void Global_Floor_Manager::GFM_Notify(int floor, Elevator_Controller& elevator, bool add) {
    if (Individual_Floor_Manager* ifm = ReturnFloorOn(floor)) ifm->IFM_Notify(elevator, add);
}

void Global_Floor_Manager::GFM_Notify(int floor, Elevator_Controller& elevator, bool add, bool /*VIPDelivered*/) {
    GFM_Notify(floor, elevator, add);
}

bool Global_Floor_Manager::GFM_isElevatorOnThisFloor(int floor,
                                                     std::vector<Ref<Elevator_Controller>>*& elevators) const {
    elevators = nullptr;
    if (floor <= 0) return false;
    Individual_Floor_Manager* ifm = ReturnFloorOn(floor);
    if (!ifm || ifm->ElevatorsAtFloor.empty()) return false;
    // Hands out the floor's own list, not a copy, so changes show on both sides. On false the
    // pointer is null.
    elevators = &ifm->ElevatorsAtFloor;
    return true;
}
