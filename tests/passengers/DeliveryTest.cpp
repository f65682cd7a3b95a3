#include "passengers/PassengerFixture.hpp"

namespace {

class Delivery : public PassengerFixture {
protected:
    // Taps the car of `shaft` to door `from`, waits for `p` to board, then taps door `to`.
    void Ride(NPC& p, int shaft, int from, int to) {
        Tap(shaft, from);
        ASSERT_TRUE(TickUntil([&] { return p.liftRiding.get() == &Car(shaft); }, 1200)) << "never boarded";
        Tap(shaft, to);
    }
    bool Delivered(int n, int frames = 2400) {
        return TickUntil([&] { return points->deliveries >= n; }, frames);
    }
};

struct BonusCase {
    const char* name;
    double waitBeforeTap;
    float carSpeed;
    int points;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }
class SpeedBonus : public Delivery, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(SpeedBonus, TheBonusNeedsWaitingBelowTheInitialPatienceAndWaitingPlusRidingWithinTheTotal) {
    BuildingDescription d = Tower(3, {ShaftServing({1, 2, 3})});
    d.floorsThruLow = d.floorsThruHigh = 3;
    d.shafts[0].speed = GetParam().carSpeed;
    BuildWithPoints(d);
    NPC* p = SpawnPassenger(1, -3);
    Seconds(GetParam().waitBeforeTap);
    Ride(*p, 0, 0, 2);
    ASSERT_TRUE(Delivered(1, 4000));
    EXPECT_EQ(points->Total(), GetParam().points);
    EXPECT_EQ(NoticesShowing("+" + std::to_string(GetParam().points)), 1);
}

INSTANTIATE_TEST_SUITE_P(Journeys, SpeedBonus,
                         ::testing::Values(BonusCase{"Quick", 1, 5, 2}, BonusCase{"WaitedTooLong", 11, 5, 1},
                                           // about 9 s at the door, then 12 s standing in a slow car
                                           BonusCase{"SlowRide", 9.5, 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shaft A serves floors 1 to 3, shaft B floors 3 to 5: floor 3 is the only way across.
TEST_F(Delivery, PassengersChangeCarsAtTheSharedFloorAndAreDeliveredOnceEach) {
    BuildingDescription d = Tower(5, {ShaftServing({1, 2, 3}, -4), ShaftServing({3, 4, 5}, 4)});
    d.floorsThruLow = d.floorsThruHigh = 5;
    BuildWithPoints(d);
    NPC* first = SpawnPassenger(1, -2);
    NPC* second = SpawnPassenger(1, 0);
    Tick();
    EXPECT_EQ(first->temporaryDesiredFloor, 3);  // waits at A's door for the change at 3
    EXPECT_TRUE(first->GoingUp());

    Seconds(1);
    Tap(0, 0);
    ASSERT_TRUE(
        TickUntil([&] { return first->liftRiding.get() == &Car(0) && second->liftRiding.get() == &Car(0); }, 1200));
    Tap(0, 2);
    ASSERT_TRUE(TickUntil([&] { return first->floor == 3 && !first->liftRiding && !second->liftRiding; }, 2400))
        << "never got out at the transfer floor";
    EXPECT_EQ(points->deliveries, 0);  // stepping out onto a transfer floor is no delivery

    Tap(1, 0);  // car B stands at floor 3
    ASSERT_TRUE(
        TickUntil([&] { return first->liftRiding.get() == &Car(1) && second->liftRiding.get() == &Car(1); }, 1200));
    EXPECT_EQ(first->temporaryDesiredFloor, 0);  // this car serves the wanted floor
    Tap(1, 2);
    ASSERT_TRUE(Delivered(2));
    Seconds(2);
    EXPECT_EQ(points->deliveries, 2);
    EXPECT_EQ(points->Total(), 4);  // both quick enough for the bonus
}

TEST_F(Delivery, AnAngryPassengerOnItsWayOutStillBoardsACarThatArrivesAndEarnsOnePoint) {
    BuildingDescription d = Tower(3, {ShaftServing({2, 1, 3})});  // the car starts away, at floor 2
    d.floorsThruLow = d.floorsThruHigh = 3;
    d.floors[0].exitPoints = {{-9.5f, 0, -3.5f}};
    BuildWithPoints(d);
    Probe* p = SpawnProbe(1, 3, 8, true);
    Tick();
    ASSERT_TRUE(TickUntil([&] { return p->_isWaiting; }, 600));
    p->_waitTime = 18.5f;
    Tick();
    ASSERT_TRUE(p->_angry);
    EXPECT_EQ(points->Total(), -1);
    Tap(0, 1);
    ASSERT_TRUE(TickUntil([&] { return p->liftRiding.get() == &Car(0); }, 1200)) << "walked out instead";
    Tap(0, 2);
    ASSERT_TRUE(Delivered(1));
    EXPECT_EQ(points->Total(), 0);  // -1 for giving up, +1 for the delivery
}

TEST_F(Delivery, ADeliveredPassengerOnItsWayOutPicksAnExitAgainAtEveryNotice) {
    BuildingDescription d = Tower(3, {ShaftServing({1, 2, 3})});
    d.floorsThruLow = d.floorsThruHigh = 3;
    BuildWithPoints(d);
    Probe* p = SpawnProbe(3, 3, 6);
    Tick();
    Individual_Floor_Manager& top = FloorManager(3);
    p->RecalculateDestination(top, top.ElevatorsAtFloor, true, false);
    EXPECT_EQ(p->exitWalks, 1);
    EXPECT_TRUE(p->destroyObjectUponReaching);
    p->RecalculateDestination(top, top.ElevatorsAtFloor, false, false);
    EXPECT_EQ(p->exitWalks, 2);
    EXPECT_TRUE(p->destroyObjectUponReaching);
    EXPECT_EQ(points->deliveries, 0);  // only the crossing out of a car delivers
}

}  // namespace

namespace {

// A passenger that re-planned while stepping into a car being sent away kept its
// walk to the landing door it came from. Carried off, it must stay aboard at
// another passenger's stop rather than walk out and straight back in.
TEST_F(Delivery, ARiderLeavesOnlyAtItsOwnFloorWhateverWalkItWasOnWhenItBoarded) {
    BuildingDescription d = Tower(5, {ShaftServing({1, 2, 3, 4, 5})});
    d.floorsThruLow = d.floorsThruHigh = 5;
    BuildWithPoints(d);
    NPC* p = SpawnPassenger(1, -3);
    Seconds(1);
    Ride(*p, 0, 0, 2);
    p->NavAgent()->SetDestination(Door(0, 0)._entrancePoint->transform().position());  // the stale walk

    ASSERT_TRUE(TickUntil([&] { return Car().floor == 3 && !Car().Moving(); }, 1200));
    bool stayed = true;
    for (int i = 0; i < 180; ++i) {
        Tick();
        stayed &= p->liftRiding.get() == &Car();
    }
    EXPECT_TRUE(stayed) << "stepped out at floor 3";
    Tap(0, 4);
    ASSERT_TRUE(Delivered(1));
}

}  // namespace
