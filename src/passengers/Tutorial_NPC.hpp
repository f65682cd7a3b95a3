#pragma once
#include "passengers/Basic_NPC.hpp"

class Tutorial_Score_Manager;

// An ordinary passenger that drives the tutorial: it tells the tutorial manager when it
// boards and when it gives up, reports its delivery there, and can be made patient for
// ever or given short patience.
class Tutorial_NPC : public Basic_NPC {
public:
    std::string_view KindName() const override { return "Tutorial_NPC"; }
    Tutorial_NPC();

    bool isFirstDude = false;     // never loses patience
    bool isNotSecondDude = true;  // may board cars

    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
    void ExtraStartFunctions() override;
    void SetLayer(int layer) override;
    void AddWaitTime() override;
    void ReachedFinalFloor() override;
    void Leave() override;

    void SetPatienceValues(float initial, float final) {
        _initialPatience = initial;
        _totalPatience = final;
    }
    void SetPatienceValues() { isFirstDude = true; }

private:
    Ref<Tutorial_Score_Manager> _tsm;
};
