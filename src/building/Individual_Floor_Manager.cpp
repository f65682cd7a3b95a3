/*
 * Keeps one storey's lists in step with trigger events and car notices, and passes the changes on
 * to its passengers. Trigger events add and remove characters and guides, and a change of guides
 * pairs the tourists anew. A car notice updates the open cars first, then pairs tourists with
 * guides, then has passengers who are not in a moving car re-plan. The floors and floor managers
 * reachable from here are gathered through the landing doors on first use and then kept.
 */
#include "building/Individual_Floor_Manager.hpp"

#include <algorithm>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Functions.hpp"
#include "building/Point.hpp"
#include "passengers/NPC.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"

namespace {
// Compares by pointer and erases one entry at most; an item that is not in the list leaves it
// unchanged.
template <class T>
void RemoveFirst(std::vector<Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == item; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

// False for someone in no car, and also for a rider whose car stands still, so such riders take
// part in the floor's re-planning.
bool Individual_Floor_Manager::RidesMovingCar(const NPC& npc) {
    Elevator_Controller* car = npc.liftRiding.get();
    return car && car->Moving();
}

void Individual_Floor_Manager::AssignExits() {
    // Appends to exits already in the list, so a floor with preset exits keeps its trigger even
    // when it has no Point children.
    for (Point* p : GetComponentsInChildren<Point>()) _exitPoint.emplace_back(p);
    if (!_exitPoint.empty()) return;
    // A floor nobody leaves from is scenery: without its trigger it never records characters.
    // (Triggers need no rigid body here, so the collider is all there is to remove.)
    if (auto* col = GetComponent<Collider>()) {
        col->SetEnabled(false);  // at once, before this frame's trigger step
        Object::Destroy(col);
    }
}

void Individual_Floor_Manager::OnTriggerEnter(Collider& other) {
    NPC* npc = other.gameObject()->GetComponent<NPC>();
    if (!npc) return;
    // Nothing checks for duplicates here; each exit takes one entry off again, so enters and exits
    // have to pair up.
    _charactersOnFloor.emplace_back(npc);
    if (npc->Is(NPCKind::Tour_Guide)) {
        auto* guide = static_cast<Tour_Guide*>(npc);
        _tourGuidesOnFloor.emplace_back(guide);
        // A guide carried past in a moving car is of no use to tourists here, so nothing changes
        // for them; IFM_Notify pairs them when a car reports to this floor.
        if (!RidesMovingCar(*guide)) NotifyTourists();
    } else if (npc->Is(NPCKind::Tourist)) {
        NotifyTourists();
    }
}

void Individual_Floor_Manager::OnTriggerExit(Collider& other) {
    NPC* npc = other.gameObject()->GetComponent<NPC>();
    if (!npc) return;
    RemoveFirst(_charactersOnFloor, npc);
    if (npc->Is(NPCKind::Tour_Guide)) {
        RemoveFirst(_tourGuidesOnFloor, static_cast<Tour_Guide*>(npc));
        // A leaving tourist changes nobody's choice of guide, so only a guide's exit needs a new
        // pairing.
        NotifyTourists();
    }
}

void Individual_Floor_Manager::IFM_Notify(Elevator_Controller& elevator, bool add) {
    // The list changes before anyone re-plans, because RecalculateDestination is handed
    // ElevatorsAtFloor and has to find the car already added or gone.
    AddRemoveElevatorToIFMList(elevator, add);
    // A snapshot: passengers that re-plan and walk off must not disturb the walk.
    const std::vector<Ref<NPC>> onFloor = FindAllNPCsOnFloor();
    NotifyTourists();
    for (const Ref<NPC>& ref : onFloor) {
        NPC* npc = ref.get();
        if (!npc || RidesMovingCar(*npc)) continue;
        npc->RecalculateDestination(*this, ElevatorsAtFloor, add, false);
    }
}

// Repeated notices change nothing: adding a listed car or removing an absent one leaves the list
// as it is.
void Individual_Floor_Manager::AddRemoveElevatorToIFMList(Elevator_Controller& ec, bool add) {
    auto it = std::find_if(ElevatorsAtFloor.begin(), ElevatorsAtFloor.end(),
                           [&](const Ref<Elevator_Controller>& r) { return r.get() == &ec; });
    if (add) {
        if (it == ElevatorsAtFloor.end()) ElevatorsAtFloor.emplace_back(&ec);
    } else if (it != ElevatorsAtFloor.end()) {
        ElevatorsAtFloor.erase(it);
    }
}

std::vector<Ref<NPC>> Individual_Floor_Manager::FindAllNPCsOnFloor() const {
    std::vector<Ref<NPC>> out;
    // Characters crossing a link are left out, so IFM_Notify does not make them re-plan halfway
    // across.
    for (const Ref<NPC>& npc : _charactersOnFloor)
        if (npc && !npc->IsOnLink()) out.push_back(npc);
    return out;
}

// Gives each listed tourist the same guides, possibly none. Unlike the re-planning in IFM_Notify,
// this also reaches tourists on a link or in a moving car.
void Individual_Floor_Manager::NotifyTourists() {
    std::vector<Ref<Tour_Guide>> available;
    for (const Ref<Tour_Guide>& guide : _tourGuidesOnFloor)
        if (guide && !RidesMovingCar(*guide)) available.push_back(guide);
    const std::vector<Ref<NPC>> characters = _charactersOnFloor;  // tourists may walk off meanwhile
    for (const Ref<NPC>& npc : characters)
        if (npc && npc->Is(NPCKind::Tourist)) static_cast<Tourist*>(npc.get())->SetTourGuide(available);
}

// Leaves _tourGuidesOnFloor alone, so taking a guide off the floor by hand needs RemoveGuide as
// well; neither of the two calls NotifyTourists.
void Individual_Floor_Manager::RemoveCharacter(NPC& npc) { RemoveFirst(_charactersOnFloor, &npc); }

void Individual_Floor_Manager::RemoveGuide(Tour_Guide& guide) { RemoveFirst(_tourGuidesOnFloor, &guide); }

Vector3 Individual_Floor_Manager::IFM_ElevatorExit() const {
    // The floor's own position stands in when there are no exits, and below when the chosen one is
    // gone.
    if (_exitPoint.empty()) return transform().position();
    const Point* exit = _exitPoint[Random::Range(0, static_cast<int>(_exitPoint.size()))].get();
    return exit ? exit->transform().position() : transform().position();
}

const std::vector<int>& Individual_Floor_Manager::IFM_FloorsReachable() {
    // Merges the doors' floors in first-seen order: doors serving 1, 2, 3 and 1, 3, 5 give 1, 2,
    // 3, 5. Once filled, the list ignores later changes to _elevatorDoors; while empty, it is
    // gathered again on each call.
    if (_floorsReachable.empty()) {
        for (const Ref<Elevator_Door>& door : _elevatorDoors) {
            if (!door) continue;
            for (int f : door->ED_FloorsTravelable())
                if (std::find(_floorsReachable.begin(), _floorsReachable.end(), f) == _floorsReachable.end())
                    _floorsReachable.push_back(f);
        }
    }
    return _floorsReachable;
}

const std::vector<Ref<Individual_Floor_Manager>>& Individual_Floor_Manager::IFM_IfmsReachable() {
    if (_ifmsReachable.empty()) {
        for (const Ref<Elevator_Door>& door : _elevatorDoors) {
            if (!door) continue;
            for (const Ref<Individual_Floor_Manager>& ifm : door->ED_FloorsWithMultipleLifts()) {
                // This floor is served by its own doors' shafts and could turn up in their lists,
                // but it is no place to change to from here.
                if (!ifm || ifm.get() == this) continue;
                if (std::find(_ifmsReachable.begin(), _ifmsReachable.end(), ifm) == _ifmsReachable.end())
                    _ifmsReachable.push_back(ifm);
            }
        }
    }
    return _ifmsReachable;
}

// Worked out from the object's height on each call, so the object must stand within its own
// storey: y = 6 gives floor 3.
int Individual_Floor_Manager::IFM_FloorValue() const { return Global_Functions::CalculateFloor(*gameObject()); }
