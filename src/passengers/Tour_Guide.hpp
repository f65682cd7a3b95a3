#pragma once
#include "passengers/NPC.hpp"

// A tour guide leading tourists. So far only what the building reads; the guide's
// own rules come with the tour groups.
class Tour_Guide : public NPC {
public:
    Ref<Elevator_Controller> _lastRodeLift;  // the last car it entered (set by the car)
};
