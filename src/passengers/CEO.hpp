#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class Butler;

// An executive, travelling with one or two butlers who go wherever it goes. It decides
// for the group, holds its car until the whole group is aboard, loses points for each
// stop on the way and for each long wait, but never gives up.
class CEO : public NPC {
public:
    std::string_view KindName() const override { return "CEO"; }
    CEO();

    Ref<GameObject> butlerSpawn;           // where its butlers are created
    Template Butler;                       // the butler template
    std::vector<Ref<::Butler>> Butlers;    // in order of creation
    std::vector<Ref<GameObject>> Clothes;  // extra body parts that change layer with the body
    bool resumedJourney = false;           // its car has been sent on since it boarded or its last stop penalty
    int Penalty = -1;                      // points added on each penalty
    int _penaltyCounter = 0;

    using NPC::SetNewDestination;
    void ExtraStartFunctions() override;
    void SetLayer(int layer) override;
    void SetNewDestination(bool GoingToLift, Vector3 point) override;
    void SetNewDestination(Vector3 point, bool destroy) override;
    void SetTemporaryFloor(int floor) override;
    void LeaveLift(Individual_Floor_Manager& _ifm, bool temp) override;
    void CEOFunction() override;
    void RemoveFromLift() override;
    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
    void LosePatience() override;
    void MinusFromBonus() override;

    bool WaitedOneInterval() const { return _waitTime > _totalPatience; }
    // Calls the butlers that are not in the executive's car into it.
    bool AllButlersOnBoard();
    int Count() const { return static_cast<int>(Butlers.size()); }
    void OnJourney() override { resumedJourney = true; }

private:
    std::vector<::Butler*> LiveButlers() const;  // a snapshot: moving one never changes the list
};
