#pragma once
#include <vector>

// What a player can see of the building at one moment, as the bot reads it
// off the screen: where each car is, whether it stands open, which floors its
// riders have lit, who is waiting at each landing door, and in the tutorial
// which statement it reads.
struct BotView {
    struct Door {
        int floor = 0;
        bool lit = false;        // a rider wants this floor
        int waiting = 0;         // passengers waiting for this door's shaft, wherever they stand
        int standing = 0;        // those of them standing at this door itself
        bool crowdAway = false;  // some of them stand at a rally point, a walk away from the door
        float longestWait = 0;   // seconds the longest of them has stood here
        bool vipWaiting = false;
        float vipWait = 0;  // seconds the VIP there has waited (its colour shows it)
        bool executiveWaiting = false;
    };
    struct Shaft {
        std::vector<Door> doors;  // door index order
        int carFloor = 0;         // floor the car is at or passing
        bool carOpen = false;     // doors fully open, riders can step in and out
        bool carTravelling = false;
        bool carShut = false;  // standing with its doors shut
        int riders = 0;
        int capacity = 6;
        bool vipRiding = false;
        bool someoneCrossing = false;  // a passenger is on the threshold
        int calledDoor = -1;           // the door whose arrow shows
    };
    double time = 0;     // real seconds since the level began
    int statement = -1;  // the tutorial statement on screen (by its step), -1 when none
    std::vector<Shaft> shafts;
};
