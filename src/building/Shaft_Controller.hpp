#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"
#include "platform/core/Time.hpp"

class Elevator_Controller;
class Elevator_Door;
class Global_Floor_Manager;
class Individual_Floor_Manager;

// One lift run: a car and a landing door per served floor. Every tap on a door is a
// call here; the shaft sends the car, closes its open door first, or waits for the
// riders to sort themselves out.
class Shaft_Controller : public Component {
public:
    std::vector<Ref<Elevator_Door>> elevatorDoors;  // door index = position; door 0 is the car's start landing
    Template _doorPressed;                          // copied at its own placement
    std::vector<Ref<GameObject>> CharactersOnLink;

    // What a call did: the car was sent (or re-targeted), its door began to close
    // for the departure, it waits for its riders; or the call was dropped.
    enum class CallResult { Sent, Closing, Waiting, Debounced, SameDoor, NoCar };
    CallResult SC_CallLift(int floorGoingTo, bool externalCall);
    void SC_DoorClosed(Elevator_Door& ed);
    void SC_DoorOpened();
    void SC_ToggleNotifs(const std::vector<int>& desiredFloors);
    void SetOpenDoor(Elevator_Door* cOD, int oDF);
    int ConvertFloorToArrayValue(int floor) const;
    bool SC_ElevatorDirection() const;
    // Built once and then returned as the same lists; callers must not change them.
    const std::vector<int>& SC_FloorsTravelable();
    const std::vector<Ref<Individual_Floor_Manager>>& SC_FloorsWithMultipleLifts();

protected:
    void Start() override;
    void Update() override { _elapsedTime += Time::deltaTime(); }

private:
    friend class Elevator_Door;  // the door reaches its car through the shaft

    Routine SortEveryoneOut(int floorGoingTo);
    void RefreshArrows();
    void SendToCallingDoor();
    bool Closed() const { return !_currentOpenDoor; }
    bool Empty() const;
    bool Hold();  // order matters: the later terms put riders off the car
    bool CannotLeaveYet() { return !Closed() && Hold(); }
    bool CanLeave() { return !Closed() && !Hold(); }

    Ref<Global_Floor_Manager> _gameManager;
    Ref<Elevator_Controller> _elevator;
    std::vector<int> _floorsTravelable;
    std::vector<Ref<Individual_Floor_Manager>> _floorsWithMultipleLifts;
    bool _fWMLChecked = false;
    Ref<Elevator_Door> _currentOpenDoor;
    int _openDoorHeight = 0;     // a floor number
    int _callingDoorFloor = -1;  // a door index
    float _elapsedTime = 0;
};
