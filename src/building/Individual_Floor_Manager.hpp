#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Elevator_Controller;
class Elevator_Door;
class IFM_Level_50;
class NPC;
class Point;
class Tour_Guide;

// One storey: its landing doors, the cars standing open at it, the characters on it and
// its exits. A car opening or leaving here makes every passenger on the floor re-plan.
class Individual_Floor_Manager : public Component {
public:
    std::vector<Ref<Elevator_Door>> _elevatorDoors;  // one per shaft serving this floor
    bool SingleRallyPoint = false;
    std::vector<Ref<Tour_Guide>> _tourGuidesOnFloor;
    std::vector<Ref<Elevator_Controller>> ElevatorsAtFloor;  // cars open here now, no duplicates
    std::vector<Ref<Point>> _exitPoint;
    std::vector<Ref<NPC>> _charactersOnFloor;

    virtual void IFM_Notify(Elevator_Controller& elevator, bool add);
    virtual void NotifyTourists();
    // The final building's orbital-lift floor, where arriving passengers queue; null elsewhere.
    virtual IFM_Level_50* OrbitalLiftFloor() { return nullptr; }

    void AddRemoveElevatorToIFMList(Elevator_Controller& ec, bool add);
    std::vector<Ref<NPC>> FindAllNPCsOnFloor() const;  // a fresh snapshot
    void RemoveCharacter(NPC& npc);
    void RemoveGuide(Tour_Guide& guide);
    Vector3 IFM_ElevatorExit() const;
    const std::vector<int>& IFM_FloorsReachable();
    const std::vector<Ref<Individual_Floor_Manager>>& IFM_IfmsReachable();
    int IFM_FloorValue() const;
    int CharactersOnFloor() const { return static_cast<int>(_charactersOnFloor.size()); }
    bool IFM_HasMultipleLifts() const { return _elevatorDoors.size() > 1; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override { AssignExits(); }

private:
    void AssignExits();
    static bool RidesMovingCar(const NPC& npc);

    std::vector<int> _floorsReachable;
    std::vector<Ref<Individual_Floor_Manager>> _ifmsReachable;
};
