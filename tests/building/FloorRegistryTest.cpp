/*
 * Checks what a built tower answers about its floors: which ones the draws return, where a car
 * stands open, what can be reached from where and which characters are counted. A test adjusts the
 * tower's description before Build, because the building is made from it. Most then tick before
 * they ask, so that the components have started. Floor numbers begin at 1, but the description's
 * floors are indexed from 0.
 */
#include <set>

#include "building/BuildingFixture.hpp"
#include "building/Point.hpp"
#include "building/TestPassengers.hpp"
#include "platform/physics/Collider.hpp"

namespace {

class FloorRegistry : public BuildingFixture {};

TEST_F(FloorRegistry, DrawsCoverThePlayRangeAndVIPsNeverGetTheTopFloor) {
    auto d = Tower(6, {ShaftServing({1, 2, 3, 4, 5, 6})});
    d.floorsThruLow = 1;
    d.floorsThruHigh = 5;
    Build(d);
    // The draws vary, so many rounds are collected into sets. Comparing whole sets checks both
    // ends of the range and also that no floor between them is left out. With a range of 1 to 5,
    // an ordinary draw may give 5, a VIP draw with false stops at 4, and one with true must give 5
    // in each round.
    std::set<int> ordinary, vip;
    for (int i = 0; i < 2000; ++i) {
        ordinary.insert(b.registry->GFM_SetDesiredFloor());
        vip.insert(b.registry->GFM_SetDesiredFloor_VIP(false));
        EXPECT_EQ(b.registry->GFM_SetDesiredFloor_VIP(true), 5);
    }
    EXPECT_EQ(ordinary, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(vip, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(FloorRegistry, LowestFloorWithAnOpenCar) {
    Build(Tower(6, {ShaftServing({1, 2, 3, 4, 5, 6}, -3), ShaftServing({1, 2, 3, 4, 5, 6}, 3)}));
    Tick();
    EXPECT_EQ(b.registry->SingleElevatorOnFloor(), -1);
    // The higher floor is filled first, so an answer of 2 shows that the lowest floor wins, not
    // the one that got its car first. Before this, with no open car, the answer is -1.
    FloorManager(4).AddRemoveElevatorToIFMList(Car(0), true);
    FloorManager(2).AddRemoveElevatorToIFMList(Car(1), true);
    EXPECT_EQ(b.registry->SingleElevatorOnFloor(), 2);
}

TEST_F(FloorRegistry, OpenCarsOfAFloorAreItsLiveListListedOnce) {
    Build(Tower(3, {ShaftServing({1, 2, 3})}));
    Tick();
    // Starts as null so the check after the two failed queries can show that a negative answer
    // leaves the out-parameter untouched.
    std::vector<Ref<Elevator_Controller>>* cars = nullptr;
    EXPECT_FALSE(b.registry->GFM_isElevatorOnThisFloor(0, cars));
    EXPECT_FALSE(b.registry->GFM_isElevatorOnThisFloor(2, cars));
    EXPECT_EQ(cars, nullptr);

    b.registry->GFM_Notify(2, Car(), true);
    // Repeats the notice for a car already listed; the size of 1 below proves that no duplicate
    // entry is made.
    b.registry->GFM_Notify(2, Car(), true, true);
    ASSERT_TRUE(b.registry->GFM_isElevatorOnThisFloor(2, cars));
    // Compares addresses, not contents: the caller receives the floor's own vector, so it must
    // expect the list to change with later notices.
    EXPECT_EQ(cars, &FloorManager(2).ElevatorsAtFloor);
    EXPECT_EQ(cars->size(), 1u);

    b.registry->GFM_Notify(2, Car(), false);
    EXPECT_TRUE(FloorManager(2).ElevatorsAtFloor.empty());
}

TEST_F(FloorRegistry, FloorsTheBuildingLacksReadAsMissing) {
    Build(Tower(3, {ShaftServing({1, 2, 3})}));
    Tick();
    // Probes both sides of the valid range 1 to 3: just outside it with 0 and 4, and further away
    // with -1 and 50.
    for (int floor : {0, -1, 4, 50}) {
        EXPECT_EQ(b.registry->ReturnFloorOn(floor), nullptr) << floor;
        b.registry->GFM_Notify(floor, Car(), true);  // must not crash
    }
    EXPECT_EQ(b.registry->ReturnFloorOn(3), &FloorManager(3));
}

TEST_F(FloorRegistry, AFloorWithoutExitsLosesItsTriggerAndNeverRecordsCharacters) {
    auto d = Tower(3, {ShaftServing({1, 2, 3})});
    // Index 1 is floor 2, the one queried as FloorManager(2) below.
    d.floors[1].exitPoints.clear();
    Build(d);
    // Storeys are 3 high, so y = 3 stands on floor 2, which has no exits, and y = 0 on floor 1.
    // The second passenger is the control: it must still be counted.
    Spawn<TestPassenger>({-5, 3, -2}, 1);
    Spawn<TestPassenger>({-5, 0, -2}, 3);
    Tick(2);
    EXPECT_EQ(FloorManager(2).GetComponent<Collider>(), nullptr);
    EXPECT_EQ(FloorManager(2).CharactersOnFloor(), 0);
    EXPECT_EQ(FloorManager(1).CharactersOnFloor(), 1);
    ASSERT_EQ(FloorManager(1)._exitPoint.size(), 1u);
    EXPECT_EQ(FloorManager(1).IFM_ElevatorExit(), (Vector3{-8, 0, -2}));
}

TEST_F(FloorRegistry, ExitPointsComeFromActiveDescendantsInHierarchyOrder) {
    auto d = Tower(2, {ShaftServing({1, 2})});
    d.floors[0].exitPoints = {{-8, 0, -2}, {8, 0, -2}, {0, 0, -3}};
    Build(d);
    // Child 2 is the third exit point, at (0, 0, -3). It is switched off before the first tick, so
    // the list holds just the first two, in their order.
    FloorManager(1).transform().GetChild(2)->gameObject()->SetActive(false);
    Tick();
    const auto& exits = FloorManager(1)._exitPoint;
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[0]->transform().position(), (Vector3{-8, 0, -2}));
    EXPECT_EQ(exits[1]->transform().position(), (Vector3{8, 0, -2}));
}

TEST_F(FloorRegistry, ReachableFloorsFollowTheDoorsAndIncludeTheFloorItself) {
    // Shaft A serves 1-4, B serves 4-7, C serves 1, 4 and 6: floors 1, 4 and 6 have several doors.
    Build(Tower(7, {ShaftServing({1, 2, 3, 4}, -6), ShaftServing({4, 5, 6, 7}, 0), ShaftServing({1, 4, 6}, 6)}));
    Tick();
    // Floor 4 has doors of all three shafts, so its list is the union of 1-4, 4-7 and {1, 4, 6},
    // sorted and without repeats. Floor 2 has a door of A alone.
    EXPECT_EQ(FloorManager(4).IFM_FloorsReachable(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(FloorManager(2).IFM_FloorsReachable(), (std::vector<int>{1, 2, 3, 4}));
    // Two calls must return the same object: the list is kept by the floor and handed out by
    // reference.
    EXPECT_EQ(&FloorManager(2).IFM_FloorsReachable(), &FloorManager(2).IFM_FloorsReachable());

    EXPECT_EQ(Shaft(1).SC_FloorsTravelable(), (std::vector<int>{4, 5, 6, 7}));
    std::vector<Individual_Floor_Manager*> multi;
    for (auto& ifm : Shaft(2).SC_FloorsWithMultipleLifts()) multi.push_back(ifm.get());
    EXPECT_EQ(multi, (std::vector<Individual_Floor_Manager*>{&FloorManager(1), &FloorManager(4), &FloorManager(6)}));

    std::vector<Individual_Floor_Manager*> transfers;
    for (auto& ifm : FloorManager(1).IFM_IfmsReachable()) transfers.push_back(ifm.get());
    // From floor 1, shafts A and C lead to 4 and 6, the other floors with several doors. Unlike
    // the list of reachable floors, this one leaves out the starting floor.
    EXPECT_EQ(transfers, (std::vector<Individual_Floor_Manager*>{&FloorManager(4), &FloorManager(6)}));
}

TEST_F(FloorRegistry, ACarOpeningTellsThePassengersOnTheFloorButNotThoseOnALinkOrInAMovingCar) {
    Build(Tower(3, {ShaftServing({1, 2, 3}, -3), ShaftServing({1, 2, 3}, 3)}));
    OpenAt(0, 0);
    auto* waiting = SpawnWaiting<TestPassenger>(0, 0, 3);
    auto* crossing = SpawnWaiting<TestPassenger>(1, 0, 3);
    auto* riderOfOpenCar = SpawnRider<TestPassenger>(0, 3);
    auto* riderOfShutCar = SpawnRider<TestPassenger>(1, 3);
    auto* link = crossing->gameObject()->AddComponent<NPC_Link_Animator>();
    link->SetEnabled(false);  // only its flag matters here
    link->isOnLink = true;
    Tick(2);
    // Riders count as well as those standing outside, since their car is at this floor's height;
    // all four are therefore candidates for the notice.
    ASSERT_EQ(FloorManager(1).CharactersOnFloor(), 4);
    ASSERT_FALSE(Car(0).Moving());
    ASSERT_TRUE(Car(1).Moving());

    // Opening the car and the ticks may already have caused recalculations, so the checks compare
    // differences from here and not totals.
    const int before[] = {waiting->recalculations, crossing->recalculations, riderOfOpenCar->recalculations,
                          riderOfShutCar->recalculations};
    FloorManager(1).IFM_Notify(Car(0), true);
    EXPECT_EQ(waiting->recalculations - before[0], 1);
    EXPECT_TRUE(waiting->lastAdd);
    EXPECT_EQ(crossing->recalculations - before[1], 0);
    EXPECT_EQ(riderOfOpenCar->recalculations - before[2], 1);
    EXPECT_EQ(riderOfShutCar->recalculations - before[3], 0);
}

}  // namespace
