/*
 * Checks how an executive and its butlers travel as a group, and what the player loses by keeping
 * the executive waiting. Most tests start from Group, which links boss and butlers in both
 * directions, and then use Board to place members in a car without any walking.
 * CEOsCrewNotAllOnBoard is the centre of the boarding tests: it tells whether a car must be held
 * and also sends the absent members towards it. The penalty tests read the score, the notices on
 * show and the logged achievements.
 */
#include <set>
#include <string>

#include "passengers/Basic_NPC.hpp"
#include "passengers/Butler.hpp"
#include "passengers/CEO.hpp"
#include "passengers/KindsFixture.hpp"
#include "scenes/SpecialPassengerTemplates.hpp"

namespace {

class Executives : public KindsFixture {
protected:
    // An executive with its butlers, standing still on floor 1.
    Still<CEO>* Group(int butlers) {
        // Still replaces the kind's own Start, so the butlers are linked by hand. Both directions
        // are needed: the butler knows its boss through DesignateBoss, and the boss finds its
        // butlers through the Butlers list.
        auto* ceo = SpawnStill<Still<CEO>>(1, -6);
        for (int i = 0; i < butlers; ++i) {
            auto* b = SpawnStill<Still<Butler>>(1, -5 + i);
            b->DesignateBoss(*ceo);
            ceo->Butlers.emplace_back(b);
        }
        // One frame runs Start on the whole group, which connects the components and sets the
        // floor before a test relies on them.
        Tick();
        return ceo;
    }
    static Vector3 Destination(NPC& p) { return p.NavAgent()->destination(); }
};

TEST_F(Executives, AnExecutiveArrivesWithOneOrTwoButlersWhoTakeItsWantedFloor) {
    const Template t = SpecialPassengerTemplates::CEO(Parts());
    std::set<int> counts;
    std::vector<CEO*> ceos;
    for (int i = 0; i < 24; ++i) ceos.push_back(Object::Instantiate(t, OnFloor(1, -6))->GetComponent<CEO>());
    Tick(2);
    for (CEO* ceo : ceos) {
        counts.insert(ceo->Count());
        for (const Ref<Butler>& b : ceo->Butlers) {
            ASSERT_TRUE(b);
            EXPECT_EQ(b->Boss.get(), ceo);
            EXPECT_EQ(b->desiredFloor, ceo->desiredFloor);
        }
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2}));  // 24 draws: both counts all but surely appear
}

TEST_F(Executives, ACarHoldingTheExecutiveWithoutAllItsButlersIsHeldAndCallsThemIn) {
    Still<CEO>* ceo = Group(2);
    Board(*ceo, 0);
    Board(*ceo->Butlers[0], 0);
    // The question has a side effect: the butler still outside is given the car's inner link point
    // as its destination. No frame runs before that destination is read below.
    EXPECT_TRUE(Car(0).CEOsCrewNotAllOnBoard());
    const Vector3 inside = Car(0).InSideLink();
    EXPECT_LT(Vector3::Distance(Destination(*ceo->Butlers[1]), inside), 0.01f);
    Board(*ceo->Butlers[1], 0);
    EXPECT_FALSE(Car(0).CEOsCrewNotAllOnBoard());
}

TEST_F(Executives, ACarHoldingAButlerWithoutItsBossIsHeldAndCallsTheGroupIntoThatCar) {
    Still<CEO>* ceo = Group(2);
    // Only a butler is aboard, and in car 1, so both the boss and the other butler must be called
    // to that car.
    Board(*ceo->Butlers[1], 1);
    EXPECT_TRUE(Car(1).CEOsCrewNotAllOnBoard());
    const Vector3 inside = Car(1).InSideLink();
    EXPECT_LT(Vector3::Distance(Destination(*ceo), inside), 0.01f);
    EXPECT_LT(Vector3::Distance(Destination(*ceo->Butlers[0]), inside), 0.01f);
}

TEST_F(Executives, AButlerThatNoLongerExistsDoesNotHoldTheCarForEver) {
    Still<CEO>* ceo = Group(2);
    Board(*ceo, 0);
    Board(*ceo->Butlers[0], 0);
    // A destroyed butler can never board. If it still counted as absent, the car would be held
    // with nobody left to wait for.
    Object::Destroy(ceo->Butlers[1]->gameObject());
    Tick();
    EXPECT_FALSE(Car(0).CEOsCrewNotAllOnBoard());
}

TEST_F(Executives, TwoButlersCalledInFromEitherSideOfTheThresholdBothBoardAndReleaseTheCar) {
    OpenAt(0, 0);
    Still<CEO>* ceo = Group(2);
    Elevator_Controller& car = Car(0);
    // The executive is already aboard; its butlers stand close on either side of the
    // threshold's landing end, as they do after gathering round the waiting point.
    ceo->NavAgent()->Warp(car.InSideLink());
    Board(*ceo, 0);
    const Vector3 threshold = car.OutSideLink()->position();
    // The two offsets have opposite signs in both x and z, so the butlers come at the same link
    // from opposite sides and must cross it without blocking each other.
    ceo->Butlers[0]->NavAgent()->Warp(threshold + Vector3(-0.1f, 0, 0.15f));
    ceo->Butlers[1]->NavAgent()->Warp(threshold + Vector3(0.25f, 0, -0.4f));
    Tick();
    // The held car asks every frame while the player waits for it.
    EXPECT_TRUE(TickUntil([&] { return !car.CEOsCrewNotAllOnBoard(); }, 600)) << "the butlers never boarded";
    for (const Ref<Butler>& b : ceo->Butlers) EXPECT_EQ(b->liftRiding.get(), &car);
}

TEST_F(Executives, AnExecutiveLosesAPointForEachLongWaitButNeverWalksAway) {
    Still<CEO>* ceo = Group(1);
    // Setting the flag by hand runs the wait without a walk to a door. After 18.1 s one point is
    // gone and _waitTime is back under 1, so the wait has begun again; 18 s more bring the second
    // loss.
    ceo->_isWaiting = true;
    Seconds(18.1);
    EXPECT_EQ(points->Total(), -1);
    EXPECT_EQ(NoticesShowing("-1"), 1);
    EXPECT_LT(ceo->_waitTime, 1);
    Seconds(18);
    EXPECT_EQ(points->Total(), -2);
    EXPECT_FALSE(ceo->IsAngry());
}

struct Stops {
    int stops;
    int achievementsLogged;
};
void PrintTo(const Stops& c, std::ostream* os) {
    *os << "stops " << c.stops << ", "
        << "achievementsLogged " << c.achievementsLogged;
}
class ExecutiveStops : public Executives, public ::testing::WithParamInterface<Stops> {};

TEST_P(ExecutiveStops, EachStopAfterTheCarWasSentOnCostsThePenaltyAndTheThirdOnLogsAchievement4) {
    Still<CEO>* ceo = Group(1);
    Board(*ceo, 0);
    ceo->CEOFunction();  // not sent on yet: no penalty
    EXPECT_EQ(points->Total(), 0);
    for (int i = 0; i < GetParam().stops; ++i) {
        // OnJourney arms the penalty and the next CEOFunction spends it, so the repeated call
        // costs nothing. With three stops CEOFunction runs seven times in all, yet only three
        // points are lost.
        ceo->OnJourney();
        ceo->CEOFunction();
        ceo->CEOFunction();  // one penalty per stop
    }
    EXPECT_EQ(points->Total(), -GetParam().stops);
    // No frame runs inside the loop, so the notices of all stops are still up together and can be
    // counted.
    EXPECT_EQ(NoticesShowing("-1"), GetParam().stops);
    EXPECT_EQ(NoticesShowing("ceoWaiting"), GetParam().stops);
    // The vector holds achievementsLogged copies of the number 4: none for two stops, {4} for
    // three and {4, 4} for four.
    EXPECT_EQ(achievements, std::vector<int>(GetParam().achievementsLogged, 4));
}

INSTANTIATE_TEST_SUITE_P(Counts, ExecutiveStops, ::testing::Values(Stops{1, 0}, Stops{2, 0}, Stops{3, 1}, Stops{4, 2}));

TEST_F(Executives, SendingTheCarMarksItsExecutiveAsOnItsWayAgainAndSteppingOutClearsIt) {
    Still<CEO>* ceo = Group(1);
    Board(*ceo, 0);
    Car(0).EC_SendToFloor(2);
    EXPECT_TRUE(ceo->resumedJourney);
    ceo->RemoveFromLift();
    EXPECT_FALSE(ceo->resumedJourney);
}

TEST_F(Executives, AnExecutiveBoardsACarThatIsFullForOthersAndButlersBoardAnything) {
    Still<CEO>* ceo = Group(1);
    auto* other = SpawnStill<Still<Basic_NPC>>(1, 6);
    // The car is filled to FullCapacity() with riders spawned on floor 2. The ordinary passenger's
    // refusal below proves the car really is full, so the executive's acceptance comes from its
    // own rule.
    for (int i = 0; i < Car(0).FullCapacity(); ++i) Board(*SpawnStill<Still<NPC>>(2, 0), 0);
    Tick();
    Elevator_Controller& car = Car(0);
    EXPECT_TRUE(ceo->BoardingRequirements(car.EC_FloorsTravelable(), car, false));
    EXPECT_FALSE(other->BoardingRequirements(car.EC_FloorsTravelable(), car, false));
    // The list of served floors is empty here, so a butler's answer depends neither on the route
    // nor on the room left.
    EXPECT_TRUE(ceo->Butlers[0]->BoardingRequirements({}, car, false));
}

TEST_F(Executives, TheGroupMovesTogetherAndTheButlersGatherRoundTheWaitingPoint) {
    Still<CEO>* ceo = Group(2);
    const Vector3 door = OnFloor(1, 2);
    // The overloads differ in argument order: (GoingToLift, point) here and (point, destroy)
    // further down. Both pass the destination on to the butlers, but the first leaves them
    // stopping 2.4 short, round the executive's point, while the walk to the exit uses 0.6 and
    // hands on the destroy flag.
    ceo->SetNewDestination(false, door);
    for (const Ref<Butler>& b : ceo->Butlers) {
        EXPECT_LT(Vector3::Distance(Destination(*b), door), 0.01f);
        EXPECT_FLOAT_EQ(b->NavAgent()->stoppingDistance, 2.4f);
    }
    ceo->SetTemporaryFloor(2);
    for (const Ref<Butler>& b : ceo->Butlers) EXPECT_EQ(b->temporaryDesiredFloor, 2);
    const Vector3 exit = OnFloor(1, -8);
    ceo->SetNewDestination(exit, true);
    for (const Ref<Butler>& b : ceo->Butlers) {
        EXPECT_TRUE(b->destroyObjectUponReaching);
        EXPECT_FLOAT_EQ(b->NavAgent()->stoppingDistance, 0.6f);
    }
}

}  // namespace
