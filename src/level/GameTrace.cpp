#include "level/GameTrace.hpp"

#include "building/Elevator_Controller.hpp"
#include "building/Shaft_Controller.hpp"
#include "passengers/NPC.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/GameObject.hpp"

namespace {
uint64_t Id(const NPC& p) { return p.gameObject()->instanceId(); }

int CarShaft(const Elevator_Controller& car) {
    return GameTrace::ShaftIndex(car.gameObject()->GetComponentInParent<Shaft_Controller>());
}
}  // namespace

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

void GameTrace::Spawn(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Emit("spawn", {{"id", Id(p)}, {"kind", p.gameObject()->name}, {"floor", p.floor}, {"desiredFloor", p.desiredFloor}});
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
    Trace::Emit("alight", {{"id", Id(p)}, {"shaft", CarShaft(car)}, {"floor", floor}});
}

void GameTrace::Delivered(const NPC& p, int points, bool speedBonus) {
    if (!Trace::Listening()) return;
    Trace::Emit("delivered", {{"id", Id(p)}, {"kind", p.gameObject()->name}, {"points", points}, {"speedBonus", speedBonus}});
}

void GameTrace::GaveUp(const NPC& p) {
    if (!Trace::Listening()) return;
    Trace::Emit("gave_up", {{"id", Id(p)}});
}

void GameTrace::TutorialStep(int step) {
    if (!Trace::Listening()) return;
    Trace::Emit("tutorial", {{"step", step}});
}

void GameTrace::TutorialText(int step, bool shown) {
    if (!Trace::Listening()) return;
    Trace::Emit("tutorial_text", {{"step", step}, {"shown", shown}});
}

void GameTrace::Orbital(const char* stage, int count) {
    if (!Trace::Listening()) return;
    Trace::Record r{{"stage", stage}};
    if (count >= 0) r["passengers"] = count;
    Trace::Emit("orbital", r);
}
