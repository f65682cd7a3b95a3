#pragma once
#include <vector>

#include "passengers/NPC.hpp"

class AudioSource;
struct GamePauseEventArgs;

// The passenger that decides a level. It rides alone, never gives up and never leaves
// angrily: its displeasure costs a point again and again, each time after a shorter
// interval, and it grows angrier each time a car at its floor offers it nothing. Its
// cart clatters along with it, as loud as it walks.
class VIP : public NPC {
public:
    std::string_view KindName() const override { return "VIP"; }
    VIP();

    float _angerMultiplier = 1;   // factor on the frame time added to the wait
    bool _LogVIPArrival = false;  // reported to the level manager as arrived at the lifts
    bool _VIPhasntWaitedOneInterval = true;
    bool shouldBeMute = false;  // the level is paused
    Ref<AudioSource> _as;
    float _oriVolume = 0;
    std::vector<Ref<GameObject>> janitorCart;  // extra body parts that change layer with the body

    void ExtraStartFunctions() override;
    void SetDesiredFloor() override;
    void Cleanup() override;
    void SetLayer(int layer) override;
    void FillColour() override;
    void LeaveLift(Individual_Floor_Manager& _ifm, bool temp) override;
    void VIPFunction(int count) override;
    bool BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) override;
    void AddWaitTime() override;
    void ReachedFinalFloor() override;
    void MinusFromBonus() override;

    void MuteAudio(Object* sender, const GamePauseEventArgs& args);
    bool WaitedOneInterval() const { return _waitTime > _totalPatience; }
    bool LiftIsEmpty(Elevator_Controller& car) const;
    void ManageSound();
    // Its own step, beside the base one rather than in its place; both stay callable.
    using NPC::LosePatience;
    void LosePatience(bool _finalLift);
    void AddPatience();

private:
    // Draws again until the floor differs from its own; never loops for ever.
    int DrawWantedFloor() const;
};
