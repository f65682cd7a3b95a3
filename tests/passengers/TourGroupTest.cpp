/*
 * Checks how tourists attach to a guide, lose it, follow it and score with it. Tourists are
 * offered guides through SetTourGuide, which links both sides: the tourist holds its guide and
 * takes over its wanted floor, and the guide lists the tourist. Later steps rely on that link, so
 * the tests make it first and then board the guide, cache cars or move the group. Waiting times
 * and car records are often written directly to reach a state without playing it through.
 */
#include "passengers/KindsFixture.hpp"
#include "passengers/Soldier.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "passengers/Tourist_UI.hpp"
#include "passengers/VIP.hpp"

namespace {

class TourGroups : public KindsFixture {
protected:
    Tour_Guide* Guide(float x, int desiredFloor = 3) { return SpawnStill<Still<Tour_Guide>>(1, x, desiredFloor); }
    // A marker without a renderer counts as hidden.
    static bool Shown(const Tourist& t) {
        auto* r = t._tUI->GetComponent<MeshRenderer>();
        return r && r->enabled();
    }
    std::shared_ptr<Material> Marker(const Tourist& t) { return t._tUI->GetComponent<MeshRenderer>()->material(); }
    // Compares addresses, so it looks for this very tourist in the guide's own list, the other
    // side of the link from _tourGuide.
    static bool InGroup(const Tour_Guide& g, const Tourist& t) {
        for (const Ref<Tourist>& m : g.Tourists)
            if (m.get() == &t) return true;
        return false;
    }
};

struct Nearest {
    float first, second;  // the guides' x; the tourist stands at 0
    int expected;
};
void PrintTo(const Nearest& c, std::ostream* os) {
    *os << "first " << c.first << ", "
        << "second " << c.second << ", "
        << "expected " << c.expected;
}
class NearestGuide : public TourGroups, public ::testing::WithParamInterface<Nearest> {};

TEST_P(NearestGuide, ATouristJoinsTheNearerGuideAndOnATieTheOneListedFirst) {
    // The guides want different floors, 2 and 3, so the floor the tourist takes over also shows
    // which guide it joined.
    Tour_Guide* guides[] = {Guide(GetParam().first, 2), Guide(GetParam().second, 3)};
    Still<Tourist>* t = SpawnTourist(1, 0);
    t->SetTourGuide({guides[0], guides[1]});
    Tour_Guide* joined = guides[GetParam().expected];
    EXPECT_EQ(t->_tourGuide.get(), joined);
    EXPECT_EQ(t->desiredFloor, joined->desiredFloor);
    EXPECT_TRUE(InGroup(*joined, *t));
    EXPECT_FALSE(InGroup(*guides[1 - GetParam().expected], *t));
    EXPECT_FALSE(t->_tUI->_confused);
    EXPECT_EQ(Marker(*t), arrowMaterial);
}

// For -4 and 2 the distances are 4 and 2, so index 1 wins. The last two rows are ties at distance
// 3 with the sides swapped; index 0 wins both, so list order decides and not the side.
INSTANTIATE_TEST_SUITE_P(Distances, NearestGuide,
                         ::testing::Values(Nearest{-4, 2, 1}, Nearest{-2, 4, 0}, Nearest{-3, 3, 0}, Nearest{3, -3, 0}));

struct Lost {
    float waited;  // seconds since its last new destination, waiting at a door
    bool popsUp;
};
void PrintTo(const Lost& c, std::ostream* os) {
    *os << "waited " << c.waited << ", "
        << "popsUp " << (c.popsUp ? "yes" : "no");
}
class LostTourist : public TourGroups, public ::testing::WithParamInterface<Lost> {};

TEST_P(LostTourist, ATouristWhoseGuidesCarLeftIsLostShowsTheConfusedMarkerPoppingUpOnlyAfterAWait) {
    Tour_Guide* g = Guide(-2);
    Still<Tourist>* t = SpawnTourist(1, 0);
    t->SetTourGuide({g});
    ASSERT_EQ(t->_tourGuide.get(), g);
    // Boarding has to come before the empty offer: a guide still standing on the floor would keep
    // its tourist.
    Board(*g, 0);  // the guide's car is shut, so it counts as moving
    t->_isWaiting = true;
    t->_timeFromReset = GetParam().waited;
    t->SetTourGuide({});  // the floor offers no guide outside a moving car
    EXPECT_FALSE(t->_tourGuide);
    // Floor 0 stands for having no wanted floor, since the floors of the building start at 1.
    EXPECT_EQ(t->desiredFloor, 0);
    EXPECT_FALSE(InGroup(*g, *t));
    EXPECT_TRUE(t->_tUI->_confused);
    EXPECT_EQ(Marker(*t), confusedMaterial);
    EXPECT_EQ(Shown(*t), GetParam().popsUp);
    EXPECT_EQ(t->_tUI->isAnimatorPlaying, GetParam().popsUp);
}

// Both rows end up lost with the confused marker material; only the 1.5 s wait also makes it
// visible and plays its animation.
INSTANTIATE_TEST_SUITE_P(Waits, LostTourist, ::testing::Values(Lost{1.5f, true}, Lost{0.8f, false}));

TEST_F(TourGroups, AGuideStandingOnTheFloorKeepsItsTouristEvenWhenNotOffered) {
    Tour_Guide* g = Guide(-2);
    // This guide is nearer, at distance 1 against 2, so choosing by distance alone would make the
    // tourist switch.
    Tour_Guide* other = Guide(-1);
    Still<Tourist>* t = SpawnTourist(1, 0);
    t->SetTourGuide({g});
    t->SetTourGuide({other});
    EXPECT_EQ(t->_tourGuide.get(), g);  // together on the floor: no change
}

TEST_F(TourGroups, ALostTouristRefusesTheCarItJustRodeUntilThatCarHasGoneFromTheFloor) {
    Still<Tourist>* t = SpawnTourist(1, 0);
    Tick();
    // Stands in for a finished ride. Car 1 is still accepted below, so the refusal concerns this
    // one car and not riding in general.
    t->_lastRodeLift = &Car(0);
    EXPECT_FALSE(t->BoardingRequirements({}, Car(0), false));
    EXPECT_TRUE(t->BoardingRequirements({}, Car(1), false));

    // The car is still at the floor: the refusal stands.
    t->RecalculateDestination(FloorManager(1), {&Car(0)}, false, false);
    EXPECT_EQ(t->_lastRodeLift.get(), &Car(0));
    // No usable car and that car gone: forgotten.
    t->RecalculateDestination(FloorManager(1), {}, false, false);
    EXPECT_FALSE(t->_lastRodeLift);
    EXPECT_TRUE(t->BoardingRequirements({}, Car(0), false));
}

TEST_F(TourGroups, ALostTouristAcceptsAnyShaftButRefusesCarsWithAVIPOrASoldier) {
    Still<Tourist>* t = SpawnTourist(1, 0);
    Tick();
    EXPECT_TRUE(t->LiftCanReachRightFloor({7}));
    Board(*SpawnStill<Still<VIP>>(2, 0), 0);
    // The VIP and the soldier are put in separate cars so that each refusal has a single cause.
    Board(*SpawnStill<Still<Soldier>>(2, 0), 1);
    EXPECT_FALSE(t->BoardingRequirements({}, Car(0), false));
    EXPECT_FALSE(t->BoardingRequirements({}, Car(1), false));
}

struct Scoring {
    int touristCar, guideCar;
    int deliveries;
    float shade;
};
void PrintTo(const Scoring& c, std::ostream* os) {
    *os << "touristCar " << c.touristCar << ", "
        << "guideCar " << c.guideCar << ", "
        << "deliveries " << c.deliveries << ", "
        << "shade " << c.shade;
}
class TouristScoring : public TourGroups, public ::testing::WithParamInterface<Scoring> {};

TEST_P(TouristScoring, ATouristScoresOnlyWhenDeliveredInTheSameCarAsItsGuide) {
    Tour_Guide* g = Guide(-2);
    Still<Tourist>* t = SpawnTourist(1, 0);
    Tick();
    t->SetDesiredFloor();  // as at its first frame: no wanted floor, no speed bonus
    t->SetTourGuide({g});
    // Each side records the car it rode in, and the delivery below compares the two, so both must
    // be recorded before ReachedFinalFloor.
    g->CacheLift(Car(GetParam().guideCar));
    t->CacheLift(Car(GetParam().touristCar));
    t->ReachedFinalFloor();
    EXPECT_EQ(points->deliveries, GetParam().deliveries);
    EXPECT_EQ(points->Total(), GetParam().deliveries);  // one point, never the speed bonus
    EXPECT_EQ(t->_scored, GetParam().deliveries == 1);
    t->_tourGuide = nullptr;  // from now on only whether it scored decides its shade
    t->OnDesiredFloor();
    EXPECT_FLOAT_EQ(Value(*t), GetParam().shade);
}

// Guide and tourist both in car 0 give one delivery, one point and shade 0.1. With the guide in
// car 1 the tourist scores nothing and keeps shade 0.4.
INSTANTIATE_TEST_SUITE_P(Cars, TouristScoring, ::testing::Values(Scoring{0, 0, 1, 0.1f}, Scoring{0, 1, 0, 0.4f}));

TEST_F(TourGroups, AGuideWithThreeTouristsLogsAchievement5) {
    Tour_Guide* g = Guide(-2);
    Still<Tourist>* t[] = {SpawnTourist(1, 0), SpawnTourist(1, 1), SpawnTourist(1, 2)};
    g->AddTourist(*t[0]);
    g->AddTourist(*t[1]);
    g->AddTourist(*t[1]);  // already in the group
    // Three calls have been made but only two tourists are in the group, so a repeated tourist
    // must not count towards the achievement.
    EXPECT_TRUE(achievements.empty());
    EXPECT_EQ(g->Tourists.size(), 2u);
    g->AddTourist(*t[2]);
    EXPECT_EQ(achievements, std::vector<int>{5});
}

TEST_F(TourGroups, TheGuideMovesItsWholeGroupAndCallsItIntoItsCar) {
    Tour_Guide* g = Guide(-2);
    Still<Tourist>* t[] = {SpawnTourist(1, 0), SpawnTourist(1, 1)};
    Tick();
    for (auto* tourist : t) tourist->SetTourGuide({g});
    const Vector3 door = OnFloor(1, 3);
    // Only the guide is given the destination; the tourists' agents are read afterwards to see
    // that it was passed on.
    g->SetNewDestination(false, door);
    for (auto* tourist : t) EXPECT_LT(Vector3::Distance(tourist->NavAgent()->destination(), door), 0.01f);
    Board(*g, 0);
    // The guide has to be aboard first, because its tourists are sent to the inside point of the
    // car it rides.
    g->TourGuideFunction();
    for (auto* tourist : t)
        EXPECT_LT(Vector3::Distance(tourist->NavAgent()->destination(), Car(0).InSideLink()), 0.01f);
}

TEST_F(TourGroups, WaitingIndefinitelyCostsATourGroupNothing) {
    Tour_Guide* g = Guide(-2);
    Still<Tourist>* t = SpawnTourist(1, 0);
    Tick();
    t->SetTourGuide({g});
    // The cast is valid because Guide spawns a Still<Tour_Guide> and merely returns it as its base
    // type.
    static_cast<Still<Tour_Guide>*>(g)->_isWaiting = true;
    t->_isWaiting = true;
    // Far beyond the 18.1 s after which an ordinary passenger has given up, yet neither wait timer
    // may even start counting.
    Seconds(40);
    EXPECT_EQ(points->Total(), 0);
    EXPECT_FLOAT_EQ(g->_waitTime, 0);
    EXPECT_FLOAT_EQ(t->_waitTime, 0);
}

}  // namespace
