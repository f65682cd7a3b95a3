#pragma once
#include "passengers/NPC.hpp"

class CEO;

// A butler goes wherever its executive goes. So far only what the car asks of it;
// the rest comes with the executives and butlers.
class Butler : public NPC {
public:
    Ref<CEO> _boss;

    // Sends the whole group into the butler's car when the boss is elsewhere.
    bool BossOnBoard();
};
