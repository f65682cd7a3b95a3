/*
 * Drives a shaft through taps on its doors and checks when its car leaves, waits or drops the
 * call. A tap passes the debounce window first; then a shut car leaves at once, an open one closes
 * before it leaves, and one that is held stays open until the hold ends. Two similar names differ:
 * Moving() is false while passengers can cross the threshold, whereas the field moving tells that
 * the car has been sent off. Car().floor is the target, counted from 1, while doors are indexed
 * from 0.
 */
#include "building/BuildingFixture.hpp"
#include "building/Layers.hpp"
#include "building/TestPassengers.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

// One shaft serving floors 1 to 5; door index = floor - 1.
class ShaftDispatch : public BuildingFixture {
protected:
    void SetUp() override { Build(Tower(5, {ShaftServing({1, 2, 3, 4, 5})})); }
};

struct TapGap {
    double seconds;
    bool accepted;
};
// GoogleTest finds this overload through the argument's type and uses it to print the parameter,
// so a failing case shows its gap and expected outcome in words.
void PrintTo(const TapGap& c, std::ostream* os) { *os << c.seconds << " s, " << (c.accepted ? "accepted" : "ignored"); }
class ShaftDebounce : public ShaftDispatch, public ::testing::WithParamInterface<TapGap> {};

TEST_P(ShaftDebounce, ATapCloserThanFiftyMillisecondsToTheLastAcceptedOneIsIgnored) {
    // Six frames are 100 ms, which takes the first tap past the 50 ms at the start of the level in
    // which taps are ignored.
    Tick(6);
    Door(0, 3).ED_CallLift();
    ASSERT_TRUE(ArrowShown(0, 3));
    // Advances one frame of exactly the gap under test, so the second tap comes that long after
    // the accepted one.
    engine.Tick(GetParam().seconds);
    EXPECT_EQ(Door(0, 1).ED_CallLift(),
              GetParam().accepted ? Shaft_Controller::CallResult::Sent : Shaft_Controller::CallResult::Debounced);
    EXPECT_EQ(ArrowShown(0, 1), GetParam().accepted);
    EXPECT_EQ(ArrowShown(0, 3), !GetParam().accepted);
    // An accepted tap on door 1 sets floor 2 as the target; an ignored one leaves floor 4 from
    // door 3.
    EXPECT_EQ(Car().floor, GetParam().accepted ? 2 : 4);
}
// The values 0.049 and 0.05 enclose the limit: a gap of exactly 50 ms already counts.
INSTANTIATE_TEST_SUITE_P(Gaps, ShaftDebounce,
                         ::testing::Values(TapGap{0.03, false}, TapGap{0.049, false}, TapGap{0.05, true},
                                           TapGap{0.2, true}));

struct LevelStartTap {
    int framesBefore;
    bool accepted;
};
void PrintTo(const LevelStartTap& c, std::ostream* os) {
    *os << c.framesBefore << " frames, " << (c.accepted ? "accepted" : "ignored");
}
class ShaftFirstTaps : public ShaftDispatch, public ::testing::WithParamInterface<LevelStartTap> {};

TEST_P(ShaftFirstTaps, TapsInTheFirstFiftyMillisecondsOfTheLevelAreIgnored) {
    Tick(GetParam().framesBefore);
    Door(0, 2).ED_CallLift();
    EXPECT_EQ(ArrowShown(0, 2), GetParam().accepted);
    Tick();
    EXPECT_EQ(Car().moving, GetParam().accepted);
}
// Two frames are about 33 ms and four about 67 ms. Three would fall right on the 50 ms limit,
// where rounding could decide the result.
INSTANTIATE_TEST_SUITE_P(Frames, ShaftFirstTaps,
                         ::testing::Values(LevelStartTap{0, false}, LevelStartTap{1, false}, LevelStartTap{2, false},
                                           LevelStartTap{4, true}));

TEST_F(ShaftDispatch, ATapOnTheCalledDoorOnlyRestartsTheDebounceWindow) {
    Tick(4);
    Door(0, 3).ED_CallLift();
    EXPECT_EQ(CountNamed("DoorPressed"), 1);
    Tick(10);
    EXPECT_EQ(Door(0, 3).ED_CallLift(), Shaft_Controller::CallResult::SameDoor);  // no effect, no new call
    EXPECT_EQ(CountNamed("DoorPressed"), 1);
    // This tap comes 30 ms after the repeated one but almost 200 ms after the first call. That it
    // is ignored shows that the repeated tap restarted the window.
    engine.Tick(0.03);
    Door(0, 1).ED_CallLift();  // within the restarted window
    EXPECT_TRUE(ArrowShown(0, 3));
    EXPECT_FALSE(ArrowShown(0, 1));
    EXPECT_EQ(Car().floor, 4);
}

TEST_F(ShaftDispatch, ATapWhileTravellingRetargetsTheCarAndMovesTheArrow) {
    Tick(4);
    Door(0, 4).ED_CallLift();
    // Above 4 the car has passed floor 2 at height 3 but is still below floor 3 at height 6, so
    // the new target lies ahead of it.
    ASSERT_TRUE(TickUntil([&] { return CarY() > 4; }));
    Door(0, 2).ED_CallLift();
    EXPECT_TRUE(ArrowShown(0, 2));
    EXPECT_FALSE(ArrowShown(0, 4));
    EXPECT_EQ(Car().floor, 3);
    EXPECT_FALSE(Car().EC_ElevatorDirection());  // 3 < 5, though the car still rises
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }));
    EXPECT_FLOAT_EQ(CarY(), 6);
}

TEST_F(ShaftDispatch, AShutCarWithARiderIsSentAtOnce) {
    auto* rider = SpawnRider<TestPassenger>(0, 5);
    Tick(4);
    ASSERT_EQ(Car().NPCsOnPlatform.size(), 1u);
    ASSERT_EQ(rider->liftRiding.get(), &Car());
    Door(0, 2).ED_CallLift();
    // Checked before any tick: the car is sent within the tap itself, as there is no open door to
    // wait for.
    EXPECT_TRUE(Car().moving);
    EXPECT_EQ(Car().floor, 3);
    Tick();
    EXPECT_GT(CarY(), 0);
}

TEST_F(ShaftDispatch, AnOpenCarWithoutHoldClosesTellsTheFloorAndLeavesOnceShut) {
    OpenAt(0, 0);
    auto* waiting = SpawnWaiting<TestPassenger>(0, 0, 4);
    // Lets the floor count the waiting passenger before the baseline is taken, since the notice
    // goes to characters on the floor.
    Tick(2);
    const int before = waiting->recalculations;

    EXPECT_EQ(Door(0, 3).ED_CallLift(), Shaft_Controller::CallResult::Closing);
    EXPECT_FALSE(DoorCommandedOpen(0, 0));
    EXPECT_TRUE(Car().Moving());  // the threshold is off at once
    EXPECT_FALSE(Car().moving);   // but the car waits for the door
    EXPECT_EQ(waiting->recalculations, before + 1);
    EXPECT_FALSE(waiting->lastAdd);
    EXPECT_TRUE(FloorManager(1).ElevatorsAtFloor.empty());

    ASSERT_TRUE(TickUntil([&] { return Car().moving; }, 120));
    EXPECT_EQ(Car().floor, 4);
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }));
    // Floor 4 lies at (4 - 1) * 3 = 9.
    EXPECT_FLOAT_EQ(CarY(), 9);
    EXPECT_FALSE(ArrowShown(0, 3));  // hidden as the door opens
}

TEST_F(ShaftDispatch, ADepartureTapWhileTheDoorIsStillOpeningNeverLetsTheFloorBoard) {
    auto* waiting = SpawnWaiting<TestPassenger>(0, 0, 4);
    Tick(4);
    Door(0, 0).ED_CallLift();  // the car stands here: it opens without moving
    ASSERT_TRUE(TickUntil([&] { return Door(0, 0).GetComponent<Animator>()->currentStateName() == "Opening"; }, 10));
    Tick(5);
    const int before = waiting->recalculations;
    Door(0, 3).ED_CallLift();  // free and empty: the door is told to close at once
    EXPECT_EQ(waiting->recalculations, before + 1);
    EXPECT_FALSE(waiting->lastAdd);

    // Both flags gather what happens over all the frames, because a threshold open for one frame,
    // or a brief wrong notice, would be gone again by the final check.
    bool linkOpened = false, toldOpen = false;
    ASSERT_TRUE(TickUntil(
        [&] {  // through the rest of the opening clip and the closing one
            linkOpened |= !Car().Moving();
            toldOpen |= waiting->lastAdd;
            return Car().moving;
        },
        120));
    EXPECT_FALSE(linkOpened);
    EXPECT_FALSE(toldOpen) << "the floor was told the leaving car is open";
    EXPECT_TRUE(FloorManager(1).ElevatorsAtFloor.empty());
    EXPECT_EQ(Car().floor, 4);
}

TEST_F(ShaftDispatch, AHeldCarWaitsTellsItsFloorOnceThenLeavesWhenTheRiderHasGone) {
    OpenAt(0, 0);
    auto* alighting = SpawnRider<TestPassenger>(0, 1);  // this is its floor: the car is held
    Tick(2);
    ASSERT_EQ(Car().NPCsOnPlatform.size(), 1u);
    const int before = alighting->recalculations;

    EXPECT_EQ(Door(0, 2).ED_CallLift(), Shaft_Controller::CallResult::Waiting);
    // The floor is told at once, within the tap, and with add still true: the waiting car remains
    // open to passengers.
    EXPECT_EQ(alighting->recalculations, before + 1);
    EXPECT_TRUE(alighting->lastAdd);
    Tick(30);
    EXPECT_EQ(alighting->recalculations, before + 1);  // told once, not every frame
    EXPECT_TRUE(DoorCommandedOpen(0, 0));
    EXPECT_TRUE(ArrowShown(0, 2));

    StepOut(*alighting);
    // No second tap is made. The waiting call is kept, and the door must be told to close within
    // five frames of the rider's leaving.
    ASSERT_TRUE(TickUntil([&] { return !DoorCommandedOpen(0, 0); }, 5));
    ASSERT_TRUE(TickUntil([&] { return Car().moving; }, 120));
    EXPECT_EQ(Car().floor, 3);
}

TEST_F(ShaftDispatch, SomeoneOnTheThresholdHoldsTheCar) {
    OpenAt(0, 0);
    GameObject* stepping = engine.CreateGameObject("stepping");
    Car().AddRemoveNavMeshAgentFromLinkList(true, *stepping);
    Door(0, 2).ED_CallLift();
    Tick(20);
    EXPECT_TRUE(DoorCommandedOpen(0, 0));
    Car().AddRemoveNavMeshAgentFromLinkList(false, *stepping);
    // The end of the hold is noticed on the next frame, not inside the call that removes the
    // agent.
    Tick();
    EXPECT_FALSE(DoorCommandedOpen(0, 0));
}

TEST_F(ShaftDispatch, ACharacterDestroyedOnTheThresholdDoesNotHoldTheCarForGood) {
    OpenAt(0, 0);
    GameObject* stepping = engine.CreateGameObject("stepping");
    Car().AddRemoveNavMeshAgentFromLinkList(true, *stepping);
    // The object is destroyed without being taken off the link list, and the tick lets the
    // destruction take effect. The entry left behind must not count as someone on the threshold.
    Object::Destroy(stepping);
    Tick();
    Door(0, 2).ED_CallLift();
    EXPECT_FALSE(DoorCommandedOpen(0, 0));
}

TEST_F(ShaftDispatch, WhenTheHoldReturnsDuringClosingTheDoorReopensAndTheCallIsDropped) {
    OpenAt(0, 0);
    Door(0, 3).ED_CallLift();
    // Nobody held the car at the tap, so closing has begun; the rider who arrives five frames
    // later brings the hold back.
    ASSERT_FALSE(DoorCommandedOpen(0, 0));
    Tick(5);
    SpawnRider<TestPassenger>(0, 1);  // someone for this floor is in the car again
    ASSERT_TRUE(TickUntil([&] { return DoorCommandedOpen(0, 0); }, 120));
    // No arrow may stay lit on any of the five doors: the call is given up, not put off until the
    // rider has left.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ArrowShown(0, i));
    EXPECT_FALSE(Car().moving);
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }, 120));
    EXPECT_FLOAT_EQ(CarY(), 0);
}

TEST_F(ShaftDispatch, ATapAtTheOpenFloorAfterADroppedCallClosesAndReopensThere) {
    OpenAt(0, 0);
    Door(0, 3).ED_CallLift();
    Tick(5);
    auto* rider = SpawnRider<TestPassenger>(0, 1);
    ASSERT_TRUE(TickUntil([&] { return DoorCommandedOpen(0, 0); }, 120));
    // Ends the hold that dropped the call, so that the next tap meets a free car standing open at
    // its own floor.
    StepOut(*rider);
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }, 120));

    Tick(4);
    Door(0, 0).ED_CallLift();
    EXPECT_FALSE(DoorCommandedOpen(0, 0));
    ASSERT_TRUE(TickUntil([&] { return Car().moving; }, 120));
    // The car is sent to the floor where it already stands: the door closes, the trip has no
    // length, and the door opens again. The direction is false because the target isn't above the
    // car.
    EXPECT_EQ(Car().floor, 1);
    EXPECT_FALSE(Car().EC_ElevatorDirection());
    ASSERT_TRUE(TickUntil([&] { return !Car().Moving(); }, 120));
    EXPECT_FLOAT_EQ(CarY(), 0);
}

TEST_F(ShaftDispatch, AClosedNoticeWithinFourFramesOfAnOpenCommandIsIgnored) {
    OpenAt(0, 0);
    Door(0, 3).ED_CallLift();
    Door(0, 0).ED_OpenCloseDoor(true);  // reversed at once
    // Three notices, each followed by a frame, and a fourth after the loop all fall within the
    // guard; only after the fourth frame does a notice count. The call to floor 4 is still pending
    // then, so the car leaves.
    for (int frame = 0; frame < 3; ++frame) {
        Door(0, 0).ED_DoorClosed();
        Tick();
    }
    Door(0, 0).ED_DoorClosed();
    EXPECT_FALSE(Car().moving);
    Tick();
    Door(0, 0).ED_DoorClosed();  // the guard is over
    EXPECT_TRUE(Car().moving);
}

class ShaftWithoutCar : public BuildingFixture {};

TEST_F(ShaftWithoutCar, ItsDoorsGoDarkAndTapsNoLongerHitThem) {
    auto d = Tower(3, {ShaftServing({1, 2, 3}, -4), ShaftServing({1, 2, 3}, 4)});
    d.shafts[0].hasCar = false;
    Build(d);
    // Holds the game objects and not the door components, because the components are removed while
    // their objects stay in the scene.
    std::vector<Ref<GameObject>> doorObjects;
    for (auto& door : b.shafts[0].doors) doorObjects.emplace_back(door->gameObject());
    Tick(2);
    for (size_t i = 0; i < doorObjects.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* go = doorObjects[i].get();
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(b.shafts[0].doors[i]);
        EXPECT_EQ(go->GetComponent<Collider>(), nullptr);
        EXPECT_EQ(go->GetComponent<Animator>(), nullptr);
        for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true)) {
            EXPECT_EQ(r->material()->GetFloat("_Emission"), 0);
            EXPECT_FLOAT_EQ(r->material()->GetFloat("_Value"), 0.15f);
        }
        RaycastHit hit;
        // The ray starts 5 units in front of the door and 1 above its base and runs 10 units
        // forward, so it would pass through a collider left there.
        const Vector3 at = go->transform().position() + Vector3{0, 1, -5};
        EXPECT_FALSE(Physics::Raycast(Ray{at, Vector3::forward()}, hit, 10, 1 << Layers::Door));
    }
    // The other shaft still plays.
    RaycastHit hit;
    // The same ray aimed at a working door must hit. Without this control, the misses above could
    // come from a badly placed ray.
    const Vector3 at = Door(1, 1).transform().position() + Vector3{0, 1, -5};
    ASSERT_TRUE(Physics::Raycast(Ray{at, Vector3::forward()}, hit, 10, 1 << Layers::Door));
    EXPECT_EQ(hit.gameObject(), Door(1, 1).gameObject());
}

}  // namespace
