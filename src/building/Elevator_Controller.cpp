/*
 * Moves one car toward a target height frame by frame, carries its riders along, and turns
 * arrivals, boardings and exits into notices for shaft, floor and score. A send sets floor,
 * targetHeight and moving; MoveElevator covers the distance, then EC_OpenDoors clears moving and
 * starts the landing door. Once that door reports itself open, EC_BoardLift enables the threshold
 * link and notifies the floor. The trigger callbacks maintain NPCsOnPlatform, which the
 * destination lights, the crowding penalty and the eviction rules read.
 */
#include "building/Elevator_Controller.hpp"

#include <algorithm>
#include <cmath>

#include "app/In_Game_Audio_Manager.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Global_Functions.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "building/Shaft_Controller.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/GameTrace.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/AchievementLog.hpp"
#include "passengers/Butler.hpp"
#include "passengers/CEO.hpp"
#include "passengers/NPC.hpp"
#include "passengers/VIP.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/Collider.hpp"

namespace {
constexpr int FullCarAchievement = 1;
constexpr float ArrivalSlack = 1e-4f;
}  // namespace

void Elevator_Controller::Start() {
    _link = GetComponentInChildren<NavLink>(true);
    _sc = GetComponentInParent<Shaft_Controller>();
    if (GameObject* manager = GameObject::FindWithTag("GameManager")) {
        _gameManager = manager->GetComponent<Global_Floor_Manager>();
        _scoreManager = manager->GetComponent<Score_Manager>();
        _audioManager = manager->GetComponent<In_Game_Audio_Manager>();
    }
    // The first door's height, rounded down, becomes the initial target. Since moving is still
    // false, the car settles there without opening a door.
    if (_sc && !_sc->elevatorDoors.empty() && _sc->elevatorDoors[0])
        targetHeight = static_cast<int>(std::floor(_sc->elevatorDoors[0]->transform().position().y));
    ExtraStartFunction();
}

void Elevator_Controller::MoveElevator() {
    Vector3 pos = transform().position();
    const float target = static_cast<float>(targetHeight);
    if (pos.y != target) {
        // Lands when within reach, with a hair of slack for the rounding of summed steps:
        // 12 units at 5 units per second take exactly 144 frames of 1/60 s.
        const float step = _speed * Time::deltaTime();
        pos.y = std::fabs(target - pos.y) <= step + ArrivalSlack ? target : Mathf::MoveTowards(pos.y, target, step);
        transform().SetPosition(pos);
        // Riders are carried with the car, not walked by navigation.
        for (NPC* rider : LiveRiders()) {
            // Each rider keeps its own x and z and takes only the car's new height, so its place
            // inside the car is preserved.
            NavMeshAgent* agent = rider->NavAgent();
            if (!agent) continue;
            const Vector3 at = rider->transform().position();
            agent->Warp({at.x, pos.y, at.z});
        }
    } else if (moving) {
        // Tested on the frame after the move that reached the target, so the doors
        // start to open one frame after the car has stopped.
        EC_OpenDoors();
    }
}

// Works for a standing or travelling car. If the car is already at the target height, moving is
// still set, so the next MoveElevator opens the doors there.
void Elevator_Controller::EC_SendToFloor(int targetFloor) {
    if (_scoreManager) _scoreManager->ResetDeliveryCount(this);
    moving = true;
    ExtraZidivurFunction();
    // Against the previous target, not the car's height: a re-targeted car compares with
    // the floor it was heading for.
    elevatorDirection = floor < targetFloor;
    // Must follow the direction test, which needs the old value. From floor 3, a send to 5 gives
    // true; a re-send to 4 then gives false, even if the car is still below 4.
    floor = targetFloor;
    targetHeight = Global_Functions::CalculateHeight(targetFloor);
    for (NPC* rider : LiveRiders()) rider->OnJourney();
    // Rearms the soldiers-only notice, which is shown at most once per send.
    soldierMessageSent = false;
    GameTrace::CarSent(*this, targetFloor);
}

void Elevator_Controller::EC_OpenDoors() {
    Elevator_Door* door = nullptr;
    if (_sc) {
        // A negative index means the shaft has no door for this floor; the shaft is then told of a
        // null open door and no animation starts.
        const int i = _sc->ConvertFloorToArrayValue(floor);
        if (i >= 0) door = _sc->elevatorDoors[i].get();
        _sc->SetOpenDoor(door, Global_Functions::CalculateFloor(*gameObject()));
    }
    // Cleared even when no door was found, so MoveElevator does not repeat the opening every
    // frame. Notify_IFM also stays silent until this is false.
    moving = false;
    for (NPC* rider : LiveRiders()) rider->OnDesiredFloor();  // refreshes its floor and colour
    if (door) door->ED_OpenCloseDoor(true);
}

void Elevator_Controller::EC_BoardLift() {
    // Enabled before the notice goes out, so that Moving() already reads false when the floor
    // hears of the car.
    EC_SetNavMeshLink(true);
    GameTrace::CarOpen(*this, floor);
    Notify_IFM();
}

void Elevator_Controller::EC_SetNavMeshLink(bool active) {
    if (_link) _link->SetEnabled(active);
}

// Differs from the moving field, which drops as soon as the doors start to open; this stays true
// until the link is enabled. A car without a link counts as moving.
bool Elevator_Controller::Moving() const { return !_link || !_link->enabled(); }

void Elevator_Controller::Notify_IFM() {
    if (!moving && _gameManager) _gameManager->GFM_Notify(floor, *this, true);
}

void Elevator_Controller::Notify_IFM(bool VIPDelivered) {
    if (!moving && _gameManager) _gameManager->GFM_Notify(floor, *this, true, VIPDelivered);
}

// Registers the passenger first, because the lights, rider count and riding rules below work from
// the list. A repeated entry adds no second record, though the remaining steps run again.
void Elevator_Controller::OnTriggerEnter(Collider& other) {
    NPC* npc = other.gameObject()->GetComponent<NPC>();
    if (!npc) return;
    if (std::find(NPCsOnPlatform.begin(), NPCsOnPlatform.end(), npc) == NPCsOnPlatform.end())
        NPCsOnPlatform.emplace_back(npc);
    npc->AddToLift(*this);
    GameTrace::Board(*npc, *this);
    // Zero means no temporary floor. Clearing it before SetDesiredFloors makes the lights show the
    // rider's real destination instead of a stopover.
    if (_sc && npc->LiftCanReachRightFloor(_sc->SC_FloorsTravelable())) npc->SetTemporaryFloor(0);
    SetDesiredFloors();
    Notify_IFM();
    const int riders = static_cast<int>(NPCsOnPlatform.size());
    if (_audioManager) _audioManager->BoardLift(riders);

    // With LiftCapacity 6, the sixth rider already costs a point and passes 0 as the second sound
    // argument; the seventh costs another and passes 1.
    if (riders >= LiftCapacity && !LevelIsOver()) {
        if (_audioManager) _audioManager->PointsAppear(1, riders - LiftCapacity);
        if (_scoreManager) _scoreManager->LosePointsFromCrowding(-1);
        PrintMessage("-1", 1.15f, false);
        PrintMessage("overcrowding", 2.15f, true);
    }
    // Only a VIP's own entry triggers this eviction. Someone joining a VIP already aboard is dealt
    // with when NotOnlyVIPOnBoard is called.
    if (npc->Is(NPCKind::VIP) && !LevelIsOver()) {
        PrintMessage("elevatorFull", 2.15f, true);
        static_cast<VIP*>(npc)->AddPatience();
        BootOffNonVIPs();
    }
    if (npc->Is(NPCKind::Soldier)) NotOnlySoldiersOnBoard();
    npc->CacheLift(*this);
    // Reads the size afresh instead of reusing riders, so removals made by the evictions above
    // count. With LiftCapacity 6 the threshold is 9.
    if (static_cast<int>(NPCsOnPlatform.size()) >= FullCapacity()) AchievementLog::Log(FullCarAchievement);
}

void Elevator_Controller::OnTriggerExit(Collider& other) {
    NPC* npc = other.gameObject()->GetComponent<NPC>();
    if (!npc) return;
    auto it = std::find(NPCsOnPlatform.begin(), NPCsOnPlatform.end(), npc);
    // Erased before SetDesiredFloors, so a floor wanted by this passenger alone is no longer in
    // the list sent to the lights.
    if (it != NPCsOnPlatform.end()) NPCsOnPlatform.erase(it);
    npc->RemoveFromLift();
    GameTrace::Alight(*npc, *this, Global_Functions::CalculateFloor(transform()));
    SetDesiredFloors();
    if (npc->Is(NPCKind::VIP)) {
        Notify_IFM(true);
    } else {
        npc->SetAvoidance();
        Notify_IFM();
    }
    if (_audioManager) _audioManager->ExitLift(static_cast<int>(NPCsOnPlatform.size()));
}

void Elevator_Controller::PrintMessage(const std::string& message, float height, bool notif) {
    if (!_textSpawn) return;
    // Height is an offset above the spawn point; the crowding texts use 1.15 and 2.15 so they
    // appear one unit apart.
    const Vector3 at = _textSpawn->transform().position() + Vector3::up() * height;
    GameObject* text = Object::Instantiate(notif ? _elevatorNotif : _Score, at);
    if (!text) return;
    if (auto* display = text->GetComponent<Disappearing_Notif>()) display->SetDisplay(message, notif);
}

// The list belongs to the shaft. Adding does not look for duplicates and removing takes out one
// entry, so calls have to come in pairs.
void Elevator_Controller::AddRemoveNavMeshAgentFromLinkList(bool onLink, GameObject& character) {
    if (!_sc) return;
    std::vector<Ref<GameObject>>& onThreshold = _sc->CharactersOnLink;
    if (onLink) {
        onThreshold.emplace_back(&character);
        return;
    }
    auto it = std::find(onThreshold.begin(), onThreshold.end(), &character);
    if (it != onThreshold.end()) onThreshold.erase(it);
}

void Elevator_Controller::SetDesiredFloors() {
    if (!_sc) return;
    std::vector<int> floors;
    for (NPC* rider : LiveRiders()) {
        if (rider->Is(NPCKind::Butler)) continue;
        // A temporary floor takes precedence over the final one. Riders bound for 7 by way of 3,
        // for 3 and for 5 yield {3, 5}.
        const int f = rider->temporaryDesiredFloor != 0 ? rider->temporaryDesiredFloor : rider->desiredFloor;
        if (std::find(floors.begin(), floors.end(), f) == floors.end()) floors.push_back(f);
    }
    _sc->SC_ToggleNotifs(floors);
}

// True while someone aboard has already reached a final or temporary floor. The search stops at
// the first match, so later riders' OnDesiredFloor is not called.
bool Elevator_Controller::NotEveryoneDisembarked() {
    for (NPC* rider : LiveRiders())
        if (rider->OnDesiredFloor() || (rider->temporaryDesiredFloor != 0 && rider->OnTemporaryDesiredFloor()))
            return true;
    return false;
}

// More than a query: when a VIP shares the car, it also starts evicting the others. It returns
// false for a lone VIP or a car without one.
bool Elevator_Controller::NotOnlyVIPOnBoard() {
    for (NPC* rider : LiveRiders()) {
        if (!rider->Is(NPCKind::VIP)) continue;
        if (NPCsOnPlatform.size() == 1) return false;
        BootOffNonVIPs();
        return true;
    }
    return false;
}

bool Elevator_Controller::NotOnlySoldiersOnBoard() {
    const std::vector<NPC*> riders = LiveRiders();
    const auto soldiers = std::count_if(riders.begin(), riders.end(), [](NPC* r) { return r->Is(NPCKind::Soldier); });
    // Only a mixture breaks the rule: 0 or 4 soldiers among 4 riders pass, while 1 among 4 leads
    // to eviction.
    if (soldiers == 0 || soldiers == static_cast<long>(riders.size())) return false;
    BootOffNonSoldiers(true);
    return true;
}

// Checks both directions, so an executive lacking butlers and a butler lacking the boss each give
// true.
bool Elevator_Controller::CEOsCrewNotAllOnBoard() {
    for (NPC* rider : LiveRiders()) {
        if (rider->Is(NPCKind::CEO) && !static_cast<CEO*>(rider)->AllButlersOnBoard()) return true;
        if (rider->Is(NPCKind::Butler) && !static_cast<Butler*>(rider)->BossOnBoard()) return true;
    }
    return false;
}

void Elevator_Controller::BootOffNonVIPs() {
    Individual_Floor_Manager* here = FloorManagerHere();
    if (!here) return;
    // Riders already at their desired floor are not ordered out. The loop runs over a snapshot, so
    // it stays valid if leaving changes NPCsOnPlatform.
    for (NPC* rider : LiveRiders())
        if (!rider->Is(NPCKind::VIP) && !rider->OnDesiredFloor()) rider->LeaveLift(*here, true);
}

void Elevator_Controller::BootOffNonSoldiers(bool _printMessage) {
    // The flag limits only the sound and notice; the eviction below runs on every call.
    if (_printMessage && !soldierMessageSent) {
        soldierMessageSent = true;
        if (_audioManager) _audioManager->PointsAppear(1, 0);
        PrintMessage("soldiersOnly", 2.15f, true);
    }
    Individual_Floor_Manager* here = FloorManagerHere();
    if (!here) return;
    for (NPC* rider : LiveRiders())
        if (!rider->Is(NPCKind::Soldier) && !rider->OnDesiredFloor()) rider->LeaveLift(*here, true);
}

Transform* Elevator_Controller::OutSideLink() const { return _outsideLink ? &_outsideLink->transform() : nullptr; }

Vector3 Elevator_Controller::InSideLink() const {
    return _insideLink ? _insideLink->transform().position() : transform().position();
}

const std::vector<int>& Elevator_Controller::EC_FloorsTravelable() {
    // Static so that the returned reference stays valid when there is no shaft.
    static const std::vector<int> none;
    return _sc ? _sc->SC_FloorsTravelable() : none;
}

const std::vector<Ref<Individual_Floor_Manager>>& Elevator_Controller::EC_FloorsWithMultipleLifts() {
    static const std::vector<Ref<Individual_Floor_Manager>> none;
    return _sc ? _sc->SC_FloorsWithMultipleLifts() : none;
}

// Uses the floor last sent to, which during travel is the destination and not the floor being
// passed.
Individual_Floor_Manager* Elevator_Controller::FloorManagerHere() const {
    return _gameManager ? _gameManager->ReturnFloorOn(floor) : nullptr;
}

// Without a level manager the level never ends.
bool Elevator_Controller::LevelIsOver() const { return _scoreManager && _scoreManager->IsGameOver(); }

// Skips riders whose objects are gone and keeps the order of entry.
std::vector<NPC*> Elevator_Controller::LiveRiders() const {
    std::vector<NPC*> out;
    for (const Ref<NPC>& rider : NPCsOnPlatform)
        if (rider) out.push_back(rider.get());
    return out;
}
