/*
 * Runs a lift car frame by frame in a freshly built tower and checks its travel, its doors and
 * lights, and how it treats the riders aboard. Most tests open the car at a floor with OpenAt,
 * place passengers straight inside it with SpawnRider, and then tick so that the car notices them
 * before anything is checked. Floor n lies at height 3 * (n - 1), so floor 5 is at 12, and door
 * indices count from zero.
 */
#include "building/BuildingFixture.hpp"
#include "building/TestPassengers.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "passengers/Soldier.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "passengers/VIP.hpp"

namespace {

using TestSoldier = Recorded<Soldier>;

class ElevatorCar : public BuildingFixture {
protected:
    // The single shaft serves the floors in rising order, so door index i belongs to floor i + 1.
    void SetUp() override { Build(Tower(9, {ShaftServing({1, 2, 3, 4, 5, 6, 7, 8, 9})})); }

    // Floating texts of the car: the points texts and the notices, by what they show.
    int Texts(const std::string& templateName, const std::string& display) const {
        int n = 0;
        for (auto& o : engine.objects()) {
            // A text waiting to be destroyed is still in the engine's list and must not be
            // counted.
            if (o->name != templateName || o->destroyPending()) continue;
            auto* notif = o->GetComponent<Disappearing_Notif>();
            if (notif && notif->Display() == display) ++n;
        }
        return n;
    }
    int Points(const std::string& text) const { return Texts("ElevatorPoints", text); }
    // The notice is matched by its key, such as elevatorFull, not by a translated sentence.
    int Notices(const std::string& key) const { return Texts("ElevatorNotice", key); }
};

TEST_F(ElevatorCar, TravelsTwelveUnitsInTwoPointFourSecondsAndOpensTheFrameAfter) {
    Tick();
    Car().EC_SendToFloor(5);
    int frames = 0;
    // The exact comparison relies on the car landing precisely on its target height; the frame
    // limit ends the loop if it does not.
    while (CarY() != 12 && frames < 1000) {
        Tick();
        ++frames;
    }
    // 144 frames at 1/60 s are 2.4 s, so the car covers 12 / 2.4 = 5 units per second.
    EXPECT_EQ(frames, 144);  // 2.4 s at 1/60 s
    // In the frame that reaches the height the car still counts as travelling; the next one ends
    // the trip and opens the door.
    EXPECT_TRUE(Car().moving);
    EXPECT_FALSE(DoorCommandedOpen(0, 4));
    Tick();
    EXPECT_FALSE(Car().moving);
    EXPECT_TRUE(DoorCommandedOpen(0, 4));
    EXPECT_TRUE(Car().Moving());  // until the door is fully open
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }, 60));
    EXPECT_EQ(FloorManager(5).ElevatorsAtFloor.size(), 1u);
}

TEST_F(ElevatorCar, SentToItsOwnFloorItOpensWithoutMovingAndPointsDown) {
    Tick();
    Car().EC_SendToFloor(3);
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }));
    Car().EC_SendToFloor(3);
    // The direction is true only for a higher target, so an equal one reads as down.
    EXPECT_FALSE(Car().EC_ElevatorDirection());
    Tick();
    EXPECT_FALSE(Car().moving);
    EXPECT_FLOAT_EQ(CarY(), 6);
}

TEST_F(ElevatorCar, RetargetingComparesWithThePreviousTargetNotThePosition) {
    Tick();
    Car().EC_SendToFloor(8);
    EXPECT_TRUE(Car().EC_ElevatorDirection());
    ASSERT_TRUE(TickUntil([&] { return CarY() >= 6; }));
    Car().EC_SendToFloor(6);
    // Floor 6 is below the previous target 8, so the direction reads down although the car, at
    // about height 6, still has to climb to 15.
    EXPECT_FALSE(Car().EC_ElevatorDirection());
    const float y = CarY();
    Tick();
    EXPECT_GT(CarY(), y);  // still rising toward floor 6
    ASSERT_TRUE(TickUntil([&] { return !Car().moving; }));
    EXPECT_FLOAT_EQ(CarY(), 15);
}

TEST_F(ElevatorCar, RidersTravelWithTheCar) {
    auto* rider = SpawnRider<TestPassenger>(0, 4);
    Tick(2);
    ASSERT_EQ(rider->liftRiding.get(), &Car());
    Car().EC_SendToFloor(4);
    ASSERT_TRUE(TickUntil([&] { return !Car().moving; }));
    EXPECT_NEAR(rider->transform().position().y, 9, 1e-3);
    EXPECT_EQ(Car().NPCsOnPlatform.size(), 1u);
    // Being carried upward must not count as leaving the car.
    EXPECT_EQ(rider->removals, 0);
}

TEST_F(ElevatorCar, TheIndicatorLightsShowTheRidersTargetFloors) {
    auto* a = SpawnRider<TestPassenger>(0, 4);
    auto* b2 = SpawnRider<TestPassenger>(0, 7);
    Tick(2);
    b2->temporaryDesiredFloor = 3;  // a transfer floor wins over the wanted one
    // The transfer floor was set after boarding, so the lights are worked out again by hand.
    Car().SetDesiredFloors();
    auto lit = [&](int index) { return Door(0, index)._doors[0]->GetBool("Activate"); };
    EXPECT_TRUE(lit(3));
    EXPECT_TRUE(lit(2));
    // Floor 7 stays dark because its only rider now heads for floor 3, which is door index 2.
    EXPECT_FALSE(lit(6));
    EXPECT_FALSE(lit(0));
    StepOut(*a);
    // No call to SetDesiredFloors this time: the car itself must put out the light when the rider
    // leaves.
    Tick(2);
    EXPECT_FALSE(lit(3));
    EXPECT_TRUE(lit(2));
}

// The expected loss is riders - capacity + 1, but not below zero: with capacity 6, five riders
// cost nothing, the sixth costs one point and nine cost 4.
struct Crowding {
    int capacity;
    int riders;
    int pointsLost;  // "-1" texts
};
// GoogleTest finds this by the argument's type and uses it to show the parameter in its output.
void PrintTo(const Crowding& c, std::ostream* os) {
    *os << "capacity " << c.capacity << ", "
        << "riders " << c.riders << ", "
        << "pointsLost " << c.pointsLost;
}
// Built on the plain fixture because each case needs a tower with its own capacity, which the
// SetUp of ElevatorCar would already have fixed.
class ElevatorCrowding : public BuildingFixture, public ::testing::WithParamInterface<Crowding> {};

TEST_P(ElevatorCrowding, EveryRiderFromCapacityOnShowsALostPointAndTheNotice) {
    auto d = Tower(5, {ShaftServing({1, 2, 3, 4, 5})});
    d.shafts[0].capacity = GetParam().capacity;
    Build(d);
    OpenAt(0, 0);
    for (int i = 0; i < GetParam().riders; ++i) {
        SpawnRider<TestPassenger>(0, 5);
        // One frame per rider makes the car see them enter one after another, so each entry is
        // judged against the number aboard at that time.
        Tick();
    }
    ASSERT_EQ(static_cast<int>(Car().NPCsOnPlatform.size()), GetParam().riders);
    int points = 0, notices = 0;
    for (auto& o : engine.objects()) {
        auto* n = o->GetComponent<Disappearing_Notif>();
        if (!n) continue;
        if (o->name == "ElevatorPoints" && n->Display() == "-1") ++points;
        if (o->name == "ElevatorNotice" && n->Display() == "overcrowding") ++notices;
    }
    EXPECT_EQ(points, GetParam().pointsLost);
    EXPECT_EQ(notices, GetParam().pointsLost);
}
INSTANTIATE_TEST_SUITE_P(Capacities, ElevatorCrowding,
                         ::testing::Values(Crowding{6, 5, 0}, Crowding{6, 6, 1}, Crowding{6, 9, 4}, Crowding{2, 3, 2},
                                           Crowding{9, 9, 1}));

// Wait in seconds before and after the VIP boards. Five are taken off, but the result stops at
// zero: 7 becomes 2, while 3 becomes 0.
struct VIPWait {
    float before, after;
};
void PrintTo(const VIPWait& c, std::ostream* os) {
    *os << "before " << c.before << ", "
        << "after " << c.after;
}
class ElevatorVIP : public ElevatorCar, public ::testing::WithParamInterface<VIPWait> {};

TEST_P(ElevatorVIP, AVIPPutsOffEveryoneNotGettingOutAndLosesFiveSecondsOfWait) {
    OpenAt(0, 0);
    auto* first = SpawnRider<TestPassenger>(0, 4);
    auto* second = SpawnRider<TestPassenger>(0, 6);
    // Wants floor 1, where the car is standing open, so it is getting out anyway and need not be
    // told to leave.
    auto* alighting = SpawnRider<TestPassenger>(0, 1);
    Tick();
    auto* vip = SpawnRider<TestVIP>(0, 9);
    // Set before the tick in which the car notices the VIP, as the deduction happens then.
    vip->_waitTime = GetParam().before;
    Tick();
    EXPECT_EQ(Notices("elevatorFull"), 1);
    EXPECT_FLOAT_EQ(vip->_waitTime, GetParam().after);
    EXPECT_EQ(first->leaveLiftCalls, 1);
    EXPECT_TRUE(first->leftTemporarily);
    EXPECT_EQ(second->leaveLiftCalls, 1);
    EXPECT_EQ(alighting->leaveLiftCalls, 0);
    EXPECT_EQ(vip->leaveLiftCalls, 0);
}
INSTANTIATE_TEST_SUITE_P(Waits, ElevatorVIP, ::testing::Values(VIPWait{3, 0}, VIPWait{7, 2}));

TEST_F(ElevatorCar, SoldiersWithOthersShowTheNoticeOncePerStop) {
    OpenAt(0, 0);
    auto* civilian = SpawnRider<TestPassenger>(0, 5);
    Tick();
    SpawnRider<TestSoldier>(0, 5);
    Tick();
    EXPECT_EQ(Notices("soldiersOnly"), 1);
    EXPECT_EQ(civilian->leaveLiftCalls, 1);
    SpawnRider<TestSoldier>(0, 6);
    Tick();
    EXPECT_EQ(Notices("soldiersOnly"), 1);
    // The second soldier makes the car send the civilian out again, although the notice is not
    // repeated.
    EXPECT_EQ(civilian->leaveLiftCalls, 2);

    // Sending the car to the floor where it already stands counts as a new stop and clears the
    // flag.
    Car().EC_SendToFloor(1);  // a new stop
    EXPECT_FALSE(Car().soldierMessageSent);
    // The query also acts: with a mixed load and the flag cleared it shows the notice again, hence
    // the count of 2 below.
    EXPECT_TRUE(Car().NotOnlySoldiersOnBoard());
    EXPECT_EQ(Notices("soldiersOnly"), 2);
}

TEST_F(ElevatorCar, SoldiersAloneOrNoSoldiersRideWithoutNotice) {
    OpenAt(0, 0);
    SpawnRider<TestSoldier>(0, 5);
    SpawnRider<TestSoldier>(0, 6);
    Tick();
    EXPECT_FALSE(Car().NotOnlySoldiersOnBoard());
    EXPECT_EQ(Notices("soldiersOnly"), 0);
}

// A tourist scores only in its guide's car and is on its way only once that car is sent:
// both learn it from the car.
TEST_F(ElevatorCar, AGuideAndATouristRememberTheCarTheyEnterAndTheTouristSetsOffWhenItIsSent) {
    OpenAt(0, 0);
    auto* guide = SpawnRider<Recorded<Tour_Guide>>(0, 5);
    auto* tourist = SpawnRider<Recorded<Tourist>>(0, 5);
    Tick();
    ASSERT_EQ(Car().NPCsOnPlatform.size(), 2u);
    EXPECT_EQ(guide->_lastRodeLift.get(), &Car());
    EXPECT_EQ(tourist->_lastRodeLiftForScoring.get(), &Car());
    EXPECT_FALSE(tourist->_lastRodeLift);  // the car it rode while lost is another matter
    EXPECT_FALSE(tourist->_onJourney);
    Car().EC_SendToFloor(5);
    // Checked without a tick, so the tourist must be told within the send call itself.
    EXPECT_TRUE(tourist->_onJourney);
}

TEST_F(ElevatorCar, OnlyPassengersOtherThanVIPsGetTheLowAvoidanceOnLeaving) {
    OpenAt(0, 0);
    auto* vip = SpawnRider<TestVIP>(0, 1);
    Tick();
    // Starts from High so that a switch to Low would be visible.
    vip->NavAgent()->obstacleAvoidanceType = ObstacleAvoidanceType::High;
    StepOut(*vip);
    Tick(2);
    // Confirms that the car registered the exit; otherwise an unchanged High would prove nothing.
    ASSERT_EQ(vip->removals, 1);
    EXPECT_EQ(vip->NavAgent()->obstacleAvoidanceType, ObstacleAvoidanceType::High);

    auto* plain = SpawnRider<TestPassenger>(0, 1);
    Tick();
    plain->NavAgent()->obstacleAvoidanceType = ObstacleAvoidanceType::High;
    StepOut(*plain);
    Tick(2);
    ASSERT_EQ(plain->removals, 1);
    EXPECT_EQ(plain->NavAgent()->obstacleAvoidanceType, ObstacleAvoidanceType::Low);
}

TEST_F(ElevatorCar, TheThresholdLinkIsOnOnlyWhileTheCarStandsOpen) {
    Tick();
    // Moving() is true even for a car at rest that has not opened yet, so it means not standing
    // open rather than travelling.
    EXPECT_TRUE(Car().Moving());
    OpenAt(0, 2);
    EXPECT_FALSE(Car().Moving());
    Door(0, 5).ED_CallLift();
    // True as soon as the call is made, before any frame has run.
    EXPECT_TRUE(Car().Moving());
}

class CarStart : public BuildingFixture {};

TEST_F(CarStart, TheCarGoesToTheHeightOfDoorZeroWithoutOpening) {
    // Door zero belongs to floor 3 in this order, so the car is expected at height 6, not at the
    // lowest floor.
    Build(Tower(4, {ShaftServing({3, 1, 2, 4})}));
    // Moves the car down to the ground so that it has to travel to door zero by itself.
    Car().transform().SetPosition({0, 0, Car().transform().position().z});
    ASSERT_TRUE(TickUntil([&] { return CarY() == 6; }));
    // Another second of frames gives a late door opening the chance to show.
    Tick(60);
    EXPECT_FLOAT_EQ(CarY(), 6);
    EXPECT_FALSE(Car().moving);
    EXPECT_FALSE(DoorCommandedOpen(0, 0));
    // The car stands at storey 3 while this is 0, so the field is not a storey number here.
    EXPECT_EQ(Car().floor, 0);
}

}  // namespace
