/*
 * Ties the orbital door's animation to the boarding. OpenDoor only starts the movement; the
 * animation's event then calls DoorFullyOpen, which opens the threshold, starts boarding and sends
 * the passengers in. The controller later calls CloseDoor, and the closed event brings doorstate
 * to 2, which ReadyToLiftOff waits for.
 */
#include "building/Space_Elevator_Door.hpp"

#include "building/IFM_Level_50.hpp"
#include "building/Space_Elevator_Controller.hpp"
#include "level/GameTrace.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"

void Space_Elevator_Door::Start() {
    _sec = GetComponentInParent<Space_Elevator_Controller>();
    _animator = GetComponent<Animator>();
    if (_animator) {
        _animator->AddEventHandler(this, "DoorFullyOpen", [this] { DoorFullyOpen(); });
        _animator->AddEventHandler(this, "DoorFullyClosed", [this] { DoorFullyClosed(); });
    }
    if (_threshold) _threshold->SetActivated(false);
}

void Space_Elevator_Door::OpenDoor() {
    if (_spaceElevatorDoorOpen) Object::Instantiate(_spaceElevatorDoorOpen, {});
    if (_animator) _animator->SetBool("Open", true);
    GameTrace::Orbital("doorOpening");
}

void Space_Elevator_Door::DoorFullyOpen() {
    ++doorstate;
    if (_threshold) _threshold->SetActivated(true);
    if (!_sec) return;
    // Boarding comes first, because the cabin counts arrivals only while it is on. One inside
    // point is then drawn for the whole group.
    _sec->StartLiftBoardSequence();
    if (_ifm_50) _ifm_50->LoadPassengers(_sec->InsideLink());
}

void Space_Elevator_Door::CloseDoor() {
    if (_spaceElevatorDoorClose) Object::Instantiate(_spaceElevatorDoorClose, {});
    // Shut as the door starts to move rather than when it has closed, so the way in is gone during
    // the movement.
    if (_threshold) _threshold->SetActivated(false);
    if (_animator) _animator->SetBool("Open", false);
    GameTrace::Orbital("doorClosing");
}
