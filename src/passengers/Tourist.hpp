#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class Tour_Guide;
class Tourist_UI;

// A tourist has no wanted floor of its own: it follows the nearest guide on its floor
// and goes where the guide goes. Without a guide it is lost, shows a confused marker
// and rides any car but the one it has just ridden until it meets a guide again. It
// scores only when delivered in the same car as its guide, and never runs out of
// patience.
class Tourist : public NPC {
public:
    Tourist() : NPC(NPCKind::Tourist) {}
    std::string_view KindName() const override { return "Tourist"; }
    std::vector<Ref<GameObject>> Clothes;              // extra body parts that change layer with the body
    Ref<Elevator_Controller> _lastRodeLift;            // the car it rode while lost; refused at once
    Ref<Elevator_Controller> _lastRodeLiftForScoring;  // the last car it entered (set by the car)
    Ref<Tour_Guide> _tourGuide;                        // null while lost
    Ref<Tourist_UI> _tUI;
    bool _onJourney = false;  // its car has been sent on since it entered
    bool _scored = false;     // delivered with its guide

    using NPC::SetNewDestination;
    void SetDesiredFloor() override;
    bool OnDesiredFloor() override;
    void SetLayer(int layer) override;
    void TurnOffIndicator() override;
    void SetIndicator(bool UpOrDown, bool animateIndicator) override;
    void RecalculateDestination(Individual_Floor_Manager& _ifm, const CarList& _elevatorsAtFloor, bool add,
                                bool beenLoopedViaLeaveLift) override;
    void SetNewDestination(bool GoingToLift, Vector3 point) override;
    void SetNewDestination(Vector3 point, bool destroy) override;
    void RemoveFromLift() override;
    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
    bool LiftCanReachRightFloor(const std::vector<int>& _allFloors) override;
    void AddWaitTime() override { WaitPatiently(); }
    void ReachedFinalFloor() override;

    void MakeDecisionIndependently();
    // By its floor, with the guides there that are not riding a moving car.
    void SetTourGuide(const std::vector<Ref<Tour_Guide>>& guides);
    void LostTourGuide(bool foundNewGuide, bool hadAGuide);
    void FoundTourGuide(const std::vector<Ref<Tour_Guide>>& guides);
    void OnJourney() override { _onJourney = true; }
    void CacheLift(Elevator_Controller& car) override;
    // Whether the guide is still with it; a guide left behind makes it lost.
    bool TourGuideAvailable();
    bool StillLost();
    bool IsNotLastLift(Elevator_Controller& car) const;

private:
    bool TogetherWithGuide() const;
};
