#include <string>
#include <vector>

#include "passengers/Basic_NPC.hpp"
#include "passengers/PassengerFixture.hpp"
#include "passengers/VIP.hpp"

namespace {

constexpr int A = 0, B = 1, C = 2;  // the shafts of the building below

// A passenger of `Kind` that keeps the wanted floor the test gives it, then plans
// from its floor exactly as its kind does.
template <class Kind>
class Routed : public Kind {
protected:
    void SetDesiredFloor() override { this->PlanFromFloor(); }
};

// Shaft A serves floors 1 to 4, B 3 to 6, C 6 to 9. Floors 3 and 4 both lie on A and
// B, so car A has two transfer floors, each leading on to 6 and from there to 9.
class TransferJourney : public PassengerFixture {
protected:
    void SetUp() override {
        BuildWithPoints(
            Tower(9, {ShaftServing({1, 2, 3, 4}, -6), ShaftServing({3, 4, 5, 6}, 0), ShaftServing({6, 7, 8, 9}, 6)}));
    }
    template <class Kind>
    NPC* SpawnRouted(int floor, int desiredFloor) {
        const Template t = MakePassenger("Routed", Parts(), [desiredFloor](GameObject& root) -> NPC* {
            auto* p = root.AddComponent<Routed<Kind>>();
            p->desiredFloor = desiredFloor;
            return p;
        });
        return Object::Instantiate(t, OnFloor(floor, 8))->template GetComponent<NPC>();
    }
    int DoorIndex(int shaft, int floor) { return Shaft(shaft).ConvertFloorToArrayValue(floor); }
    bool WaitsAt(const NPC& p, int shaft, int floor) {
        const Vector3 entrance = Door(shaft, DoorIndex(shaft, floor))._entrancePoint->transform().position();
        return p.IsWaitingForLift() && p.floor == floor && Vector3::Distance(p.transform().position(), entrance) < 1;
    }
    static std::string Where(const NPC& p) {
        return "floor " + std::to_string(p.floor) + ", transfer floor " + std::to_string(p.temporaryDesiredFloor) +
               (p.liftRiding ? ", in a car" : ", out of any car");
    }
};

struct Leg {
    int shaft;
    int from;
    int to;
};
struct Journey {
    const char* name;
    bool vip;
    int start;
    std::vector<Leg> legs;
};
void PrintTo(const Journey& c, std::ostream* os) { *os << c.name; }
class ChangingCars : public TransferJourney, public ::testing::WithParamInterface<Journey> {};

// The player calls each car to the door the passenger waits at and sends it to the
// floor its rider lights. At every transfer floor the passenger must get out and wait
// for the shaft that leads on, not ride on between the car's other transfer floors.
TEST_P(ChangingCars, APassengerChangesCarsAtEachTransferFloorAndIsDelivered) {
    const Journey& j = GetParam();
    NPC* p = j.vip ? SpawnRouted<VIP>(j.start, 9) : SpawnRouted<Basic_NPC>(j.start, 9);
    for (size_t i = 0; i < j.legs.size(); ++i) {
        const Leg& leg = j.legs[i];
        const bool last = i + 1 == j.legs.size();
        ASSERT_TRUE(TickUntil([&] { return WaitsAt(*p, leg.shaft, leg.from); }, 900))
            << "leg " << i << ": never waited at shaft " << leg.shaft << " on floor " << leg.from << "; at "
            << Where(*p);
        Tap(leg.shaft, DoorIndex(leg.shaft, leg.from));
        ASSERT_TRUE(TickUntil([&] { return p->liftRiding.get() == &Car(leg.shaft); }, 1200)) << "leg " << i;
        ASSERT_TRUE(TickUntil([&] { return !Car(leg.shaft).Moving() && Shaft(leg.shaft).CharactersOnLink.empty(); }));
        EXPECT_EQ(p->TargetFloor(), leg.to) << "leg " << i << ": the floor its rider lights";
        Tap(leg.shaft, DoorIndex(leg.shaft, leg.to));
        if (last) break;
        ASSERT_TRUE(TickUntil([&] { return p->floor == leg.to && !p->liftRiding; }, 1800))
            << "leg " << i << ": never got out at transfer floor " << leg.to << "; at " << Where(*p);
    }
    ASSERT_TRUE(TickUntil([&] { return points->deliveries == 1; }, 1800)) << "never delivered; at " << Where(*p);
}

INSTANTIATE_TEST_SUITE_P(Routes, ChangingCars,
                         ::testing::Values(
                             // On floor 3 shaft B leads to 6, one change from 9: the passenger waits for B,
                             // not for A to ride to floor 4 first.
                             Journey{"VIPOneChange", true, 3, {{B, 3, 6}, {C, 6, 9}}},
                             Journey{"OrdinaryOneChange", false, 3, {{B, 3, 6}, {C, 6, 9}}},
                             // From floor 1 only A goes; at its transfer floor 3 the passenger changes to B.
                             Journey{"VIPTwoChanges", true, 1, {{A, 1, 3}, {B, 3, 6}, {C, 6, 9}}},
                             Journey{"OrdinaryTwoChanges", false, 1, {{A, 1, 3}, {B, 3, 6}, {C, 6, 9}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Arriving at its transfer floor alone in its car, with the shaft that leads on not
// there yet: the VIP cannot use any other car while it rides, so the decision it makes
// on getting out must send it to that shaft's door rather than keep it in the car.
TEST_F(TransferJourney, AVIPArrivingAtItsTransferFloorWalksOutToTheShaftThatLeadsOn) {
    NPC* v = SpawnRouted<VIP>(1, 9);
    ASSERT_TRUE(TickUntil([&] { return WaitsAt(*v, A, 1); }, 900));
    Tap(A, 0);
    ASSERT_TRUE(TickUntil([&] { return v->liftRiding.get() == &Car(A); }, 1200));
    EXPECT_EQ(v->temporaryDesiredFloor, 3);
    ASSERT_TRUE(TickUntil([&] { return Shaft(A).CharactersOnLink.empty(); }));
    Tap(A, 2);
    ASSERT_TRUE(TickUntil([&] { return !Car(A).Moving() && Car(A).floor == 3; }, 1200));
    Seconds(0.1);
    EXPECT_EQ(v->temporaryDesiredFloor, 6) << "rides on to the car's other transfer floor";
    ASSERT_TRUE(TickUntil([&] { return WaitsAt(*v, B, 3); }, 900)) << Where(*v);
    EXPECT_EQ(v->liftRiding.get(), nullptr);
}

}  // namespace
