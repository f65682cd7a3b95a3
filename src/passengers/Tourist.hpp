#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class Tour_Guide;

// A tourist follows the nearest guide. So far only what the building reads and
// calls; how a tourist picks its guide comes with the tour groups.
class Tourist : public NPC {
public:
    Ref<Elevator_Controller> _lastRodeLiftForScoring;  // the last car it entered (set by the car)
    bool _onJourney = false;                           // its car has been sent on since it entered

    void SetTourGuide(const std::vector<Ref<Tour_Guide>>& guides);
};
