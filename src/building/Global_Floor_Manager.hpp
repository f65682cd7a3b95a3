#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Elevator_Controller;
class Individual_Floor_Manager;

// The building's registry of floors, on the level's manager object (tag "GameManager").
class Global_Floor_Manager : public Component {
public:
    struct FloorRange {
        int x = 1;  // lowest floor a passenger may want
        int y = 1;  // highest floor a passenger may want
    };

    std::vector<Ref<Individual_Floor_Manager>> indivFloorManager;  // element k - 1 is floor k
    FloorRange floorsThru;

    // Null for a floor the building does not have.
    Individual_Floor_Manager* ReturnFloorOn(int floor) const;
    Vector3 GFM_ElevatorExit(int floor) const;
    int GFM_SetDesiredFloor() const;
    int GFM_SetDesiredFloor_VIP(bool isFinalVIP) const;
    int SingleElevatorOnFloor() const;
    void GFM_Notify(int floor, Elevator_Controller& elevator, bool add);
    void GFM_Notify(int floor, Elevator_Controller& elevator, bool add, bool VIPDelivered);
    // On true, `elevators` is the floor's own live list of open cars (not a copy).
    bool GFM_isElevatorOnThisFloor(int floor, std::vector<Ref<Elevator_Controller>>*& elevators) const;
};
