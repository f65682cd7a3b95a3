/*
 * Turns calls for a floor into movements of the shaft's car. A call is stored as a door index and
 * then takes one of three ways: the car is sent at once, its open door closes first and
 * SC_DoorClosed sends it, or a coroutine waits for the riders and calls again. The steps share
 * _callingDoorFloor, the door wanted, and _currentOpenDoor, which is null while the car counts as
 * closed.
 */
#include "building/Shaft_Controller.hpp"

#include <algorithm>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "platform/core/GameObject.hpp"

void Shaft_Controller::Start() {
    _elevator = GetComponentInChildren<Elevator_Controller>();
    if (!_elevator) {
        // Walks a copy, so the loop stays valid even if a door changes elevatorDoors while it is
        // being deactivated.
        const std::vector<Ref<Elevator_Door>> doors = elevatorDoors;
        for (const Ref<Elevator_Door>& door : doors)
            if (door) door->DeactivateForThisRound();
    }
    if (GameObject* manager = GameObject::FindWithTag("GameManager"))
        _gameManager = manager->GetComponent<Global_Floor_Manager>();
}

Shaft_Controller::CallResult Shaft_Controller::SC_CallLift(int floorGoingTo, bool externalCall) {
    // The time runs from the last outside call that got past this test: after one of those, a tap
    // 0.03 s later is dropped and one 0.06 s later goes through.
    if (externalCall && _elapsedTime < 0.05f) return CallResult::Debounced;
    // Reset before the same-door test, so tapping the called door again restarts the window.
    if (externalCall) _elapsedTime = 0;
    const int i = ConvertFloorToArrayValue(floorGoingTo);
    // The index outlives the car's arrival, so tapping the same door again is dropped until
    // another door is called or SC_DoorClosed sets it back to -1.
    if (externalCall && i == _callingDoorFloor) return CallResult::SameDoor;
    if (externalCall) Object::Instantiate(_doorPressed, Vector3::zero());
    _callingDoorFloor = i;
    RefreshArrows();
    if (!_elevator) return CallResult::NoCar;

    if (CannotLeaveYet()) {
        StartCoroutine(SortEveryoneOut(floorGoingTo));
        return CallResult::Waiting;
    }
    // CanLeave is false while the car counts as closed, so a moving car with riders skips this
    // block and is simply re-targeted below.
    if (CanLeave() || Empty()) {
        StopAllCoroutines();  // the only routines a shaft runs are its waits
        _elevator->EC_SetNavMeshLink(false);
        if (!Closed()) {
            _currentOpenDoor->ED_OpenCloseDoor(false);
            // The floor hears that the car is gone as the door starts to close, so its passengers
            // re-plan without it.
            if (_gameManager) _gameManager->GFM_Notify(_openDoorHeight, *_elevator, false);
            return CallResult::Closing;  // the car departs once the door reports it has closed
        }
    }
    SendToCallingDoor();
    return CallResult::Sent;
}

Routine Shaft_Controller::SortEveryoneOut(int floorGoingTo) {
    // Passengers where the car stands open, riders included, re-plan at once.
    if (_gameManager && _elevator) _gameManager->GFM_Notify(_openDoorHeight, *_elevator, true);
    while (CannotLeaveYet()) co_await NextFrame{};
    // Not an outside call: the first call has already stored this door's index, and the same-door
    // test would drop the second.
    SC_CallLift(floorGoingTo, false);
}

void Shaft_Controller::SC_DoorClosed(Elevator_Door& ed) {
    // Reports from a door other than the one the car stands open at are ignored.
    if (&ed != _currentOpenDoor.get() || !_elevator) return;
    if (CanLeave()) {
        // Must follow the CanLeave test, which is false once the door is cleared. _openDoorHeight
        // is left alone here, so the notice below can name the floor being left.
        _currentOpenDoor.reset();
        SendToCallingDoor();
        if (_gameManager) _gameManager->GFM_Notify(_openDoorHeight, *_elevator, false);
        return;
    }
    // The hold came back while the door was closing: stay, and drop the call.
    ed.ED_OpenCloseDoor(true);
    _callingDoorFloor = -1;
    RefreshArrows();
}

void Shaft_Controller::SC_DoorOpened() {
    if (_elevator) _elevator->EC_BoardLift();
}

void Shaft_Controller::SC_ToggleNotifs(const std::vector<int>& desiredFloors) {
    // Clears the doors first, so the new list replaces the previous one instead of adding to it;
    // floors this shaft does not serve are skipped.
    for (const Ref<Elevator_Door>& door : elevatorDoors)
        if (door) door->ED_ToggleNotifs(false);
    for (int floor : desiredFloors) {
        const int i = ConvertFloorToArrayValue(floor);
        if (i >= 0 && elevatorDoors[i]) elevatorDoors[i]->ED_ToggleNotifs(true);
    }
}

// Door and floor number belong together and are set as a pair; oDF is a floor, not a door index. A
// null door makes the car count as closed.
void Shaft_Controller::SetOpenDoor(Elevator_Door* cOD, int oDF) {
    _currentOpenDoor = cOD;
    _openDoorHeight = oDF;
}

// Searches by floor number because a shaft may skip floors: with doors on 1, 5 and 9, floor 5
// gives index 1 and floor 2 gives -1.
int Shaft_Controller::ConvertFloorToArrayValue(int floor) const {
    for (size_t i = 0; i < elevatorDoors.size(); ++i)
        if (elevatorDoors[i] && elevatorDoors[i]->thisFloor == floor) return static_cast<int>(i);
    return -1;
}

bool Shaft_Controller::SC_ElevatorDirection() const { return !_elevator || _elevator->EC_ElevatorDirection(); }

const std::vector<int>& Shaft_Controller::SC_FloorsTravelable() {
    if (_floorsTravelable.empty())
        for (const Ref<Elevator_Door>& door : elevatorDoors)
            if (door) _floorsTravelable.push_back(door->thisFloor);
    return _floorsTravelable;
}

const std::vector<Ref<Individual_Floor_Manager>>& Shaft_Controller::SC_FloorsWithMultipleLifts() {
    // A flag, since an empty result is a valid answer and need not be gathered twice. What the
    // first call finds is final, so it has to come after Start has set _gameManager and the floors
    // have their doors.
    if (!_fWMLChecked) {
        _fWMLChecked = true;
        for (const Ref<Elevator_Door>& door : elevatorDoors) {
            if (!door || !_gameManager) continue;
            Individual_Floor_Manager* ifm = _gameManager->ReturnFloorOn(door->thisFloor);
            if (ifm && ifm->_elevatorDoors.size() > 1) _floorsWithMultipleLifts.emplace_back(ifm);
        }
    }
    return _floorsWithMultipleLifts;
}

void Shaft_Controller::RefreshArrows() {
    // With an index of -1 no door matches, which clears the arrows.
    for (size_t i = 0; i < elevatorDoors.size(); ++i)
        if (elevatorDoors[i]) elevatorDoors[i]->SelectThisDoor(static_cast<int>(i) == _callingDoorFloor);
}

// An index of -1 sends nothing. _elevator is used unchecked, so callers test it first.
void Shaft_Controller::SendToCallingDoor() {
    if (_callingDoorFloor < 0 || _callingDoorFloor >= static_cast<int>(elevatorDoors.size())) return;
    if (Elevator_Door* door = elevatorDoors[_callingDoorFloor].get()) _elevator->EC_SendToFloor(door->thisFloor);
}

bool Shaft_Controller::Empty() const { return _elevator->NPCsOnPlatform.empty(); }

bool Shaft_Controller::Hold() {
    // A character destroyed mid-crossing never steps off; it must not hold the car for good.
    const bool someoneOnLink = std::any_of(CharactersOnLink.begin(), CharactersOnLink.end(),
                                           [](const Ref<GameObject>& c) { return static_cast<bool>(c); });
    // Evaluation stops at the first true term, so no rider is put off while someone is still on
    // the link. The wait asks again each frame, so the terms must bear repeated calls.
    return someoneOnLink || _elevator->NotEveryoneDisembarked() || _elevator->NotOnlyVIPOnBoard() ||
           _elevator->NotOnlySoldiersOnBoard() || _elevator->CEOsCrewNotAllOnBoard();
}
