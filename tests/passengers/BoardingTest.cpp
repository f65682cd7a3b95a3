/*
 * Checks which cars a passenger accepts and what boarding changes on it, in a three-floor building
 * where car 0 serves every floor and car 1 only floors 1 and 2. Riders are appended straight to a
 * car's NPCsOnPlatform list instead of walking in, so the boarding rules can be questioned
 * directly. A Probe connects to the level and works out its floor in Start, so a Tick comes
 * between spawning it and asking it anything.
 */
#include "passengers/PassengerFixture.hpp"
#include "passengers/Soldier.hpp"
#include "passengers/VIP.hpp"

namespace {

class Boarding : public PassengerFixture {
protected:
    void SetUp() override {
        BuildingDescription d = Tower(3, {ShaftServing({1, 2, 3}, -4), ShaftServing({1, 2}, 4)});
        d.floorsThruLow = d.floorsThruHigh = 3;
        BuildWithPoints(d);
    }
    // Riders listed in the car as its trigger would list them.
    void Fill(Elevator_Controller& car, int riders) {
        // The riders stand on floor 2, away from the passenger under test on floor 1, and one unit
        // apart: nine of them run from x = -9 to x = -1.
        for (int i = 0; i < riders; ++i) car.NPCsOnPlatform.emplace_back(SpawnProbe(2, 3, -9 + i));
    }
    template <class Kind>
    void AddRider(Elevator_Controller& car) {
        const Template t = MakePassenger("Kind", Parts(), [](GameObject& root) { return root.AddComponent<Kind>(); });
        car.NPCsOnPlatform.emplace_back(Object::Instantiate(t, OnFloor(2, 9))->GetComponent<Kind>());
    }
};

struct CapacityCase {
    int riders;
    bool ownCar;
    bool suitable;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a failing case readably
// instead of as raw bytes.
void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << "riders " << c.riders << ", "
        << "ownCar " << (c.ownCar ? "yes" : "no") << ", "
        << "suitable " << (c.suitable ? "yes" : "no");
}
class Capacity : public Boarding, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(Capacity, ACarIsFullAtItsCapacityPlusThreeExceptForItsOwnRiders) {
    Probe* p = SpawnProbe(1, 3);
    Tick();
    Fill(Car(0), GetParam().riders);
    // Setting liftRiding alone makes the passenger one of the car's own riders; it is not added to
    // the list, so the head count stays at the case's number.
    if (GetParam().ownCar) p->liftRiding = &Car(0);
    EXPECT_EQ(p->BoardingRequirements(Car(0).EC_FloorsTravelable(), Car(0), false), GetParam().suitable);
}

// The cases sit on both sides of the limit: with 8 riders a newcomer still fits, with 9 it is
// refused, and the same 9 do not turn away a passenger already riding that car.
INSTANTIATE_TEST_SUITE_P(Riders, Capacity,
                         ::testing::Values(CapacityCase{8, false, true}, CapacityCase{9, false, false},
                                           CapacityCase{9, true, true}));

TEST_F(Boarding, ACarThatMissesTheWantedFloorSuitsOnlyAsTheFirstLegOfATransfer) {
    Probe* p = SpawnProbe(1, 3);
    Tick();
    EXPECT_FALSE(p->BoardingRequirements(Car(1).EC_FloorsTravelable(), Car(1), false));
    EXPECT_TRUE(p->BoardingRequirements(Car(1).EC_FloorsTravelable(), Car(1), true));
}

TEST_F(Boarding, VIPsAndSoldiersAreSeenAmongTheRiders) {
    Probe* p = SpawnProbe(1, 3);
    Tick();
    EXPECT_TRUE(p->VIPIsNotInLift(Car(0)));
    EXPECT_TRUE(p->SoldierIsNotInLift(Car(0)));
    AddRider<VIP>(Car(0));
    AddRider<Soldier>(Car(1));
    // The VIP is in car 0 and the soldier in car 1, so each check has to tell the kinds apart: a
    // VIP aboard must leave the soldier check true.
    EXPECT_FALSE(p->VIPIsNotInLift(Car(0)));
    EXPECT_TRUE(p->SoldierIsNotInLift(Car(0)));
    EXPECT_FALSE(p->SoldierIsNotInLift(Car(1)));
}

TEST_F(Boarding, BoardingAndAlightingSwitchLayerIndicatorAndCar) {
    NPC* p = SpawnPassenger(1, 0);
    Seconds(2);
    p->AddToLift(Car(0));
    EXPECT_EQ(p->skin->layer, 11);
    EXPECT_EQ(p->cachedLift.get(), &Car(0));
    EXPECT_FALSE(IndicatorShown(*p));
    p->RemoveFromLift();
    EXPECT_EQ(p->liftRiding.get(), nullptr);
    EXPECT_EQ(p->cachedLift.get(), &Car(0));  // still credited on delivery
    EXPECT_EQ(p->skin->layer, 3);
}

TEST_F(Boarding, ARiderWhoseCarNoLongerSuitsWalksOutToALandingDoor) {
    OpenAt(1, 0);
    Probe* p = SpawnProbe(1, 3, 6);
    Tick();
    p->liftRiding = &Car(1);  // serves floors 1 and 2 only; standing open here
    p->ExecuteDecision(FloorManager(1), {}, true);
    // This is the other shaft's door on floor 1. Car 0 behind it serves the wanted floor 3, which
    // car 1 cannot reach.
    const Vector3 door = Door(0, 0)._entrancePoint->transform().position();
    EXPECT_TRUE(TickUntil([&] { return Vector3::Distance(p->transform().position(), door) < 0.5f; }, 900));
}

}  // namespace
