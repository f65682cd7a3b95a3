#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"

class Animator;
class IFM_Level_50;
class NavLink;
class Space_Elevator_Controller;

// The orbital lift's door. It counts its movements (1 once fully open, 2 once closed
// again) so that the final-level manager knows when the lift may leave; opening, it
// starts the boarding.
class Space_Elevator_Door : public Component {
public:
    Ref<IFM_Level_50> _ifm_50;
    Template _spaceElevatorDoorOpen;   // effect as the door starts to open
    Template _spaceElevatorDoorClose;  // effect as it starts to close
    Ref<NavLink> _threshold;           // the way into the cabin, walkable only while the door is open
    int doorstate = 0;                 // completed movements

    void OpenDoor();
    void DoorFullyOpen();
    void CloseDoor();
    void DoorFullyClosed() { ++doorstate; }
    bool ReadyToLiftOff() const { return doorstate == 2; }

protected:
    void Start() override;

private:
    Ref<Space_Elevator_Controller> _sec;
    Ref<Animator> _animator;
};
