#pragma once
#include "level/Score_Manager.hpp"

// PLACEHOLDER until the tutorial manager lands: declared so the tutorial passengers can
// already name it. No scene carries it yet, so their look-up finds nothing and they
// behave as they do without a tutorial manager.
class Tutorial_Score_Manager : public Score_Manager {
public:
    void StepThree() {}
    void StepFive() {}
    bool IsStepFive() const { return false; }
};
