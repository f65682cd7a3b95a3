/*
 * Provides passengers whose movements and decisions are switched off, so that building tests see
 * just the effects of cars, doors and floors. Calls from the building are counted or their last
 * arguments stored, and the tests read these fields directly.
 */
#pragma once
#include "building/Global_Functions.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "passengers/NPC.hpp"
#include "passengers/NPC_Link_Animator.hpp"
#include "passengers/VIP.hpp"
#include "platform/nav/NavMeshAgent.hpp"

// A passenger kind stripped to what the building sees: it never walks or decides on
// its own, answers the floor questions from its height, and records the calls.
template <class Kind>
class Recorded : public Kind {
public:
    int recalculations = 0;
    bool lastAdd = false;
    int leaveLiftCalls = 0;
    bool leftTemporarily = false;
    int removals = 0;

    void RecalculateDestination(Individual_Floor_Manager&, const NPC::CarList&, bool add, bool) override {
        ++recalculations;
        // Keeps the latest value only, so a test that must catch a passing true has to look after
        // every frame.
        lastAdd = add;
    }
    void LeaveLift(Individual_Floor_Manager&, bool temp) override {
        ++leaveLiftCalls;
        leftTemporarily = temp;
    }
    void RemoveFromLift() override {
        ++removals;
        // Replaces the kind's own handling, so the reference to the car has to be cleared here.
        this->liftRiding = nullptr;
    }
    bool OnDesiredFloor() override {
        // Works out the floor anew on each query, since the empty Update doesn't keep it current
        // while a car carries the passenger.
        this->floor = Global_Functions::CalculateFloor(*this->gameObject());
        return this->floor == this->desiredFloor;
    }
    bool OnTemporaryDesiredFloor() override {
        this->floor = Global_Functions::CalculateFloor(*this->gameObject());
        return this->floor == this->temporaryDesiredFloor;
    }
    void SetLayer(int) override {}
    void TurnOffIndicator() override {}
    void SetIndicator(bool, bool) override {}

protected:
    void Start() override {
        // Start replaces the kind's own, so the members the building may use are set here. The
        // base depends on Kind, which is why this-> and template are required.
        this->_agent = this->template GetComponent<NavMeshAgent>();
        this->_link = this->template GetComponent<NPC_Link_Animator>();
        this->floor = Global_Functions::CalculateFloor(*this->gameObject());
    }
    void Update() override {}
};

using TestPassenger = Recorded<NPC>;
using TestVIP = Recorded<VIP>;
