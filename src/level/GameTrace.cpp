/*
 * Turns moments of play into named trace records, built as key and value fields and passed to
 * Trace::Emit. Every reporting method asks Trace::Listening first, so the scene searches and
 * record building are skipped when nobody listens. Passengers are named by their object's instance
 * id and shafts by the index ShaftIndex computes, which ShaftAt turns back into a shaft.
 */
#include "level/GameTrace.hpp"

#include <cmath>
#include <limits>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "passengers/NPC.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/GameObject.hpp"

namespace {
uint64_t Id(const NPC& p) { return p.gameObject()->instanceId(); }

int CarShaft(const Elevator_Controller& car) {
    // The shaft is looked up through the car's parents; if none is found, ShaftIndex receives null
    // and the record carries -1.
    return GameTrace::ShaftIndex(car.gameObject()->GetComponentInParent<Shaft_Controller>());
}

// The landing door of the passenger's floor it stands nearest to: the one it waits at.
const Elevator_Door* DoorWaitedAt(const NPC& p) {
    GameObject* manager = GameObject::FindWithTag("GameManager");
    // Each lookup depends on the one before, so a missing manager, registry or floor ends in a
    // null door.
    auto* registry = manager ? manager->GetComponent<Global_Floor_Manager>() : nullptr;
    Individual_Floor_Manager* floor = registry ? registry->ReturnFloorOn(p.floor) : nullptr;
    if (!floor) return nullptr;
    const Vector3 at = p.transform().position();
    const Elevator_Door* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Elevator_Door>& door : floor->_elevatorDoors) {
        // A door without an entrance point has no position to measure from and cannot be chosen.
        if (!door || !door->_entrancePoint) continue;
        const float d = Vector3::Distance(door->_entrancePoint->transform().position(), at);
        // Starting from infinity lets the first usable door win; the strict comparison keeps the
        // earlier door on a tie.
        if (d < best) {
            best = d;
            nearest = door.get();
        }
    }
    return nearest;
}

Trace::Record DoorFields(const Elevator_Door* door) {
    // Both keys are present even without a door, so a reader of the trace finds the same fields
    // with null values.
    if (!door) return {{"shaft", nullptr}, {"floor", nullptr}};
    return {{"shaft", GameTrace::ShaftIndex(door->gameObject()->GetComponentInParent<Shaft_Controller>())},
            {"floor", door->thisFloor}};
}
}  // namespace

// The index is the shaft's place among the shafts in the engine's object list, with other objects
// not counted: in a list of shaft, door, shaft, the second shaft is 1. It therefore holds only
// while that order of shafts stays the same. A null or unlisted shaft gives -1.
int GameTrace::ShaftIndex(const Shaft_Controller* shaft) {
    if (!shaft) return -1;
    int index = 0;
    for (auto& o : Engine::current().objects()) {
        Shaft_Controller* s = o->GetComponent<Shaft_Controller>();
        if (!s) continue;
        if (s == shaft) return index;
        ++index;
    }
    return -1;
}

Shaft_Controller* GameTrace::ShaftAt(int index) {
    if (index < 0) return nullptr;
    for (auto& o : Engine::current().objects())
        if (Shaft_Controller* s = o->GetComponent<Shaft_Controller>(); s && index-- == 0) return s;
    return nullptr;
}

void GameTrace::Spawn(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Emit("spawn", {{"id", Id(p)}, {"kind", p.KindName()}, {"floor", p.floor}, {"desiredFloor", p.desiredFloor}});
}

void GameTrace::CarSent(const Elevator_Controller& car, int floor) {
    if (!Trace::Listening()) return;
    Trace::Emit("car_sent", {{"shaft", CarShaft(car)}, {"floor", floor}});
}

void GameTrace::CarOpen(const Elevator_Controller& car, int floor) {
    if (!Trace::Listening()) return;
    Trace::Emit("car_open", {{"shaft", CarShaft(car)}, {"floor", floor}});
}

void GameTrace::Board(const NPC& p, const Elevator_Controller& car) {
    if (!Trace::Listening()) return;
    Trace::Emit("board", {{"id", Id(p)}, {"shaft", CarShaft(car)}});
}

void GameTrace::Alight(const NPC& p, const Elevator_Controller& car, int floor) {
    if (!Trace::Listening()) return;
    // The floor comes from the caller here, whereas Left reads it from the passenger.
    Trace::Emit("alight", {{"id", Id(p)}, {"shaft", CarShaft(car)}, {"floor", floor}});
}

void GameTrace::Delivered(const NPC& p, int points, bool speedBonus) {
    if (!Trace::Listening()) return;
    Trace::Emit("delivered", {{"id", Id(p)}, {"kind", p.KindName()}, {"points", points}, {"speedBonus", speedBonus}});
}

void GameTrace::GaveUp(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Emit("gave_up", {{"id", Id(p)}});
}

void GameTrace::Left(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Emit("left", {{"id", Id(p)}, {"floor", p.floor}});
}

void GameTrace::TutorialStep(int step) {
    if (!Trace::Listening()) return;
    Trace::Emit("tutorial", {{"step", step}});
}

void GameTrace::TutorialText(int step, bool shown) {
    if (!Trace::Listening()) return;
    Trace::Emit("tutorial_text", {{"step", step}, {"shown", shown}});
}

void GameTrace::Waiting(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Record r{{"id", Id(p)}};
    // Merges the door's shaft and floor into the record that already holds the id.
    r.update(DoorFields(DoorWaitedAt(p)));
    Trace::Emit("waiting", r);
}

void GameTrace::Impatient(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Emit("impatient", {{"id", Id(p)}});
}

void GameTrace::Tap(int finger, const Elevator_Door* door, std::string_view result, bool accepted) {
    if (!Trace::Listening()) return;
    Trace::Record r{{"finger", finger}};
    // A tap that hit no door passes null and is still recorded, with null shaft and floor.
    r.update(DoorFields(door));
    r["accepted"] = accepted;
    r["result"] = result;
    Trace::Emit("tap", r);
}

std::string_view GameTrace::CallResultName(Shaft_Controller::CallResult result) {
    using R = Shaft_Controller::CallResult;
    switch (result) {
        case R::Sent:
            return "sent";
        case R::Closing:
            return "closing";
        case R::Waiting:
            return "waiting";
        case R::Debounced:
            return "debounced";
        case R::SameDoor:
            return "same_door";
        case R::NoCar:
            return "missed";  // a door out of play answers nothing
    }
    // Reached only by a value outside the listed results. The returned views point at string
    // literals, so they stay valid after the call.
    return "missed";
}

void GameTrace::Orbital(const char* stage, int count) {
    if (!Trace::Listening()) return;
    Trace::Record r{{"stage", stage}};
    // A negative count means there is none to report and leaves the field out; zero is written.
    if (count >= 0) r["passengers"] = count;
    Trace::Emit("orbital", r);
}
