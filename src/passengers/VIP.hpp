#pragma once
#include "passengers/NPC.hpp"

// A VIP rides alone and counts towards the level's quota. Only the kind itself is
// here so far: the car and the lift choice tell it apart; its own rules come with
// the VIP passengers.
class VIP : public NPC {};
