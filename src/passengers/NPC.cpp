#include "passengers/NPC.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Global_Functions.hpp"
#include "building/IFM_Level_50.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "building/Layers.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/GameTrace.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/NPC_Link_Animator.hpp"
#include "passengers/NPC_Rootmotion.hpp"
#include "passengers/NPC_UI.hpp"
#include "passengers/PassengerRegistry.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
constexpr float ResetSettleTime = 0.5f;  // a fresh walk must last this long before it counts as arrived
constexpr float ImpatientStoppingDistance = 0.0001f;
constexpr float ExitStoppingDistance = 0.6f;
constexpr float StandingStillForward = 0.2f;
constexpr float NoticeHeight = 1.8f;
constexpr float SameSpot = 0.5f;  // destinations this close are one place

bool Holds(const std::vector<int>& floors, int f) { return std::find(floors.begin(), floors.end(), f) != floors.end(); }

template <class T>
T* PickAtRandom(const std::vector<Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[Random::Range(0, static_cast<int>(list.size()))].get();
}
}  // namespace

NPC::NPC(NPCKind kind)
    : _initialPatience(10), _totalPatience(18), _notDestroyed(true), _hasntLostInitialPatience(true), _kind(kind) {}

// ---------------------------------------------------------------- start-up and frame

void NPC::Awake() { Engine::current().Service<PassengerRegistry>().Add(*this); }

void NPC::OnDestroy() { Engine::current().Service<PassengerRegistry>().Remove(*this); }

void NPC::Start() {
    ConnectComponents();
    floor = Global_Functions::CalculateFloor(*gameObject());
    ExtraStartFunctions();
    SetDesiredFloor();
    OnDesiredFloor();  // for its colouring only
    SetIndicator(GoingUp(), false);
    GameTrace::Spawn(*this);
}

void NPC::ConnectComponents() {
    if (GameObject* manager = GameObject::FindWithTag("GameManager")) {
        _gameManager = manager->GetComponent<Global_Floor_Manager>();
        _scoreManager = manager->GetComponent<Score_Manager>();
    }
    if (skin) _renderer = skin->GetComponent<MeshRenderer>();
    _agent = GetComponent<NavMeshAgent>();
    _animator = GetComponent<Animator>();
    _link = GetComponent<NPC_Link_Animator>();
    _UI = GetComponentInChildren<NPC_UI>();
    if (_agent) _originalStoppingDist = _agent->stoppingDistance;
    _rootMotion = GetComponent<NPC_Rootmotion>();
}

void NPC::SetDesiredFloor() {
    if (!_gameManager) return;
    const Global_Floor_Manager::FloorRange range = _gameManager->floorsThru;
    // A play range that holds nothing but this floor could never give another one.
    if (range.x >= range.y && range.x == floor) {
        desiredFloor = floor;
    } else {
        do desiredFloor = _gameManager->GFM_SetDesiredFloor();
        while (desiredFloor == floor);
    }
    PlanFromFloor();
}

void NPC::PlanFromFloor(bool leftLift) {
    if (!_gameManager) return;
    Individual_Floor_Manager* ifm = _gameManager->ReturnFloorOn(floor);
    if (!ifm) return;
    CarList* cars = nullptr;
    if (_gameManager->GFM_isElevatorOnThisFloor(floor, cars))
        RecalculateDestination(*ifm, *cars, false, leftLift);
    else
        GoWaitAtCorrectLift(*ifm);
}

void NPC::Update() {
    UpdateCharacter();
    if (_rootMotion && _notDestroyed) _rootMotion->SynchronizeAnimatorAndAgent();
    if (_agent && _notDestroyed && !OnDesiredFloor() && !_on50thFloor) AddWaitTime();
    _timeInGame += Time::deltaTime();
}

void NPC::UpdateCharacter() {
    if (!_agent) return;
    const float dt = Time::deltaTime();
    if (Walking()) {
        _hasBeenFacedForward = false;
        SetIndicator(GoingUp(), false);
    } else if (JustArrivedToWait() && !liftRiding) {
        _isWaiting = true;
        SetIndicator(GoingUp(), true);
        GameTrace::Waiting(*this);
    } else if (destroyObjectUponReaching && !liftRiding && _timeFromDestroyTillDeath > ResetSettleTime) {
        _notDestroyed = false;
        Cleanup();
    }
    if (destroyObjectUponReaching && !liftRiding) _timeFromDestroyTillDeath += dt;
    _timeFromReset += dt;
}

bool NPC::GoingUp() const { return floor < TargetFloor(); }

bool NPC::GameIsOver() const { return _scoreManager && _scoreManager->IsGameOver(); }

void NPC::TurnImpatient() {
    if (_impatient) return;
    _impatient = true;
    GameTrace::Impatient(*this);
}

// ---------------------------------------------------------------- waiting and patience

bool NPC::Walking() const {
    return _agent->remainingDistance() > _agent->stoppingDistance && !_agent->stoppedInCrowd();
}

bool NPC::Arrived() const { return _agent->remainingDistance() < _agent->stoppingDistance || _agent->stoppedInCrowd(); }

bool NPC::IsWaitingForLift() const { return _isWaiting && !liftRiding; }

bool NPC::JustArrivedToWait() const {
    return _agent && Arrived() && !_isWaiting && !destroyObjectUponReaching &&
           !(_animator && _animator->GetBool("Move")) && PastResetTime(ResetSettleTime);
}

bool NPC::IsWaitingInLift() const {
    return _agent && Arrived() && !destroyObjectUponReaching &&
           (!_animator || _animator->GetFloat("Forward") < StandingStillForward) &&
           !(_animator && _animator->GetBool("Move")) && liftRiding;
}

void NPC::AddWaitTime() {
    const bool over = GameIsOver();
    const float dt = Time::deltaTime();
    if (IsWaitingForLift() && !over) {
        SetIndicator(GoingUp(), true);
        _waitTime += dt;
        LosePatience();
    } else if (_agent) {
        _agent->stoppingDistance = _originalStoppingDist;
    }
    if (IsWaitingInLift() && !over) {
        _timeInLift += dt;
        if (!_hasBeenFacedForward) StartCoroutine(FaceForward());
        // Riding time only counts against the speed bonus, never against patience.
        if (_totalPatience < _timeInLift + _waitTime) _hasntLostInitialPatience = false;
    }
    if (over) TurnOffIndicator();
}

void NPC::WaitPatiently() {
    const bool over = GameIsOver();
    if (IsWaitingForLift() && !over) SetIndicator(GoingUp(), true);
    if (IsWaitingInLift() && !over && !_hasBeenFacedForward) StartCoroutine(FaceForward());
    if (over) TurnOffIndicator();
}

void NPC::LosePatience() {
    if (_waitTime > _totalPatience && !_angry) {
        _angry = true;
        GameTrace::GaveUp(*this);
        if (_scoreManager) _scoreManager->PassengerGaveUp(*this);
        Leave();
        return;
    }
    if (_waitTime >= _initialPatience && !_angry) {
        _hasntLostInitialPatience = false;
        TurnImpatient();
        // The impatient passenger presses right up to its waiting point.
        if (_agent) _agent->stoppingDistance = ImpatientStoppingDistance;
        FillColour();
    }
}

// ---------------------------------------------------------------- colour, indicator, layers

void NPC::SetMaterialFloat(const char* property, float value) {
    if (!_renderer) return;
    if (const std::shared_ptr<Material>& m = _renderer->material()) m->SetFloat(property, value);
}

void NPC::FillColour() {
    SetMaterialFloat("_Fill", (_waitTime - _initialPatience) / (_totalPatience - _initialPatience));
}

void NPC::MonoColour() { SetMaterialFloat("_Fill", 0); }

bool NPC::OnDesiredFloor() {
    floor = Global_Functions::CalculateFloor(*gameObject());
    if (floor != desiredFloor) {
        if (!_on50thFloor) {
            FillColour();
            SetMaterialFloat("_Value", 0.4f);
            return false;
        }
        // Queueing for the orbital lift counts as arrived.
        MonoColour();
        SetMaterialFloat("_Value", 0.4f);
        return true;
    }
    if (floor == 50 || _on50thFloor) {
        MonoColour();
        SetMaterialFloat("_Value", 0.4f);
    } else if (!liftRiding || LiftCanReachRightFloor(liftRiding->EC_FloorsTravelable())) {
        MonoColour();
        SetMaterialFloat("_Value", 0.1f);
    }
    return true;
}

bool NPC::OnTemporaryDesiredFloor() {
    floor = Global_Functions::CalculateFloor(*gameObject());
    return floor == temporaryDesiredFloor;
}

void NPC::SetIndicator(bool UpOrDown, bool animateIndicator) {
    const bool animate = animateIndicator && PastResetTime(ResetSettleTime) && !destroyObjectUponReaching &&
                         !_on50thFloor && !liftRiding;
    if (_UI) _UI->PlayAnimation(UpOrDown, animate);
}

void NPC::TurnOffIndicator() {
    if (_UI) _UI->SetIndicatorOff();
}

void NPC::SetLayer(int layer) {
    if (skin) skin->layer = layer;
}

Routine NPC::FaceForward() {
    _hasBeenFacedForward = true;
    if (!liftRiding || !_link) co_return;
    const Transform* outside = liftRiding->OutSideLink();
    if (!outside) co_return;
    const Quaternion target = Quaternion::LookRotation(outside->position() - transform().position());
    const float rotationSpeed = _link->RotationSpeed();
    float time = 0;
    float amount = 0;
    // Starting to walk clears the flag, which ends the turn at once.
    while (time < 1.25f && _hasBeenFacedForward && amount < 1) {
        amount = time * 0.5f * rotationSpeed;
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), target, amount));
        time += Time::deltaTime();
        co_await NextFrame{};
    }
    transform().SetRotation(target);
}

// ---------------------------------------------------------------- walking

void NPC::SetNewDestination(bool /*GoingToLift*/, Vector3 point) {
    _isWaiting = false;
    _timeFromReset = 0;
    if (!_agent) return;
    _agent->stoppingDistance = _originalStoppingDist;
    _agent->SetDestination(point);
}

void NPC::SetNewDestination(Vector3 point, bool destroy) {
    _timeFromDestroyTillDeath = 0;
    SetNewDestination(false, point);
    if (_agent && !Is(NPCKind::VIP)) _agent->stoppingDistance = ExitStoppingDistance;
    destroyObjectUponReaching = destroy;
}

void NPC::Warp(Vector3 point) {
    if (_agent) _agent->Warp(point);
}

void NPC::SetAvoidance() {
    if (_agent) _agent->obstacleAvoidanceType = ObstacleAvoidanceType::Low;
}

bool NPC::IsOnLink() const { return _link && _link->isOnLink; }

// ---------------------------------------------------------------- delivery, giving up, removal

void NPC::ReachedFinalFloor() {
    if (GameIsOver() || !_scoreManager) return;
    _scoreManager->AddPassenger(this, transform().position() + Vector3::up() * NoticeHeight, cachedLift.get(),
                                _hasntLostInitialPatience);
}

void NPC::Leave() {
    TurnOffIndicator();
    MinusFromBonus();
    if (_gameManager) SetNewDestination(_gameManager->GFM_ElevatorExit(floor), true);
}

void NPC::MinusFromBonus() {
    if (GameIsOver()) return;
    if (score) {
        GameObject* notice = Object::Instantiate(score, transform().position() + Vector3::up() * NoticeHeight);
        if (auto* text = notice ? notice->GetComponent<Disappearing_Notif>() : nullptr) text->SetDisplay("-1", false);
    }
    // A VIP loses a point each time its patience runs out, and stays.
    if (_scoreManager)
        _scoreManager->LosePoints(-1, Is(NPCKind::VIP) ? LevelFigures::Loss::VIPWait : LevelFigures::Loss::GivingUp);
}

void NPC::Cleanup() {
    if (_gameManager)
        if (Individual_Floor_Manager* ifm = _gameManager->ReturnFloorOn(floor)) ifm->RemoveCharacter(*this);
    // Vanish even without a floor to leave: a passenger that cannot go would stay for ever.
    GameTrace::Left(*this);
    Object::Destroy(gameObject());
}

// ---------------------------------------------------------------- lift choice

bool NPC::LiftCanReachRightFloor(const std::vector<int>& _allFloors) { return Holds(_allFloors, desiredFloor); }

bool NPC::LiftIsNotFull(Elevator_Controller& car) const {
    if (liftRiding.get() == &car) return true;
    const auto riders = std::count_if(car.NPCsOnPlatform.begin(), car.NPCsOnPlatform.end(),
                                      [](const Ref<NPC>& r) { return static_cast<bool>(r); });
    return riders < car.FullCapacity();
}

bool NPC::VIPIsNotInLift(Elevator_Controller& car) const {
    return std::none_of(car.NPCsOnPlatform.begin(), car.NPCsOnPlatform.end(),
                        [](const Ref<NPC>& r) { return r && r->Is(NPCKind::VIP); });
}

bool NPC::SoldierIsNotInLift(Elevator_Controller& car) const {
    return std::none_of(car.NPCsOnPlatform.begin(), car.NPCsOnPlatform.end(),
                        [](const Ref<NPC>& r) { return r && r->Is(NPCKind::Soldier); });
}

bool NPC::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) {
    return (temp || LiftCanReachRightFloor(_allFloors)) && LiftIsNotFull(_candidate);
}

void NPC::RecalculateDestination(Individual_Floor_Manager& _ifm, const CarList& _elevatorsAtFloor, bool add,
                                 bool beenLoopedViaLeaveLift) {
    if (!_notDestroyed) return;
    if (!liftRiding) SetTemporaryFloor(0);
    if (OnDesiredFloor() && !beenLoopedViaLeaveLift) {
        LeaveLift(_ifm, false);
        return;
    }
    if (OnTemporaryDesiredFloor() && !beenLoopedViaLeaveLift) {
        LeaveLift(_ifm, true);
        return;
    }
    const CarList cars = _elevatorsAtFloor;  // the floor's live list; the tests below call out
    CarList possible;
    for (const Ref<Elevator_Controller>& car : cars)
        if (car && BoardingRequirements(car->EC_FloorsTravelable(), *car, false)) possible.push_back(car);
    if (possible.empty()) possible = TemporaryLifts(cars);
    VIPFunction(static_cast<int>(possible.size()));
    ExecuteDecision(_ifm, possible, add);
}

void NPC::RefreshDestinationCache() { destroyObjectUponReaching = false; }

void NPC::ExecuteDecision(Individual_Floor_Manager& _ifm, const CarList& _possibleLifts, bool add) {
    RefreshDestinationCache();
    Elevator_Controller* riding = liftRiding.get();
    const bool keepsCar =
        riding && std::any_of(_possibleLifts.begin(), _possibleLifts.end(),
                              [riding](const Ref<Elevator_Controller>& c) { return c.get() == riding; });
    if (_possibleLifts.empty() && !riding && _angry) {
        if (_gameManager) SetNewDestination(_gameManager->GFM_ElevatorExit(floor), true);
        return;
    }
    if (!riding && _possibleLifts.empty()) {
        GoWaitAtCorrectLift(_ifm);
        return;
    }
    if (riding && (keepsCar || riding->Moving())) {
        StandInCar(*riding);
        if (add) CEOFunction();
        TourGuideFunction();
        return;
    }
    if (riding && _possibleLifts.empty()) {
        GoWaitAtCorrectLift(_ifm);  // walk out of the unsuitable car to a landing door
        return;
    }
    if (Elevator_Controller* car = PickAtRandom(_possibleLifts)) SetNewDestination(true, car->InSideLink());
}

void NPC::StandInCar(Elevator_Controller& car) {
    // A walk planned while stepping in (the car was being sent away) still leads out
    // of it; kept, it would walk the rider out at the next stop and straight back in.
    const Vector3 inside = car.InSideLink();
    if (_agent && _agent->hasPath() && Vector3::Distance(_agent->destination(), inside) > SameSpot)
        NPC::SetNewDestination(true, inside);
}

void NPC::GoWaitAtCorrectLift(Individual_Floor_Manager& _ifm) {
    const DoorList& floorDoors = _ifm._elevatorDoors;
    if (_ifm.SingleRallyPoint && Holds(_ifm.IFM_FloorsReachable(), desiredFloor) && !floorDoors.empty()) {
        if (Elevator_Door* first = floorDoors.front().get(); first && first->_entrancePoint)
            SetNewDestination(false, first->_entrancePoint->transform().position());
        return;
    }
    DoorList doors;
    for (const Ref<Elevator_Door>& door : floorDoors)
        if (door && LiftCanReachRightFloor(door->ED_FloorsTravelable())) doors.push_back(door);
    if (doors.empty()) doors = TemporaryLiftDoors(floorDoors);
    if (doors.empty()) {
        WaitWithoutRoute(_ifm);
        return;
    }
    Elevator_Door* door = PickAtRandom(doors);
    if (door && door->_entrancePoint) SetNewDestination(false, door->_entrancePoint->transform().position());
}

// No door here leads to the wanted floor, not even through two changes of car: the
// building gives this passenger no way there. Rather than stand about and be blamed
// for it, the passenger settles for a floor it can reach from here; a floor without
// any landing door has none, so the passenger leaves the building quietly (no points
// lost) through one of its exits.
void NPC::WaitWithoutRoute(Individual_Floor_Manager& _ifm) {
    std::vector<int> choices;
    if (_gameManager) {
        const Global_Floor_Manager::FloorRange range = _gameManager->floorsThru;
        for (int f : _ifm.IFM_FloorsReachable())
            if (f != floor && f >= range.x && f <= range.y) choices.push_back(f);
    }
    if (choices.empty()) {
        if (!_ifm._exitPoint.empty()) SetNewDestination(_ifm.IFM_ElevatorExit(), true);
        return;
    }
    desiredFloor = choices[Random::Range(0, static_cast<int>(choices.size()))];
    temporaryDesiredFloor = 0;
    SetIndicator(GoingUp(), false);
    GoWaitAtCorrectLift(_ifm);
}

int NPC::TransferFloor(const std::vector<Ref<Individual_Floor_Manager>>& M, const std::function<bool()>& mayBoard,
                       bool directRouteHereBlocksSecondStage, bool secondStageUnique) {
    const int f = floor;
    const int d = desiredFloor;
    const auto reaches = [d](Individual_Floor_Manager& t) { return Holds(t.IFM_FloorsReachable(), d); };
    const auto inM = [&M](const Individual_Floor_Manager* u) {
        return std::any_of(M.begin(), M.end(), [u](const Ref<Individual_Floor_Manager>& m) { return m.get() == u; });
    };
    Individual_Floor_Manager* own = _gameManager ? _gameManager->ReturnFloorOn(f) : nullptr;
    const bool ownReaches = own && reaches(*own);

    std::vector<Individual_Floor_Manager*> second;
    std::vector<int> via;
    Individual_Floor_Manager* best = nullptr;
    const std::vector<Ref<Individual_Floor_Manager>> candidates = M;
    for (const Ref<Individual_Floor_Manager>& ref : candidates) {
        Individual_Floor_Manager* T = ref.get();
        if (!T) continue;
        const int t = T->IFM_FloorValue();
        const bool tReaches = reaches(*T);
        if (t != f && mayBoard() && tReaches) {
            const bool nearerThanHere = std::abs(d - f) > std::abs(d - t);
            if (!best) {
                // A first candidate is taken even when farther, if nothing here serves d.
                if (nearerThanHere || !ownReaches) best = T;
            } else if (nearerThanHere && std::abs(d - best->IFM_FloorValue()) > std::abs(d - t)) {
                best = T;
            }
        } else if (!best && t != f && !tReaches) {
            const std::vector<Ref<Individual_Floor_Manager>> beyond = T->IFM_IfmsReachable();
            for (const Ref<Individual_Floor_Manager>& uRef : beyond) {
                Individual_Floor_Manager* U = uRef.get();
                if (!U || U->IFM_FloorValue() == f || !U->IFM_HasMultipleLifts() || inM(U)) continue;
                if (secondStageUnique && std::find(second.begin(), second.end(), U) != second.end()) continue;
                second.push_back(U);
                via.push_back(t);
            }
        }
    }
    if (best) return best->IFM_FloorValue();
    if (directRouteHereBlocksSecondStage && ownReaches) return 0;
    // No second stage either while another shaft here leads to a floor that reaches d:
    // one change from here beats two. Otherwise a passenger at its transfer floor would
    // ride this car on to the car's next transfer floor, and from there back, for ever.
    if (own && OneChangeFrom(*own)) return 0;

    int best2 = -1;
    for (size_t i = 0; i < second.size(); ++i) {
        Individual_Floor_Manager* U = second[i];
        const int u = U->IFM_FloorValue();
        if (u == f || !mayBoard() || !reaches(*U)) continue;
        if (best2 < 0 || std::abs(u - second[best2]->IFM_FloorValue()) > std::abs(u - via[i]))
            best2 = static_cast<int>(i);
    }
    return best2 >= 0 ? via[best2] : 0;
}

bool NPC::OneChangeFrom(Individual_Floor_Manager& here) {
    const int f = here.IFM_FloorValue();
    const DoorList doors = here._elevatorDoors;
    for (const Ref<Elevator_Door>& door : doors) {
        // A shaft that serves d is a direct route, not a change.
        if (!door || Holds(door->ED_FloorsTravelable(), desiredFloor)) continue;
        const std::vector<Ref<Individual_Floor_Manager>> transfers = door->ED_FloorsWithMultipleLifts();
        for (const Ref<Individual_Floor_Manager>& t : transfers)
            if (t && t->IFM_FloorValue() != f && Holds(t->IFM_FloorsReachable(), desiredFloor)) return true;
    }
    return false;
}

NPC::CarList NPC::TemporaryLifts(const CarList& _elevatorsAtFloor) {
    const CarList cars = _elevatorsAtFloor;
    for (const Ref<Elevator_Controller>& ref : cars) {
        Elevator_Controller* C = ref.get();
        if (!C) continue;
        const auto mayBoard = [this, C] { return BoardingRequirements(C->EC_FloorsTravelable(), *C, true); };
        // While some shaft here serves the wanted floor, a car that does not is never
        // used for a two-stage route: the passenger waits for a direct car instead.
        if (const int transfer = TransferFloor(C->EC_FloorsWithMultipleLifts(), mayBoard, true, false)) {
            SetTemporaryFloor(transfer);
            return {ref};
        }
    }
    return {};
}

NPC::DoorList NPC::TemporaryLiftDoors(const DoorList& _elevatorDoors) {
    const DoorList doors = _elevatorDoors;
    for (const Ref<Elevator_Door>& ref : doors) {
        Elevator_Door* door = ref.get();
        if (!door) continue;
        // No car yet, so no boarding test.
        if (const int transfer = TransferFloor(
                door->ED_FloorsWithMultipleLifts(), [] { return true; }, false, true)) {
            SetTemporaryFloor(transfer);
            return {ref};
        }
    }
    return {};
}

void NPC::SetTemporaryFloor(int t) {
    temporaryDesiredFloor = t;
    SetIndicator(floor < (t != 0 ? t : desiredFloor), false);
}

// ---------------------------------------------------------------- boarding and getting out

void NPC::LeaveLift(Individual_Floor_Manager& _ifm, bool temp) {
    if (liftRiding && _agent) _agent->obstacleAvoidanceType = ObstacleAvoidanceType::None;
    // Only a journey's end queues for the orbital lift: a passenger changing cars up
    // here goes on like anywhere else, or it would wait in a zone for ever.
    if (IFM_Level_50* ifm50 = _ifm.OrbitalLiftFloor(); ifm50 && !temp)
        QueueInZone(ifm50->QueueingSpot(), *ifm50);
    else if (temp)
        LeaveTempToEitherFindNewLiftOrWait();
    else
        SetNewDestination(_ifm.IFM_ElevatorExit(), true);  // delivered: walk out and vanish
}

void NPC::LeaveTempToEitherFindNewLiftOrWait() { PlanFromFloor(true); }

void NPC::AddToLift(Elevator_Controller& car) {
    liftRiding = &car;
    cachedLift = &car;
    SetLayer(Layers::Car);
    TurnOffIndicator();
    if (car.Moving()) StandInCar(car);  // shut in: no walk out of the car can be meant
}

void NPC::RemoveFromLift() {
    liftRiding = nullptr;
    SetLayer(Layers::Floor);
    SetTemporaryFloor(0);
    // Decide again at once on the floor it stepped out onto.
    if (!destroyObjectUponReaching && !_on50thFloor) LeaveTempToEitherFindNewLiftOrWait();
    _timeInLift = 0;
}

// ---------------------------------------------------------------- the orbital lift's floor

void NPC::QueueInZone(Vector3 pos, Individual_Floor_Manager& /*_ifm50*/) {
    if (_on50thFloor) {
        if (_level50WaitingPos != Vector3::zero()) SetNewDestination(false, _level50WaitingPos);
        return;
    }
    _on50thFloor = true;
    TurnOffIndicator();
    _level50WaitingPos = pos;
    SetNewDestination(false, pos);
}

// From now on the cabin is its spot: a car opening on this floor while it boards
// makes it decide again, and that must not send it back to its loading zone.
void NPC::EnterSpaceElevator(Vector3 pos) {
    _on50thFloor = true;
    TurnOffIndicator();
    _level50WaitingPos = pos;
    SetNewDestination(false, pos);
}
