#pragma once

#include <string_view>

#include "building/Shaft_Controller.hpp"

class Elevator_Controller;
class Elevator_Door;
class NPC;

// The game's side of the run trace (platform/app/Trace): one call per notable
// moment, naming shafts by their order in the building and passengers by id.
// Each does nothing unless someone listens.
namespace GameTrace {
void Spawn(const NPC& passenger);
void CarSent(const Elevator_Controller& car, int floor);
void CarOpen(const Elevator_Controller& car, int floor);
void Board(const NPC& passenger, const Elevator_Controller& car);
void Alight(const NPC& passenger, const Elevator_Controller& car, int floor);
void Delivered(const NPC& passenger, int points, bool speedBonus);
void GaveUp(const NPC& passenger);
// The passenger walked out at an exit and is gone from the building.
void Left(const NPC& passenger);
void Waiting(const NPC& passenger);
void Impatient(const NPC& passenger);
// A touch the level took: the door under it (null: none) and what came of it.
void Tap(int finger, const Elevator_Door* door, std::string_view result, bool accepted);
std::string_view CallResultName(Shaft_Controller::CallResult result);
void TutorialStep(int step);
// The statement overlay put up (shown) or took down a tutorial step's statement.
void TutorialText(int step, bool shown);
// A step of the final building's closing sequence; `count` (when >= 0) says how many
// passengers it concerns: those on the floor as boarding begins, those aboard at lift-off.
void Orbital(const char* stage, int count = -1);

int ShaftIndex(const Shaft_Controller* shaft);  // -1 when unknown
Shaft_Controller* ShaftAt(int index);           // the shaft of that index; null when none
}  // namespace GameTrace
