/*
 * Follows the orbital lift on floor 50 from the queue at its loading zones through boarding, door
 * closing and ascent. The order matters: passengers leave their car, the door is opened, the lift
 * reports ready once the door has shut again, and then the test starts the ascent. Timing is
 * checked by counting frames, 60 to a second, and the sequence of stages by reading the trace
 * records gathered by the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/IFM_Level_50.hpp"
#include "building/Space_Elevator_Controller.hpp"
#include "building/Space_Elevator_Door.hpp"
#include "building/TestPassengers.hpp"
#include "passengers/PassengerFixture.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "platform/app/Trace.hpp"
#include "platform/physics/Collider.hpp"

namespace {

// A 50-storey tower with one shaft serving the top three floors and the orbital lift
// on floor 50, its cabin at the origin and two loading zones to its right.
class OrbitalLift : public PassengerFixture {
protected:
    void SetUp() override {
        auto d = Tower(50, {ShaftServing({48, 49, 50}, 6)});
        // Raises the low end of the floor draws to 48, the lowest floor the shaft serves.
        d.floorsThruLow = 48;
        d.shafts[0].z = 2;
        BuildingDescription::OrbitalLift lift;
        lift.insidePoints = {{0, 0}};
        lift.loadingZones = {{3.5f, -2}, {4.5f, -3}};
        lift.ascent = {AnimationCurve::EaseInOut(0, 0, 1, 1), AnimationCurve::Linear(0, 0, 1, 1),
                       AnimationCurve::Linear(0, 0, 1, 1)};
        d.orbitalLift = lift;
        BuildWithPoints(d);
        // The sink is set after the build, so the trace holds no records from the construction
        // itself. It captures this and appends to the member that Stages and Achievements read.
        engine.Service<Trace>().SetSink([this](const Trace::Record& r) { trace.push_back(r); });
    }

    IFM_Level_50& Top() { return *FloorManager(50).OrbitalLiftFloor(); }
    Space_Elevator_Controller& Lift() { return *b.orbitalLift; }
    Space_Elevator_Door& LiftDoor() { return *b.orbitalLiftDoor; }
    Vector3 LiftAt() { return Lift().transform().position(); }

    // A passenger that has stepped off onto floor 50 and walks to its loading zone.
    Probe* Queued(float x) {
        // The tick between spawning and LeaveLift lets the passenger start first. The false says
        // that this is the end of its journey and not a change of cars, which is what makes it
        // queue here.
        Probe* p = SpawnProbe(50, 50, x);
        Tick();
        p->LeaveLift(Top(), false);
        return p;
    }
    bool Boarded() { return LiftDoor().ReadyToLiftOff(); }
    std::vector<std::string> Stages() const {
        // Keeps the order of the records, so comparing the whole vector also catches a stage that
        // is repeated, missing or early.
        std::vector<std::string> out;
        for (const auto& r : trace)
            if (r["event"] == "orbital") out.push_back(r["stage"]);
        return out;
    }
    int Achievements(int n) const {
        int count = 0;
        for (const auto& r : trace)
            if (r["event"] == "achievement" && r["n"] == n) ++count;
        return count;
    }

    std::vector<Trace::Record> trace;
};

TEST_F(OrbitalLift, AnEmptyFloorOpensAndClosesTheDoorAtOnceAndIsReadyAfterTheClosingClip) {
    LiftDoor().OpenDoor();
    ASSERT_TRUE(TickUntil([&] { return LiftDoor().doorstate == 1; }, 120));
    EXPECT_FALSE(Boarded());
    // The closing clip takes 1.2 s.
    EXPECT_FALSE(TickUntil([&] { return Boarded(); }, 60));
    EXPECT_TRUE(TickUntil([&] { return Boarded(); }, 60));
    EXPECT_TRUE(Lift().NPCsInLift.empty());
    EXPECT_EQ(Stages(), (std::vector<std::string>{"doorOpening", "boarding", "doorClosing"}));
}

TEST_F(OrbitalLift, QueuedPassengersBoardAndRideUpAtTheCabinsHeightThroughThreeStages) {
    Probe* a = Queued(2);
    Probe* c = Queued(8);
    // Gives both passengers time to walk to their loading zones before the door opens.
    Seconds(3);
    EXPECT_TRUE(a->On50thFloor());
    EXPECT_EQ(Top().CharactersOnFloor(), 2);

    LiftDoor().OpenDoor();
    ASSERT_TRUE(TickUntil([&] { return Boarded(); }, 1200)) << "the door never closed behind them";
    ASSERT_EQ(Lift().NPCsInLift.size(), 2u);

    Lift().StartAscent();
    int frames = 0;
    bool followed = true;
    // The frame limit ends the loop if the ascent never finishes; about 603 frames are expected,
    // well below 1000.
    while (!Lift().AscentOver() && frames < 1000) {
        Tick();
        ++frames;
        // Height is compared in every frame, because a rider that lags during the climb could
        // still have caught up by the end.
        for (NPC* rider : {static_cast<NPC*>(a), static_cast<NPC*>(c)})
            followed = followed && std::abs(rider->transform().position().y - LiftAt().y) < 0.1f;
    }
    EXPECT_TRUE(followed) << "a rider fell behind the cabin";
    // 2, 4 and 4 seconds, plus a frame for each stage to see its target.
    EXPECT_NEAR(frames, 600 + 3, 2);
    // Expects an exact zero: the cabin must end precisely at its target height, not merely close
    // to it.
    EXPECT_EQ((LiftAt() - Vector3{0, 350, 0}).sqrMagnitude(), 0.0f);
    const Vector3 left = a->transform().position();
    Seconds(1);
    // No longer carried, they stay up there (standing riders only jostle a little).
    EXPECT_FLOAT_EQ(a->transform().position().y, left.y);
    EXPECT_LT(Vector3::Distance(a->transform().position(), left), 0.5f);
    EXPECT_EQ(Stages(), (std::vector<std::string>{"doorOpening", "boarding", "doorClosing", "activate", "ascend",
                                                  "ascendBeyond", "end"}));
}

TEST_F(OrbitalLift, OnlyBoardersAreListedEachOnceWithOneEntryEffect) {
    Probe* passerBy = SpawnProbe(50, 49, 0);
    Tick();
    Collider& body = *passerBy->GetComponent<Collider>();
    // The trigger handlers are called directly, so listing is tested without walking. A body that
    // enters before StartLiftBoardSequence must be ignored.
    Lift().OnTriggerEnter(body);
    EXPECT_TRUE(Lift().NPCsInLift.empty()) << "nobody is aboard before the door opens";

    Lift().StartLiftBoardSequence();
    Lift().OnTriggerEnter(body);
    // Leaving and entering again, as a body on the edge of the trigger might, must neither add a
    // second entry nor play the effect twice.
    Lift().OnTriggerExit(body);
    Lift().OnTriggerEnter(body);
    EXPECT_EQ(Lift().NPCsInLift.size(), 1u);
    EXPECT_EQ(CountNamed("EnterLift"), 1);
}

TEST_F(OrbitalLift, AchievementSevenIsForALoneVIPAtLiftOff) {
    NPC* vip = Spawn<TestVIP>(OnFloor(50, 0), 50);
    NPC* other = Spawn<TestPassenger>(OnFloor(50, 1), 50);
    struct Case {
        std::vector<NPC*> aboard;
        int logged;
    };
    // A lone ordinary passenger and a VIP in company both log nothing; just the VIP alone does.
    for (const Case& k : {Case{{other}, 0}, Case{{vip, other}, 0}, Case{{vip}, 1}}) {
        // Clears earlier records so that each count belongs to its own case.
        trace.clear();
        // Fills the list directly, skipping the boarding. No tick follows, so the achievement has
        // to be logged within StartAscent itself.
        Lift().NPCsInLift.assign(k.aboard.begin(), k.aboard.end());
        Lift().StartAscent();
        EXPECT_EQ(Achievements(7), k.logged) << k.aboard.size() << " aboard";
        // Stops the ascent just begun, so that it cannot run on into the next case.
        Lift().StopAllCoroutines();
    }
}

TEST_F(OrbitalLift, ALatecomerAndAReNotifiedBoarderBothHeadForTheCabin) {
    Probe* early = Queued(3);
    Seconds(2);
    LiftDoor().OpenDoor();
    ASSERT_TRUE(TickUntil([&] { return LiftDoor().doorstate == 1; }, 120));
    // A car opening on the floor makes everyone decide again: a boarder keeps to the cabin.
    early->RecalculateDestination(Top(), {}, true, false);
    EXPECT_LT(Vector3::Distance(early->NavAgent()->destination(), LiftAt()), 0.5f);

    // Leaves its car when boarding has already begun, so it must head straight for the cabin and
    // not for a loading zone.
    Probe* late = Queued(7);
    EXPECT_LT(Vector3::Distance(late->NavAgent()->destination(), LiftAt()), 0.5f);
    ASSERT_TRUE(TickUntil([&] { return Boarded(); }, 1200));
    EXPECT_EQ(Lift().NPCsInLift.size(), 2u);
}

TEST_F(OrbitalLift, APassengerWhoCannotReachTheCabinHoldsTheDoorOnlyForTheBoardingsPatience) {
    Probe* stuck = Queued(3);
    Tick();
    // The agent keeps its destination but no longer moves, which stands for a passenger whose way
    // is blocked.
    stuck->NavAgent()->isStopped = true;
    Lift()._boardingPatience = 3;
    LiftDoor().OpenDoor();
    // The opening and the patience of 3 together last longer than these 180 frames, so the lift
    // cannot be ready. In the next 180 the door must give up waiting and shut, with the stuck
    // passenger left off the list.
    EXPECT_FALSE(TickUntil([&] { return Boarded(); }, 60 * 3));
    EXPECT_TRUE(TickUntil([&] { return Boarded(); }, 60 * 3));
    EXPECT_TRUE(Lift().NPCsInLift.empty());
}

TEST_F(OrbitalLift, OnlyAJourneysEndQueuesUpHereAChangeOfCarsGoesOn) {
    Probe* changing = SpawnProbe(50, 48, 0);
    Probe* arriving = SpawnProbe(50, 50, 1);
    Tick();
    changing->LeaveLift(Top(), true);
    arriving->LeaveLift(Top(), false);
    EXPECT_FALSE(changing->On50thFloor());
    EXPECT_TRUE(arriving->On50thFloor());
    const Vector3 spot = arriving->NavAgent()->destination();
    // Either zone is a valid choice, so the test accepts both and doesn't depend on which one was
    // picked.
    const bool inAZone = Vector3::Distance(spot, Top().LoadingZone[0]->transform().position()) < 0.01f ||
                         Vector3::Distance(spot, Top().LoadingZone[1]->transform().position()) < 0.01f;
    EXPECT_TRUE(inAZone);
}

TEST_F(OrbitalLift, TouristsInOpenCarsAreOfferedTheGuidesInOpenCarsThoseOnTheFloorNone) {
    OpenAt(0, 2);  // the car stands open on floor 50
    auto* guide = Spawn<Tour_Guide>(Car(0).transform().position(), 48);
    auto* riding = Spawn<Tourist>(Car(0).transform().position(), 48);
    auto* onFloor = Spawn<Tourist>(OnFloor(50, 3), 50);
    Tick();
    // These fields are set after the tick, so whatever start-up assigned is overwritten and
    // NotifyTourists begins from a known state: two riders in the open car, one tourist outside,
    // and no guide assigned to either tourist.
    guide->liftRiding = &Car(0);
    riding->liftRiding = &Car(0);
    onFloor->liftRiding = nullptr;
    riding->_tourGuide = nullptr;
    onFloor->_tourGuide = nullptr;
    Top().NotifyTourists();
    EXPECT_EQ(riding->_tourGuide.get(), guide);
    EXPECT_EQ(onFloor->_tourGuide.get(), nullptr);
}

}  // namespace
