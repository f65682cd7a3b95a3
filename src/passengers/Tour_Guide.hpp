#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class Tourist;

// A tour guide travels like an ordinary passenger, but moves its whole group whenever it
// moves. It never runs out of patience and never earns the speed bonus.
class Tour_Guide : public NPC {
public:
    Tour_Guide() : NPC(NPCKind::Tour_Guide) {}
    std::string_view KindName() const override { return "Tour_Guide"; }
    std::vector<Ref<Tourist>> Tourists;      // in order of joining
    std::vector<Ref<GameObject>> Clothes;    // extra body parts that change layer with the body
    Ref<Elevator_Controller> _lastRodeLift;  // the last car it entered (set by the car)

    using NPC::SetNewDestination;
    void ExtraStartFunctions() override { _hasntLostInitialPatience = false; }
    void Cleanup() override;
    void SetLayer(int layer) override;
    void RefreshDestinationCache() override;
    void SetNewDestination(bool GoingToLift, Vector3 point) override;
    void SetNewDestination(Vector3 point, bool destroy) override;
    void SetTemporaryFloor(int floor) override;
    void LeaveLift(Individual_Floor_Manager& _ifm, bool temp) override;
    void TourGuideFunction() override;
    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
    void AddWaitTime() override { WaitPatiently(); }

    void AddTourist(Tourist& t);
    void RemoveTourist(Tourist& t);
    void CacheLift(Elevator_Controller& car) override;
    Vector3 Destination() const;  // where it is walking to
    bool SameLiftAsTourist(const Elevator_Controller* car) const { return car == _lastRodeLift.get(); }

private:
    std::vector<Tourist*> Group() const;  // a snapshot: a tourist may leave the group meanwhile
};
