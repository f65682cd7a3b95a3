/*
 * Checks how cars and the level manager affect each other: crowding costs points, sending a car
 * clears its delivery count, and the end of the level stops penalties. Two cars serve the same
 * five floors, the second being the Zidivur one. The tests drive riders and doors, then read the
 * score, the notices shown or the event's subscribers.
 */
#include "building/BuildingFixture.hpp"
#include "building/TestPassengers.hpp"
#include "building/Zidivur_Elevator_Controller.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/Soldier.hpp"
#include "passengers/VIP.hpp"

namespace {

// The level manager without its opening move and spawning: only the score and the end.
class TestLevel : public Score_Manager {
public:
    using Score_Manager::EndGame;
    int pointsLost() const { return _pointsLost; }
    void Earn(int points) { _pointsEarned = points; }

protected:
    void Start() override {}
};

class LevelHooks : public BuildingFixture {
protected:
    void SetUp() override {
        auto d = Tower(5, {ShaftServing({1, 2, 3, 4, 5}, -3), ShaftServing({1, 2, 3, 4, 5}, 3)});
        d.shafts[1].zidivur = true;
        Build(d);
        // The manager object comes from Build, so the level component can be added only after it.
        level = b.manager->AddComponent<TestLevel>();
        level->Earn(20);  // crowding losses below must not end the level by themselves
    }
    int Shown(const std::string& display) const {
        int n = 0;
        // Searches the engine's objects for notices with exactly this text, so a test can also
        // prove that none was shown.
        for (auto& o : engine.objects())
            if (auto* notif = o->GetComponent<Disappearing_Notif>(); notif && notif->Display() == display) ++n;
        return n;
    }

    TestLevel* level = nullptr;
};

TEST_F(LevelHooks, EachRiderFromCapacityOnCostsTheLevelAPoint) {
    OpenAt(0, 0);
    // A tick after each rider lets every arrival be judged separately. Seven riders cost 2 points,
    // so the sixth and seventh are charged; losses are stored as negative numbers.
    for (int i = 0; i < 7; ++i) {
        SpawnRider<TestPassenger>(0, 5);
        Tick();
    }
    EXPECT_EQ(level->pointsLost(), -2);
}

TEST_F(LevelHooks, OnceTheLevelIsOverCrowdingAndTheVIPRuleCostNothingButSoldiersStillSortOut) {
    OpenAt(0, 0);
    level->EndGame();
    ASSERT_TRUE(level->IsGameOver());
    for (int i = 0; i < 6; ++i) SpawnRider<TestPassenger>(0, 5);
    Tick();
    EXPECT_EQ(level->pointsLost(), 0);
    EXPECT_EQ(Shown("-1"), 0);
    EXPECT_EQ(Shown("overcrowding"), 0);

    auto* vip = SpawnRider<TestVIP>(0, 4);
    // A known value to compare against. The recorded VIP has an empty Update, so it does not
    // change this by itself.
    vip->_waitTime = 8;
    Tick();
    EXPECT_EQ(Shown("elevatorFull"), 0);
    EXPECT_FLOAT_EQ(vip->_waitTime, 8);

    SpawnRider<Recorded<Soldier>>(0, 4);
    Tick();
    EXPECT_EQ(Shown("soldiersOnly"), 1);
}

TEST_F(LevelHooks, SendingACarResetsItsDeliveryCount) {
    Tick();
    level->elevatorsInPlay = {&Car(0), &Car(1)};
    // Entries match elevatorsInPlay by position: sending car 1 clears the second count and must
    // leave the first at 2.
    level->deliveredAtAGo = {2, 2};
    Car(1).EC_SendToFloor(3);
    EXPECT_EQ(level->deliveredAtAGo, (std::vector<int>{2, 0}));
}

TEST_F(LevelHooks, TheZidivurCarListensForTheEndAndRemembersBeingSent) {
    Tick();
    auto& zidivur = dynamic_cast<Zidivur_Elevator_Controller&>(Car(1));
    EXPECT_EQ(level->GameEnd.subscriberCount(), 1u);
    EXPECT_FALSE(zidivur._hasMoved);  // the start travel is not a send
    Tick(30);
    EXPECT_FALSE(zidivur._hasMoved);
    Door(1, 2).ED_CallLift();
    EXPECT_TRUE(zidivur._hasMoved);
    level->EndGame();  // the handler runs inside the raise

    // Disabling the car must remove its handler, or the event would go on calling a car that is
    // switched off.
    zidivur.SetEnabled(false);
    EXPECT_EQ(level->GameEnd.subscriberCount(), 0u);
}

}  // namespace
