/*
 * Turns the state of the running level into the BotView that the bot decides from. Look first
 * gathers the passengers waiting for a lift, with the facts about each that hold for every door,
 * then goes through the shafts and matches those passengers to the doors on their floor. The
 * private helpers answer where a passenger stands and which way a shaft runs. Shafts and doors
 * keep the order of the building's lists, because the bot refers to them by index.
 */
#include "bot/BotEyes.hpp"

#include <utility>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Functions.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "building/Shaft_Controller.hpp"
#include "hud/Tutorial_Text.hpp"
#include "passengers/NPC.hpp"
#include "passengers/PassengerRegistry.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

// Takes the door's height for both points, so only the distance along the ground counts. Someone 2
// across and 2 deep from the entrance is about 2.83 away and still near, since the limit of 3 is
// included.
bool BotEyes::NearDoor(const NPC& p, const Elevator_Door& door) {
    if (!door._entrancePoint) return false;
    Vector3 at = door._entrancePoint->transform().position();
    Vector3 pos = p.transform().position();
    return (Vector3{pos.x, at.y, pos.z} - at).magnitude() <= WaitingReach;
}

bool BotEyes::AtRallyPoint(const NPC& p) const {
    // Floors count from 1 and the list from 0, so floor 1 reads entry 0 and a floor outside the
    // building gives false.
    const int k = p.floor - 1;
    if (k < 0 || k >= static_cast<int>(_level.building.floors.size())) return false;
    const Individual_Floor_Manager* f = _level.building.floors[k].get();
    if (!f || !f->SingleRallyPoint || f->_elevatorDoors.empty() || !f->_elevatorDoors.front()) return false;
    return NearDoor(p, *f->_elevatorDoors.front());
}

// Needs just one door beyond the floor: with doors on 1, 4 and 7, floor 4 is served both ways but
// floor 7 only downwards.
bool BotEyes::ServesDirection(const std::vector<Ref<Elevator_Door>>& doors, int floor, bool up) {
    for (auto& d : doors)
        if (d && (up ? d->thisFloor > floor : d->thisFloor < floor)) return true;
    return false;
}

bool BotEyes::NearAnyDoor(const NPC& p) const {
    for (const auto& parts : _level.building.shafts)
        for (auto& door : parts.doors)
            if (door && door->thisFloor == p.floor && NearDoor(p, *door)) return true;
    return false;
}

BotView BotEyes::Look(double time) const {
    BotView view;
    view.time = time;
    // Without a manager or a tutorial text the statement keeps its default.
    if (GameObject* manager = _level.building.manager.get())
        if (auto* text = manager->GetComponentInChildren<Tutorial_Text>()) view.statement = text->shownStatement();

    // Each waiting passenger with what does not depend on the door looked at, worked out once.
    struct Waiting {
        NPC* p;
        bool nearAnyDoor, atRallyPoint;
    };
    // Each list is sized once: the bot looks every frame.
    const auto& passengers = Engine::current().Service<PassengerRegistry>().passengers();
    std::vector<Waiting> waiting;
    waiting.reserve(passengers.size());
    for (const Ref<NPC>& ref : passengers) {
        NPC* p = ref.get();
        // Leaves out passengers who are hidden or about to be destroyed but still registered.
        if (!p || !p->gameObject()->activeInHierarchy() || p->gameObject()->destroyPending()) continue;
        if (!p->liftRiding && !p->IsOnLink() && p->IsWaitingForLift())
            waiting.push_back({p, NearAnyDoor(*p), AtRallyPoint(*p)});
    }

    view.shafts.reserve(_level.building.shafts.size());
    for (const auto& parts : _level.building.shafts) {
        BotView::Shaft s;
        s.doors.reserve(parts.doors.size());
        Elevator_Controller* car = parts.car.get();
        Shaft_Controller* shaft = parts.shaft.get();
        // With either one missing, the car's fields keep their defaults.
        if (car && shaft) {
            s.carFloor = Global_Functions::CalculateFloor(car->transform());
            s.carTravelling = car->moving;
            // An open or opening landing door shows whether the car stands shut.
            bool doorOpen = false;
            for (auto& door : parts.doors)
                if (door)
                    if (auto* anim = door->GetComponent<Animator>()) doorOpen |= anim->GetBool("Open");
            // Open and shut are read from different signs, so both can be false, for instance
            // while a standing car still reports Moving(). The bot takes that as doors in motion
            // and holds back.
            s.carOpen = !car->moving && !car->Moving();
            s.carShut = !car->moving && !doorOpen;
            s.capacity = car->LiftCapacity;
            s.someoneCrossing = !shaft->CharactersOnLink.empty();
            for (auto& r : car->NPCsOnPlatform) {
                if (!r) continue;
                ++s.riders;
                s.vipRiding |= r->Is(NPCKind::VIP);
            }
        }
        for (size_t i = 0; i < parts.doors.size(); ++i) {
            Elevator_Door* door = parts.doors[i].get();
            BotView::Door d;
            if (!door) {
                // A missing door still takes a place, so that calledDoor, an index into the
                // building's list, points at the same door in the view.
                s.doors.push_back(d);
                continue;
            }
            d.floor = door->thisFloor;
            if (door->_doorSelect && door->_doorSelect->activeSelf()) s.calledDoor = static_cast<int>(i);
            // A floor is lit when somebody in the car wants to go there.
            if (car)
                for (auto& r : car->NPCsOnPlatform)
                    if (r && r->TargetFloor() == d.floor) d.lit = true;
            for (const Waiting& w : waiting) {
                NPC* p = w.p;
                if (p->floor != d.floor) continue;
                // Someone who stands by no door could be waiting for any of them; so could someone at a
                // floor's rally point (the first door), for any shaft that runs the way its arrow points.
                const bool here = NearDoor(*p, *door);
                // A VIP kept waiting (its body colours) may also take a route through another shaft.
                const bool vipAnyDoor = p->Is(NPCKind::VIP) && !p->HasntLostInitialPatience();
                // Counts a passenger who stands elsewhere only if this shaft has a door in the
                // direction they want to go.
                const bool rally =
                    !here && (vipAnyDoor || w.atRallyPoint) && ServesDirection(parts.doors, d.floor, p->GoingUp());
                // Passes over those who stand at another door and have no reason to use this one.
                // A passenger near no door is kept for every shaft with a door on that floor: with
                // two such shafts, each gets one more waiting and none standing.
                if (!here && !rally && w.nearAnyDoor) continue;
                ++d.waiting;
                d.standing += here ? 1 : 0;
                // One passenger away from the door is enough to set this, and the bot then holds
                // an open car for a different time.
                d.crowdAway |= !here;
                d.longestWait = std::max(d.longestWait, p->_waitTime);
                if (p->Is(NPCKind::VIP)) {
                    d.vipWaiting = true;
                    d.vipWait = std::max(d.vipWait, p->_waitTime);
                }
                d.executiveWaiting |= p->Is(NPCKind::CEO);
            }
            s.doors.push_back(d);
        }
        if (!car) s.doors.clear();  // a shaft out of play shows dark doors
        // Added even with its doors cleared, so that later shafts keep their index; the bot
        // remembers openings and failed calls by that number.
        view.shafts.push_back(std::move(s));
    }
    return view;
}
