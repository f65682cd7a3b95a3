#pragma once
#include "passengers/NPC.hpp"

// The ordinary passenger: refuses cars that hold a VIP or a soldier.
class Basic_NPC : public NPC {
public:
    std::string_view KindName() const override { return "Basic_NPC"; }
    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
};
