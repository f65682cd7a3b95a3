#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class Butler;

// An executive travelling with its butlers. So far only what the car asks of the
// group; the executive's own rules come with the executives and butlers.
class CEO : public NPC {
public:
    std::vector<Ref<Butler>> _butlers;
    bool resumedJourney = false;  // its car has been sent on since it boarded or its last stop penalty

    // Calls the butlers that are not in the executive's car into it.
    bool AllButlersOnBoard();
};
