#include "passengers/PassengerFixture.hpp"

namespace {

// One shaft serving floors 1 to 3; passengers want floor 3.
class Patience : public PassengerFixture {
protected:
    void SetUp() override {
        BuildingDescription d = Tower(3, {ShaftServing({1, 2, 3})});
        d.floorsThruLow = d.floorsThruHigh = 3;
        BuildWithPoints(d);
    }
    // A passenger standing waiting on floor 1 (it counts as arrived once its walk settles).
    Probe* Waiting() {
        Probe* p = SpawnProbe(1, 3);
        Tick();
        p->_isWaiting = true;
        return p;
    }
};

struct Threshold {
    float wait;
    bool impatient;
    bool angry;
};
void PrintTo(const Threshold& c, std::ostream* os) {
    *os << "wait " << c.wait << ", "
        << "impatient " << (c.impatient ? "yes" : "no") << ", "
        << "angry " << (c.angry ? "yes" : "no");
}
class PatienceThresholds : public Patience, public ::testing::WithParamInterface<Threshold> {};

TEST_P(PatienceThresholds, ImpatienceStartsAtTheInitialPatienceAndGivingUpOnlyPastTheTotal) {
    Probe* p = Waiting();
    p->_waitTime = GetParam().wait;
    p->LosePatience();
    EXPECT_EQ(!p->_hasntLostInitialPatience, GetParam().impatient);
    EXPECT_EQ(p->_angry, GetParam().angry);
    EXPECT_EQ(points->Total(), GetParam().angry ? -1 : 0);
    if (GetParam().impatient && !GetParam().angry) {
        EXPECT_FLOAT_EQ(p->NavAgent()->stoppingDistance, 0.0001f);  // presses up to its spot
        EXPECT_NEAR(Fill(*p), (GetParam().wait - 10) / 8, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, PatienceThresholds,
                         ::testing::Values(Threshold{9.99f, false, false}, Threshold{10, true, false},
                                           Threshold{18, true, false},
                                           // giving up is decided first, before the impatience step
                                           Threshold{18.01f, false, true}));

TEST_F(Patience, AWaitingPassengerFillsAt10sThenGivesUpPast18sLosingOnePointOnce) {
    Probe* p = SpawnProbe(1, 3);
    Ref<Probe> ref = p;
    ASSERT_TRUE(TickUntil([&] { return p->_isWaiting; }, 60));
    Seconds(9.9);
    EXPECT_TRUE(p->_hasntLostInitialPatience);
    EXPECT_TRUE(IndicatorShown(*p));
    Seconds(0.15);
    EXPECT_FALSE(p->_hasntLostInitialPatience);
    EXPECT_GT(Fill(*p), 0);
    EXPECT_FALSE(p->_angry);
    ASSERT_TRUE(TickUntil([&] { return p->_angry; }, 600));
    EXPECT_GT(p->_waitTime, 18);
    EXPECT_EQ(points->Total(), -1);
    EXPECT_EQ(NoticesShowing("-1"), 1);
    EXPECT_TRUE(p->destroyObjectUponReaching);
    EXPECT_FALSE(IndicatorShown(*p));
    // Removed at the exit, never less than half a second after setting off.
    Seconds(0.45);
    EXPECT_TRUE(ref);
    ASSERT_TRUE(TickUntil([&] { return !ref; }, 1200));
    EXPECT_EQ(points->Total(), -1);
}

TEST_F(Patience, PauseFreezesTheWaitAndTheRemovalTimer) {
    Probe* p = SpawnProbe(1, 3);
    Seconds(3);
    const float waited = p->_waitTime;
    ASSERT_GT(waited, 0);
    Time::SetTimeScale(0);
    Seconds(30);
    EXPECT_FLOAT_EQ(p->_waitTime, waited);
    EXPECT_FALSE(p->_angry);

    Time::SetTimeScale(1);
    p->_waitTime = 18.5f;
    Tick();
    ASSERT_TRUE(p->_angry);
    Ref<Probe> ref = p;
    Time::SetTimeScale(0);
    const float walked = p->_timeFromDestroyTillDeath;
    Seconds(30);
    EXPECT_FLOAT_EQ(p->_timeFromDestroyTillDeath, walked);
    EXPECT_TRUE(ref);
}

TEST_F(Patience, AfterTheGameIsOverNoOneGivesUpAndTheIndicatorStaysHidden) {
    Probe* p = SpawnProbe(1, 3);
    Seconds(2);
    points->EndLevel();
    Seconds(25);
    EXPECT_FALSE(p->_angry);
    EXPECT_EQ(points->Total(), 0);
    EXPECT_FALSE(IndicatorShown(*p));
}

TEST_F(Patience, ThePassengersOwnMaterialShowsTheWayOrTheArrival) {
    Probe* a = SpawnProbe(1, 3);
    Probe* b = SpawnProbe(1, 1, 3);
    Tick();
    EXPECT_FLOAT_EQ(Value(*a), 0.4f);
    EXPECT_FALSE(a->OnDesiredFloor());
    EXPECT_TRUE(b->OnDesiredFloor());
    EXPECT_FLOAT_EQ(Value(*b), 0.1f);  // recolouring one never recolours another
    EXPECT_FLOAT_EQ(Value(*a), 0.4f);
    EXPECT_FLOAT_EQ(Fill(*b), 0);
}

}  // namespace

namespace {

// A floor with one landing door and passengers arriving at it, nobody playing:
// however crowded the door gets, everyone standing at it waits, turns impatient
// and gives up in turn.
struct Crowd {
    const char* name;
    int passengers;
    double every;    // seconds between spawns
    bool bothSides;  // half of them come from the other end of the floor
};
void PrintTo(const Crowd& c, std::ostream* os) { *os << c.name; }
class CrowdAtOneDoor : public PassengerFixture, public ::testing::WithParamInterface<Crowd> {
protected:
    void SetUp() override {
        BuildingDescription d = Tower(2, {ShaftServing({1, 2})});
        d.floorsThruLow = d.floorsThruHigh = 2;
        BuildWithPoints(d);
    }
};

TEST_P(CrowdAtOneDoor, EveryPassengerAtTheDoorWaitsTurnsImpatientAndGivesUp) {
    const Crowd& c = GetParam();
    std::vector<Ref<Probe>> crowd;
    double t = 0;
    for (int i = 0; i < c.passengers; ++i) {
        crowd.emplace_back(SpawnProbe(1, 2, c.bothSides && i % 2 ? 6.0f : -6.0f, true));
        t += Seconds(c.every);
    }
    Seconds(45 - t);  // the last one has waited well past its patience
    int gaveUp = 0;
    for (const Ref<Probe>& p : crowd) gaveUp += (!p || p->_angry) ? 1 : 0;  // gone only by walking out
    EXPECT_EQ(gaveUp, c.passengers);
    EXPECT_EQ(points->Total(), -c.passengers);
}

INSTANTIATE_TEST_SUITE_P(Crowds, CrowdAtOneDoor,
                         ::testing::Values(Crowd{"SixOneEvery2s", 6, 2, false},
                                           // nine is as many as can give up before the level is lost
                                           Crowd{"NineInFourSecondsFromBothEnds", 9, 0.5, true}),
                         [](const ::testing::TestParamInfo<Crowd>& i) { return std::string(i.param.name); });

}  // namespace
