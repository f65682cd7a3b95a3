#pragma once
#include "passengers/NPC.hpp"

// A soldier rides only with soldiers. Only the kind itself is here so far: the car
// and the lift choice tell it apart; its boarding test comes with the other kinds.
class Soldier : public NPC {};
