#pragma once
#include "building/Elevator_Controller.hpp"

// A car that earns an achievement when the level is won without it ever being sent.
class Zidivur_Elevator_Controller : public Elevator_Controller {
public:
    bool _hasMoved = false;  // sent at least once this level

    void ExtraStartFunction() override;
    void ExtraZidivurFunction() override { _hasMoved = true; }

protected:
    void OnDisable() override;

private:
    void OnGameEnd(int totalScore);
};
