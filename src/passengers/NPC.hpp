#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "passengers/NPCKind.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/Vector3.hpp"

class Animator;
class Audio_Manager;
class Elevator_Controller;
class Elevator_Door;
class GameObject;
class Global_Floor_Manager;
class Individual_Floor_Manager;
class MeshRenderer;
class NPC_Link_Animator;
class NPC_Rootmotion;
class NPC_UI;
class NavMeshAgent;
class Score_Manager;

// The base of every passenger: wants a floor, walks to a landing door, waits with
// patience, chooses among the cars open at its floor, changes cars on the way, is
// delivered or gives up, and removes itself.
//
// The kinds replace the virtual operations below; they are declared in their slot
// order. A kind that replaces one SetNewDestination overload must bring the other
// back into scope (`using NPC::SetNewDestination;`).
class NPC : public Component {
public:
    using CarList = std::vector<Ref<Elevator_Controller>>;
    using DoorList = std::vector<Ref<Elevator_Door>>;

    explicit NPC(NPCKind kind = NPCKind::Ordinary);

    // Fields, in declaration order. Those other parts of the game read or the scene
    // sets are public; the rest belong to the kinds.
    Ref<GameObject> skin;  // the body: its renderer shows the mood, its layer says floor or car
    Template score;        // the floating "-1" notice
    float _initialPatience = 10;
    float _totalPatience = 18;
    int floor = 0;
    int desiredFloor = 0;
    int temporaryDesiredFloor = 0;  // a transfer floor on the way, 0 when none
    Ref<Elevator_Controller> liftRiding;
    Ref<Elevator_Controller> cachedLift;  // the last car entered; credited on delivery
    bool destroyObjectUponReaching = false;

protected:
    Ref<NPC_Link_Animator> _link;
    Ref<NPC_Rootmotion> _rootMotion;
    Ref<NPC_UI> _UI;
    Ref<Animator> _animator;
    Ref<NavMeshAgent> _agent;
    Ref<MeshRenderer> _renderer;
    Ref<Global_Floor_Manager> _gameManager;
    Ref<Score_Manager> _scoreManager;
    Ref<Audio_Manager> _audioManager;
    bool _notDestroyed = true;
    bool _angry = false;
    bool _isWaiting = false;
    bool _on50thFloor = false;
    Vector3 _level50WaitingPos;
    bool _hasBeenFacedForward = false;

public:
    float _waitTime = 0;  // the car takes 5 s off a VIP's wait

protected:
    float _originalStoppingDist = 0;
    float _timeFromDestroyTillDeath = 0;
    float _timeFromReset = 0;
    float _timeInGame = 0;
    float _timeInLift = 0;
    bool _hasntLostInitialPatience = true;
    bool _impatient = false;  // its wait has once reached its initial patience

public:
    // The kind's name as building files write it; the trace speaks the same words.
    virtual std::string_view KindName() const { return "NPC"; }
    // The kind the building's rules ask after; no cast on the frame's path.
    bool Is(NPCKind kind) const { return _kind == kind; }

    // Overridable operations, in slot order.
    virtual void ExtraStartFunctions() {}
    virtual void SetDesiredFloor();
    virtual bool OnDesiredFloor();
    virtual bool OnTemporaryDesiredFloor();
    virtual void Cleanup();
    virtual void SetLayer(int layer);
    virtual void TurnOffIndicator();
    virtual void SetIndicator(bool UpOrDown, bool animateIndicator);
    virtual void FillColour();
    virtual void RecalculateDestination(Individual_Floor_Manager& _ifm, const CarList& _elevatorsAtFloor, bool add,
                                        bool beenLoopedViaLeaveLift);
    virtual void RefreshDestinationCache();
    virtual void SetNewDestination(bool GoingToLift, Vector3 point);
    virtual void SetNewDestination(Vector3 point, bool destroy);
    virtual void SetTemporaryFloor(int floor);
    virtual void LeaveLift(Individual_Floor_Manager& _ifm, bool temp);
    virtual CarList TemporaryLifts(const CarList& _elevatorsAtFloor);
    virtual void GoWaitAtCorrectLift(Individual_Floor_Manager& _ifm);
    virtual DoorList TemporaryLiftDoors(const DoorList& _elevatorDoors);
    virtual void CEOFunction() {}
    virtual void TourGuideFunction() {}
    virtual void VIPFunction(int /*count*/) {}
    virtual void RemoveFromLift();
    virtual bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp);
    virtual bool LiftCanReachRightFloor(const std::vector<int>& _allFloors);
    virtual void AddWaitTime();
    virtual void LosePatience();
    virtual void ReachedFinalFloor();
    virtual void Leave();
    virtual void MinusFromBonus();
    // Told by the car: it has been sent on, and it is the car just entered. The kinds
    // that keep either replace them.
    virtual void OnJourney() {}
    virtual void CacheLift(Elevator_Controller& /*car*/) {}

    // Non-overridable operations.
    void ConnectComponents();
    // The target floor lies above: the indicator points up.
    bool GoingUp() const;
    int TargetFloor() const { return temporaryDesiredFloor != 0 ? temporaryDesiredFloor : desiredFloor; }
    void MonoColour();
    void ExecuteDecision(Individual_Floor_Manager& _ifm, const CarList& _possibleLifts, bool add);
    void LeaveTempToEitherFindNewLiftOrWait();
    // A rider that stays walks to its place inside the car, whatever walk it was on.
    void StandInCar(Elevator_Controller& car);
    void QueueInZone(Vector3 pos, Individual_Floor_Manager& _ifm50);
    void EnterSpaceElevator(Vector3 pos);
    void Warp(Vector3 point);
    void AddToLift(Elevator_Controller& car);
    void SetAvoidance();
    bool On50thFloor() const { return _on50thFloor; }
    bool IsOnLink() const;
    bool IsWaitingForLift() const;
    bool JustLostPatience() const { return _waitTime > _totalPatience && !_angry; }
    bool JustArrivedToWait() const;
    // Within the agent's stopping distance, or stopped at the edge of the crowd
    // standing there: either way the passenger has got as near as it can.
    bool Walking() const;
    bool Arrived() const;
    bool PastResetTime(float t) const { return t < _timeFromReset; }
    bool IsWaitingInLift() const;
    bool LiftIsNotFull(Elevator_Controller& car) const;
    bool VIPIsNotInLift(Elevator_Controller& car) const;
    bool SoldierIsNotInLift(Elevator_Controller& car) const;

    NavMeshAgent* NavAgent() const { return _agent.get(); }
    bool IsAngry() const { return _angry; }
    bool IsDestroyed() const { return !_notDestroyed; }
    bool HasntLostInitialPatience() const { return _hasntLostInitialPatience; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Routine FaceForward();
    bool GameIsOver() const;
    void TurnImpatient();
    void SetMaterialFloat(const char* property, float value);
    // Decides at `floor`: with the cars open there, or by walking to a landing door.
    // `leftLift`: it has just stepped out of a car here.
    void PlanFromFloor(bool leftLift = false);
    // The wait of a kind with no patience to lose: indicator, turning to face the
    // door in a car, and the indicator off once the game is over.
    void WaitPatiently();

private:
    const NPCKind _kind;

    void UpdateCharacter();
    void WaitWithoutRoute(Individual_Floor_Manager& _ifm);
    // The transfer search shared by cars and doors: the first-stage transfer floor
    // among the floors M of one shaft, or 0 when neither stage finds a route.
    int TransferFloor(const std::vector<Ref<Individual_Floor_Manager>>& M, const std::function<bool()>& mayBoard,
                      bool directRouteHereBlocksSecondStage, bool secondStageUnique);
    // Whether a shaft at `here` that does not serve the wanted floor leads to a
    // transfer floor that does.
    bool OneChangeFrom(Individual_Floor_Manager& here);
};
