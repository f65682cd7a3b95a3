#pragma once

class Elevator_Controller;
class NPC;
class Shaft_Controller;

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
void TutorialStep(int step);
// The statement overlay put up (shown) or took down a tutorial step's statement.
void TutorialText(int step, bool shown);
// A step of the final building's closing sequence; `count` (when >= 0) says how many
// passengers it concerns: those on the floor as boarding begins, those aboard at lift-off.
void Orbital(const char* stage, int count = -1);

int ShaftIndex(const Shaft_Controller* shaft);  // -1 when unknown
}  // namespace GameTrace
