#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class CEO;

// A butler goes wherever its executive goes: it never decides, never waits with
// patience, never shows an indicator and earns nothing.
class Butler : public NPC {
public:
    Butler() : NPC(NPCKind::Butler) {}
    std::string_view KindName() const override { return "Butler"; }
    Ref<CEO> Boss;
    std::vector<Ref<GameObject>> Briefcase;  // extra body parts that change layer with the body

    using NPC::SetNewDestination;
    void SetDesiredFloor() override;
    void SetLayer(int layer) override;
    void SetIndicator(bool, bool) override {}
    void RecalculateDestination(Individual_Floor_Manager&, const CarList&, bool, bool) override {}
    void SetNewDestination(bool GoingToLift, Vector3 point) override;
    void LeaveLift(Individual_Floor_Manager& _ifm, bool temp) override;
    void GoWaitAtCorrectLift(Individual_Floor_Manager&) override {}
    bool BoardingRequirements(const std::vector<int>&, Elevator_Controller&, bool) override { return true; }
    void AddWaitTime() override { WaitPatiently(); }
    void ReachedFinalFloor() override {}

    void DesignateBoss(CEO& ceo);
    // Sends the whole group into the butler's car when the boss is elsewhere.
    bool BossOnBoard();
};
