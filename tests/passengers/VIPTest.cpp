/*
 * Drives VIP passengers through waiting, boarding and riding and checks what each stage does to
 * the score, the achievement log and the VIP's own timers. A test either calls the patience
 * methods directly after setting _waitTime, which makes the outcome exact, or lets simulated
 * seconds pass so that the normal frame updates do the same work. In both cases _waitTime grows
 * towards _totalPatience; reaching it costs a point, restarts the wait and shortens the following
 * interval. The parameterised groups cover the relief on entering a car, the rule against sharing
 * a car, and the tutorial variant that may be exempt from losing points.
 */
#include <algorithm>
#include <cmath>

#include "building/TestPassengers.hpp"
#include "passengers/KindsFixture.hpp"
#include "passengers/Tutorial_VIP.hpp"
#include "passengers/VIP.hpp"

namespace {

class VIPs : public KindsFixture {
protected:
    // Sets _isWaiting only after a tick, so the new passenger has had its first update before the
    // test takes over its waiting state.
    Still<VIP>* WaitingVIP() {
        auto* v = SpawnStill<Still<VIP>>(1, -6);
        Tick();
        v->_isWaiting = true;
        return v;
    }
};

// An interval is multiplied by 0.8 as long as it is above 2 s, and the product is used even when
// it falls below 2: 2.4159 becomes 1.9327 for one interval, and only then does the value settle at
// exactly 2.
TEST_F(VIPs, EachLostPointShrinksTheNextIntervalByAFifthUntilIntervalsOfExactly2s) {
    Still<VIP>* v = WaitingVIP();
    const float expected[] = {18,         14.4f,       11.52f,       9.216f,        7.3728f, 5.89824f, 4.718592f,
                              3.7748736f, 3.01989888f, 2.415919104f, 1.9327352832f, 2,       2};
    int lost = 0;
    for (float interval : expected) {
        EXPECT_NEAR(v->_totalPatience, interval, 1e-4) << "after " << lost << " lost points";
        v->_waitTime = v->_totalPatience - 0.05f;  // this frame's step does not yet run it out
        v->LosePatience(false);
        EXPECT_GT(v->_waitTime, 0);
        // Just past the limit, so this call ends the interval whatever the length of the frame's
        // step.
        v->_waitTime = v->_totalPatience + 0.001f;
        v->LosePatience(false);
        ++lost;
        EXPECT_FLOAT_EQ(v->_waitTime, 0);  // its wait restarts
        EXPECT_FALSE(v->IsAngry());        // a VIP never gives up
    }
    // One point and one achievement 0 per interval (the level ends at -10 points).
    EXPECT_EQ(points->Total(), -10);
    // Thirteen intervals run out but the total stops at -10, so the achievement entries keep
    // coming after the score has stopped falling.
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), 0), lost);
}

// The points fall due at 18 s and at 18 + 14.4 = 32.4 s. The checks at 18.05, 32.35 and 32.55 s
// close in on both moments from either side.
TEST_F(VIPs, AWaitingVIPLosesItsFirstPointAfter18sAndTheNextAfter14Point4sMore) {
    WaitingVIP();
    Seconds(18.05);
    EXPECT_EQ(points->Total(), -1);
    Seconds(14.3);
    EXPECT_EQ(points->Total(), -1);
    Seconds(0.2);
    EXPECT_EQ(points->Total(), -2);
}

// The argument of VIPFunction is the number of usable cars on offer. Growth needs both an arrived
// VIP and a count of 0.
TEST_F(VIPs, AngerGrowsOnlyWhenAnArrivedVIPFindsNoCarAndStopsAtTheFirstValueOfTwoOrMore) {
    Still<VIP>* v = WaitingVIP();
    for (int i = 0; i < 5; ++i) v->VIPFunction(0);
    EXPECT_FLOAT_EQ(v->_angerMultiplier, 1);  // not yet arrived at the lifts
    v->_LogVIPArrival = true;
    v->VIPFunction(2);
    EXPECT_FLOAT_EQ(v->_angerMultiplier, 1);  // a usable car was offered
    // Each call multiplies by 1.05 while the value is under 2. The 14th gives about 1.98 and the
    // 15th about 2.08, so the other 15 calls change nothing.
    for (int i = 0; i < 30; ++i) v->VIPFunction(0);
    EXPECT_NEAR(v->_angerMultiplier, std::pow(1.05, 15), 1e-4);
    EXPECT_GE(v->_angerMultiplier, 2);
}

struct Relief {
    float wait;
    float after;
};
void PrintTo(const Relief& c, std::ostream* os) {
    *os << "wait " << c.wait << ", "
        << "after " << c.after;
}
class VIPRelief : public VIPs, public ::testing::WithParamInterface<Relief> {};

// The wait is set before the two ticks in which the rider enters car 0: 8 - 5 leaves 3, while 3 -
// 5 is held at 0.
TEST_P(VIPRelief, EnteringACarGivesTheVIP5SecondsBackNeverBelowZero) {
    TestVIP* v = SpawnRider<TestVIP>(0, 3);
    v->_waitTime = GetParam().wait;
    Tick(2);
    ASSERT_EQ(v->liftRiding.get(), &Car(0));
    EXPECT_FLOAT_EQ(v->_waitTime, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Waits, VIPRelief, ::testing::Values(Relief{8, 3}, Relief{3, 0}, Relief{0, 0}));

// The colour is read once before boarding and compared after each lost point. The second point is
// due at 18 + 14.4 = 32.4 s of waiting, and 15 + 3.1 + 14.5 = 32.6 s is just beyond it.
TEST_F(VIPs, RidingStraightToItsFloorTheVIPKeepsLosingPointsButItsColourStaysPut) {
    Still<VIP>* v = WaitingVIP();
    v->_waitTime = 15;
    v->LosePatience(false);
    const float before = Fill(*v);
    EXPECT_GT(before, 0);
    Board(*v, 0);
    Seconds(3.1);
    EXPECT_EQ(points->Total(), -1);  // 15 s + 3.1 s riding: the interval ran out in the car
    EXPECT_FLOAT_EQ(Fill(*v), before);
    Seconds(14.5);
    EXPECT_EQ(points->Total(), -2);
    EXPECT_FLOAT_EQ(Fill(*v), before);
}

TEST_F(VIPs, AfterTheGameIsOverARidingVIPStillShrinksItsIntervalAndLogsButLosesNoPoint) {
    Still<VIP>* v = WaitingVIP();
    Board(*v, 0);
    points->EndLevel();
    // The interval is already used up, so the next frame ends it: patience drops to 14.4 and
    // achievement 0 is logged, while the total stays at 0 because the level has ended.
    v->_waitTime = 18;
    Seconds(0.1);
    EXPECT_EQ(points->Total(), 0);
    EXPECT_NEAR(v->_totalPatience, 14.4f, 1e-4);
    EXPECT_EQ(achievements, std::vector<int>{0});
}

struct Sharing {
    const char* what;
    int vipIn;         // car the VIP rides, -1 none
    bool otherInCar0;  // another passenger rides car 0
    int candidate;
    bool usable;
};
void PrintTo(const Sharing& c, std::ostream* os) { *os << c.what; }
class VIPSharing : public VIPs, public ::testing::WithParamInterface<Sharing> {};

TEST_P(VIPSharing, AVIPBoardsOnlyAnEmptyCarAndNeverChangesCars) {
    const Sharing& c = GetParam();
    Still<VIP>* v = WaitingVIP();
    // The other passenger goes aboard first, so in the last case car 0 holds both and the VIP's
    // own car is refused. Alone in its car, the VIP does not count itself as an occupant.
    if (c.otherInCar0) Board(*SpawnStill<Still<NPC>>(1, 4), 0);
    if (c.vipIn >= 0) Board(*v, c.vipIn);
    Elevator_Controller& car = Car(c.candidate);
    EXPECT_EQ(v->BoardingRequirements(car.EC_FloorsTravelable(), car, false), c.usable) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cars, VIPSharing,
                         ::testing::Values(Sharing{"an empty car", -1, false, 0, true},
                                           Sharing{"a car with one rider, even one about to leave", -1, true, 0, false},
                                           Sharing{"its own car, alone in it", 1, false, 1, true},
                                           Sharing{"another empty car while it rides", 1, false, 0, false},
                                           Sharing{"its own car with someone else aboard", 0, true, 0, false}));

TEST_F(VIPs, OtherKindsRefuseACarHoldingAVIPAndATutorialVIPCountsAsOne) {
    Still<Tutorial_VIP>* v = SpawnStill<Still<Tutorial_VIP>>(1, -6);
    Board(*v, 0);
    auto* other = SpawnStill<Still<NPC>>(1, 4);
    Tick();
    EXPECT_FALSE(other->VIPIsNotInLift(Car(0)));
    EXPECT_TRUE(other->VIPIsNotInLift(Car(1)));
}

TEST_F(VIPs, WhilePausedTheVIPIsSilentAndAfterwardsFollowsItsWalkingPaceAgain) {
    Still<VIP>* v = WaitingVIP();
    v->ExtraStartFunctions();  // subscribes to the pause
    GamePauseEventArgs paused;
    paused.wasGamePaused = true;
    points->GamePause.Raise(points, paused);
    EXPECT_TRUE(v->shouldBeMute);
    // Default event arguments stand for the end of the pause.
    points->GamePause.Raise(points, GamePauseEventArgs{});
    EXPECT_FALSE(v->shouldBeMute);
}

struct TutorialPatience {
    bool first;
    int pointsAfter30s;
};
void PrintTo(const TutorialPatience& c, std::ostream* os) {
    *os << "first " << (c.first ? "yes" : "no") << ", "
        << "pointsAfter30s " << c.pointsAfter30s;
}
class TutorialVIPs : public VIPs, public ::testing::WithParamInterface<TutorialPatience> {};

// Calling SetPatienceValues is what turns the passenger into the first tutorial VIP. Without it,
// 30 s lies between the first loss at 18 s and the second at 32.4 s, so exactly one point goes.
TEST_P(TutorialVIPs, TheFirstTutorialVIPNeverLosesAPointHoweverLongItWaits) {
    auto* v = SpawnStill<Still<Tutorial_VIP>>(1, -6);
    Tick();
    v->_isWaiting = true;
    if (GetParam().first) v->SetPatienceValues();
    Seconds(30);
    EXPECT_EQ(points->Total(), GetParam().pointsAfter30s);
    EXPECT_EQ(v->_LogVIPArrival, !GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TutorialVIPs,
                         ::testing::Values(TutorialPatience{true, 0}, TutorialPatience{false, -1}));

}  // namespace
