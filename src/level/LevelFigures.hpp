#pragma once
#include <algorithm>

// How a level went, beyond its score: what the end card's details and the headless
// summary show. Kept by the level manager as deliveries, give-ups and losses happen.
struct LevelFigures {
    // Why points were lost.
    enum class Loss { GivingUp, VIPWait, ExecutiveStop, Crowding };

    int speedBonusDeliveries = 0;
    int plainDeliveries = 0;  // no speed bonus (executives never earn one)
    int gaveUp = 0;
    // Points lost, counted up (a loss of 2 adds 2).
    int lostToGivingUp = 0;
    int lostToVIPWaits = 0;
    int lostToExecutiveStops = 0;
    int lostToCrowding = 0;
    // Seconds each passenger waited (as its patience counts it), delivered or given up.
    double waitSum = 0;
    int waits = 0;
    double worstWait = 0;

    void Wait(double seconds) {
        waitSum += seconds;
        ++waits;
        worstWait = std::max(worstWait, seconds);
    }
    double meanWait() const { return waits ? waitSum / waits : 0; }
    void Lost(Loss cause, int increment) {
        const int points = -increment;
        switch (cause) {
            case Loss::GivingUp:
                lostToGivingUp += points;
                break;
            case Loss::VIPWait:
                lostToVIPWaits += points;
                break;
            case Loss::ExecutiveStop:
                lostToExecutiveStops += points;
                break;
            case Loss::Crowding:
                lostToCrowding += points;
                break;
        }
    }
};
