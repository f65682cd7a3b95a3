/*
 * Follows a passenger over the threshold between landing and car, timing the crossing and checking
 * when a delivery counts. Taps on the landing doors move the single car, and TickUntil runs frames
 * until the passenger is on the link or aboard. During the crossing the shaft must list the
 * passenger in CharactersOnLink, and stepping out at the wanted floor scores only after IsOnLink
 * has ended.
 */
#include <cmath>

#include "passengers/PassengerFixture.hpp"

namespace {

class LinkCrossing : public PassengerFixture {
protected:
    void SetUp() override {
        BuildingDescription d = Tower(3, {ShaftServing({1, 2, 3})});
        d.floorsThruLow = d.floorsThruHigh = 3;
        BuildWithPoints(d);
    }
    bool OnShaftsLink(NPC& p) {
        for (const Ref<GameObject>& o : Shaft(0).CharactersOnLink)
            if (o.get() == p.gameObject()) return true;
        return false;
    }
};

TEST_F(LinkCrossing, ACrossingTurnsForAtMostAThirdOfASecondThenSlidesForAtMost016s) {
    NPC* p = SpawnPassenger(1, -6);
    Seconds(1);
    Tap(0, 0);
    ASSERT_TRUE(TickUntil([&] { return p->IsOnLink(); }, 900)) << "never stepped onto the threshold";
    // The position is kept before the slide moves the passenger, because the direction it should
    // have turned to is measured from here.
    const Vector3 start = p->transform().position();
    const GameObject* threshold = GameObject::FindWithTag("NavMeshLink");
    ASSERT_NE(threshold, nullptr);
    int frames = 0;
    bool countedByShaft = true;
    // The frame limit ends the loop if a crossing never finishes, so the test fails instead of
    // hanging.
    while (p->IsOnLink() && frames < 200) {
        countedByShaft = countedByShaft && OnShaftsLink(*p);
        Tick();
        ++frames;
    }
    EXPECT_TRUE(countedByShaft);  // the car may not leave meanwhile
    EXPECT_FALSE(OnShaftsLink(*p));
    const double seconds = frames * Frame;
    EXPECT_GE(seconds, 0.3 - Frame);
    // The upper bound is the 0.3 s turn plus the 0.16 s slide, 0.46 s in all, with three frames to
    // spare for the steps between them.
    EXPECT_LE(seconds, 0.3 + 0.16 + 3 * Frame);
    // It ended its turn facing the threshold exactly (about the vertical).
    Vector3 towards = threshold->transform().position() - start;
    towards.y = 0;
    Vector3 facing = p->transform().forward();
    facing.y = 0;
    EXPECT_LT(Vector3::Angle(facing, towards), 1.0f);
    ASSERT_TRUE(TickUntil([&] { return p->liftRiding.get() == &Car(0); }, 120));
}

TEST_F(LinkCrossing, ARiderSteppingOutOntoItsWantedFloorIsDeliveredOnceAtTheEndOfTheSlide) {
    NPC* p = SpawnPassenger(1, -6);
    Seconds(1);
    Tap(0, 0);
    ASSERT_TRUE(TickUntil([&] { return p->liftRiding.get() == &Car(0); }, 900));
    Tap(0, 2);
    // The delivered passenger may be destroyed while frames run. The Ref notices that, and testing
    // it first keeps the raw pointer from being used after the object is gone.
    Ref<NPC> ref = p;
    ASSERT_TRUE(TickUntil([&] { return !ref || p->IsOnLink(); }, 1200));
    ASSERT_TRUE(ref) << "gone; deliveries " << points->deliveries << " floor "
                     << Global_Functions::CalculateFloor(*b.shafts[0].car->gameObject());
    EXPECT_EQ(points->deliveries, 0);  // not while turning or sliding
    ASSERT_TRUE(TickUntil([&] { return points->deliveries > 0; }, 60));
    EXPECT_FALSE(p->IsOnLink());
    // Three more seconds let the passenger walk on, so a second count for the same ride would show
    // up.
    Seconds(3);
    EXPECT_EQ(points->deliveries, 1);
}

}  // namespace
