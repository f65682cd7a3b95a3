#include "passengers/PassengerFixture.hpp"

namespace {

using Floors = std::vector<int>;

class TransferSearch : public PassengerFixture {
protected:
    // Ten storeys; shafts side by side, in the order given.
    void Shafts(const std::vector<Floors>& served) {
        std::vector<BuildingDescription::Shaft> shafts;
        for (size_t i = 0; i < served.size(); ++i) shafts.push_back(ShaftServing(served[i], -9 + 4.0f * i));
        BuildWithPoints(Tower(10, shafts));
    }
    Probe* At(int floor, int desired) {
        Probe* p = SpawnProbe(floor, desired, 9);
        Tick();
        return p;
    }
    NPC::CarList CarsOf(std::initializer_list<int> shafts) {
        NPC::CarList cars;
        for (int s : shafts) cars.emplace_back(&Car(s));
        return cars;
    }
};

struct Route {
    const char* name;
    std::vector<Floors> shafts;
    int floor, desired;
    int carShaft;  // the car standing at the passenger's floor
    int transfer;  // the transfer floor chosen, 0 for none
};
void PrintTo(const Route& c, std::ostream* os) { *os << c.name; }
class TransferByCar : public TransferSearch, public ::testing::WithParamInterface<Route> {};

TEST_P(TransferByCar, TheSearchAmongCarsPicksTheTransferFloorAndRidesThatCar) {
    const Route& r = GetParam();
    Shafts(r.shafts);
    Probe* p = At(r.floor, r.desired);
    const NPC::CarList result = p->TemporaryLifts(CarsOf({r.carShaft}));
    EXPECT_EQ(p->temporaryDesiredFloor, r.transfer);
    ASSERT_EQ(result.size(), r.transfer ? 1u : 0u);
    if (r.transfer) {
        EXPECT_EQ(result[0].get(), &Car(r.carShaft));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, TransferByCar,
    ::testing::Values(
        // Floors 4 and 5 both lead on to 9; 5 is nearer.
        Route{"OneStageNearest", {{1, 2, 3, 4, 5}, {4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9}}, 2, 9, 0, 5},
        // 4 and 6 are as near to 5 as each other: the first in the shaft's order stays.
        Route{"OneStageTieKeepsTheFirst", {{1, 2, 3, 4, 6}, {4, 5}, {5, 6}}, 1, 5, 0, 4},
        // Nothing here serves 9: floor 2 is taken though it is farther than floor 5 itself.
        Route{"FirstCandidateFarther", {{1, 2, 3, 4, 5, 6, 7}, {2, 9}}, 5, 9, 0, 2},
        // ...and replaced by a later one nearer than both.
        Route{"LaterCandidateNearer", {{1, 2, 3, 4, 5, 6, 7}, {2, 9}, {7, 9}}, 5, 9, 0, 7},
        // 4 does not reach 9, but 7 does and is reached from 4.
        Route{"TwoStagesFirstLeg", {{1, 2, 3, 4}, {4, 5, 6, 7}, {7, 8, 9, 10}}, 2, 9, 0, 4},
        Route{"TwoStagesSecondLeg", {{1, 2, 3, 4}, {4, 5, 6, 7}, {7, 8, 9, 10}}, 4, 9, 1, 7},
        // A shaft here serves 9 directly: no two-stage route through another car.
        Route{"DirectShaftHereBlocksTwoStages", {{1, 2, 3, 4}, {4, 5, 6, 7}, {7, 8, 9, 10}, {2, 9}}, 2, 9, 0, 0},
        // On floor 3 shaft B leads to 6, which reaches 9: car A offers no route, though it
        // would reach 6 by way of floor 4 (and from 4 back by way of 3).
        Route{"OneChangeHereBlocksTwoStages", {{1, 2, 3, 4}, {3, 4, 5, 6}, {6, 7, 8, 9}}, 3, 9, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferSearch, TheSearchAmongDoorsTriesTheSecondStageEvenWhenAShaftHereServesTheWantedFloor) {
    Shafts({{1, 2, 3, 4}, {4, 5, 6, 7}, {7, 8, 9, 10}, {2, 9}});
    Probe* p = At(2, 9);
    const NPC::DoorList doors = p->TemporaryLiftDoors(FloorManager(2)._elevatorDoors);
    EXPECT_EQ(p->temporaryDesiredFloor, 4);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].get(), &Door(0, 1));
}

TEST_F(TransferSearch, TheSearchAmongDoorsPrefersOneChangeThroughALaterDoorToTwoThroughAnEarlierOne) {
    Shafts({{1, 2, 3, 4}, {3, 4, 5, 6}, {6, 7, 8, 9}});
    Probe* p = At(3, 9);
    const NPC::DoorList doors = p->TemporaryLiftDoors(FloorManager(3)._elevatorDoors);
    EXPECT_EQ(p->temporaryDesiredFloor, 6);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].get(), &Door(1, 0));
}

TEST_F(TransferSearch, AWaitingPassengerWithNoDirectDoorWaitsForTheFirstLegOfItsRoute) {
    Shafts({{1, 2, 3, 4}, {4, 5, 6, 7}, {7, 8, 9, 10}});
    Probe* p = At(2, 9);
    p->GoWaitAtCorrectLift(FloorManager(2));
    EXPECT_EQ(p->temporaryDesiredFloor, 4);
    const Vector3 entrance = Door(0, 1)._entrancePoint->transform().position();
    EXPECT_TRUE(TickUntil([&] { return Vector3::Distance(p->transform().position(), entrance) < 0.5f; }, 900));
}

TEST_F(TransferSearch, AFloorWithARallyPointGathersDirectTravellersAtItsFirstDoor) {
    BuildingDescription d = Tower(6, {ShaftServing({1, 2, 3}, -6), ShaftServing({1, 4, 5, 6}, 6)});
    d.floors[0].SingleRallyPoint = true;
    BuildWithPoints(d);
    Probe* p = At(1, 5);  // only the second shaft serves 5
    p->GoWaitAtCorrectLift(FloorManager(1));
    const Vector3 first = Door(0, 0)._entrancePoint->transform().position();
    EXPECT_TRUE(TickUntil([&] { return Vector3::Distance(p->transform().position(), first) < 0.5f; }, 900));
}

// No door of the floor leads to the wanted floor, not even through two changes.
TEST_F(TransferSearch, WithoutAnyRouteThePassengerSettlesForAFloorItCanReach) {
    Shafts({{1, 2}, {3, 4}});
    Probe* p = At(1, 4);
    p->GoWaitAtCorrectLift(FloorManager(1));
    EXPECT_EQ(p->desiredFloor, 2);
    EXPECT_EQ(p->temporaryDesiredFloor, 0);
    EXPECT_FALSE(p->destroyObjectUponReaching);
}

TEST_F(TransferSearch, WithoutAnyDoorOnItsFloorThePassengerLeavesQuietly) {
    Shafts({{1, 2}});
    Probe* p = At(3, 1);
    p->GoWaitAtCorrectLift(FloorManager(3));
    EXPECT_TRUE(p->destroyObjectUponReaching);
    EXPECT_EQ(p->exitWalks, 1);
    Seconds(25);
    EXPECT_EQ(points->Total(), 0);  // not the player's fault: no point lost
}

}  // namespace
