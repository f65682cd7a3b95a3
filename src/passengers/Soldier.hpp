#pragma once
#include <vector>

#include "passengers/NPC.hpp"

// A soldier rides only among soldiers: it refuses cars that hold a VIP but not cars
// that hold soldiers, while every other kind refuses a car with a soldier in it (the
// car puts the others off).
class Soldier : public NPC {
public:
    Soldier() : NPC(NPCKind::Soldier) {}
    std::string_view KindName() const override { return "Soldier"; }
    std::vector<Ref<GameObject>> Gear;  // extra body parts that change layer with the body

    void SetLayer(int layer) override;
    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
};
