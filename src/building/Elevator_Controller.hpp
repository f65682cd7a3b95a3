#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/Vector3.hpp"

class Global_Floor_Manager;
class In_Game_Audio_Manager;
class Individual_Floor_Manager;
class NPC;
class NavLink;
class Score_Manager;
class Shaft_Controller;

// The lift car: travels to the floor it is sent to, opens the landing door there, keeps
// its riders from its trigger volume and applies the riding rules (crowding, VIPs ride
// alone, soldiers only with soldiers, an executive with its butlers).
class Elevator_Controller : public Component {
public:
    Ref<GameObject> _outsideLink;  // landing-side end of the threshold
    Ref<GameObject> _insideLink;   // car-side end of the threshold
    Template _elevatorNotif;       // floating notice showing a "PlayTable" entry
    Template _Score;               // floating points text showing a literal string
    Ref<GameObject> _textSpawn;    // where floating texts appear
    float _speed = 5;
    int LiftCapacity = 6;
    std::vector<Ref<NPC>> NPCsOnPlatform;  // in order of entry, no duplicates
    bool soldierMessageSent = false;
    int targetHeight = 0;
    int floor = 0;  // the floor last sent to
    bool moving = false;
    bool elevatorDirection = true;  // the last send was to a higher floor than the one before

    virtual void ExtraStartFunction() {}
    virtual void ExtraZidivurFunction() {}

    void EC_SendToFloor(int targetFloor);
    void EC_BoardLift();
    void EC_SetNavMeshLink(bool active);
    void PrintMessage(const std::string& message, float height, bool notif);
    void AddRemoveNavMeshAgentFromLinkList(bool onLink, GameObject& character);
    void SetDesiredFloors();
    bool NotEveryoneDisembarked();
    bool NotOnlyVIPOnBoard();
    bool NotOnlySoldiersOnBoard();
    bool CEOsCrewNotAllOnBoard();
    // Passengers' notion of a car in motion: from the door starting to close for departure
    // until it is fully open at the next stop.
    bool Moving() const;
    int FullCapacity() const { return LiftCapacity + 3; }
    bool EC_ElevatorDirection() const { return elevatorDirection; }
    Transform* OutSideLink() const;
    Vector3 InSideLink() const;
    const std::vector<int>& EC_FloorsTravelable();
    const std::vector<Ref<Individual_Floor_Manager>>& EC_FloorsWithMultipleLifts();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
    void Update() override { MoveElevator(); }

    Ref<Score_Manager> _scoreManager;
    Ref<In_Game_Audio_Manager> _audioManager;

private:
    void MoveElevator();
    void EC_OpenDoors();
    void Notify_IFM();
    void Notify_IFM(bool VIPDelivered);
    void BootOffNonVIPs();
    void BootOffNonSoldiers(bool _printMessage);
    Individual_Floor_Manager* FloorManagerHere() const;
    std::vector<NPC*> LiveRiders() const;  // a snapshot of the riders that still exist
    bool LevelIsOver() const;

    Ref<NavLink> _link;
    Ref<Shaft_Controller> _sc;
    Ref<Global_Floor_Manager> _gameManager;
};
