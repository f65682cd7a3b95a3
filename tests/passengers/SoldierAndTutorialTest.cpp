/*
 * Checks rules that differ between kinds of passengers: whom they share a car with, how long they
 * wait, which extra body parts follow a layer change, and that a scenery figure has no passenger
 * logic. Most tests are tables whose rows hold a small function that spawns or configures a
 * passenger, followed by the expected results. The test body runs that function on its own
 * fixture, sets up cars or waiting directly, and then asks the passenger for its decision.
 */
#include <functional>
#include <string>

#include "building/TestPassengers.hpp"
#include "passengers/Basic_NPC.hpp"
#include "passengers/CEO.hpp"
#include "passengers/KindsFixture.hpp"
#include "passengers/Soldier.hpp"
#include "passengers/Static_NPC.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "passengers/Tutorial_NPC.hpp"
#include "passengers/VIP.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "scenes/SpecialPassengerTemplates.hpp"

namespace {

class OtherKinds : public KindsFixture {};

// The three flags are the expected boarding answers for a car holding a soldier, a car holding a
// VIP, and the first car once it has been emptied.
struct Riding {
    const char* kind;
    // Takes the fixture as an argument because the table is built before any fixture exists; the
    // passenger can only be spawned once the test is running.
    std::function<NPC*(OtherKinds&)> spawn;
    bool withSoldier, withVIP, empty;
};
// GoogleTest finds this overload through the argument's type and prints the label; otherwise the
// struct would appear as raw bytes in its messages.
void PrintTo(const Riding& r, std::ostream* os) { *os << r.kind; }
class RidingRules : public OtherKinds, public ::testing::WithParamInterface<Riding> {};

TEST_P(RidingRules, SoldiersShareCarsOnlyWithSoldiersAndEveryKindRefusesACarWithAVIP) {
    const Riding& c = GetParam();
    NPC* p = c.spawn(*this);
    Board(*SpawnStill<Still<Soldier>>(2, 0), 0);
    Board(*SpawnStill<Still<VIP>>(2, 0), 1);
    Tick();
    EXPECT_EQ(p->BoardingRequirements(Car(0).EC_FloorsTravelable(), Car(0), false), c.withSoldier) << c.kind;
    EXPECT_EQ(p->BoardingRequirements(Car(1).EC_FloorsTravelable(), Car(1), false), c.withVIP) << c.kind;
    // Only the rider list changes here. The car and its floors stay as they were, so a different
    // answer from the first check can come only from who is aboard. Soldier is the one row that
    // accepts both times.
    Car(0).NPCsOnPlatform.clear();
    EXPECT_EQ(p->BoardingRequirements(Car(0).EC_FloorsTravelable(), Car(0), false), c.empty) << c.kind;
}

// Returns the base pointer so that every row fits the same function type, whatever kind it spawns.
template <class K>
NPC* Make(OtherKinds& f) {
    return f.template SpawnStill<Still<K>>(1, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RidingRules,
    ::testing::Values(Riding{"Basic_NPC", [](OtherKinds& f) { return Make<Basic_NPC>(f); }, false, false, true},
                      Riding{"Soldier", [](OtherKinds& f) { return Make<Soldier>(f); }, true, false, true},
                      Riding{"CEO", [](OtherKinds& f) { return Make<CEO>(f); }, false, false, true},
                      Riding{"Tour_Guide", [](OtherKinds& f) { return Make<Tour_Guide>(f); }, false, false, true},
                      Riding{"Tutorial_NPC", [](OtherKinds& f) { return Make<Tutorial_NPC>(f); }, false, false, true}));

TEST_F(OtherKinds, ASoldierEnteringACarWithAnOrdinaryPassengerPutsItOffWithOneNotice) {
    OpenAt(0, 0);
    auto* basic = SpawnRider<Recorded<Basic_NPC>>(0, 3);
    Tick(2);
    // The ordinary passenger must already be riding, or the soldiers would have nobody to put off
    // and the counts below would prove nothing.
    ASSERT_EQ(basic->liftRiding.get(), &Car(0));
    SpawnRider<Recorded<Soldier>>(0, 3);
    SpawnRider<Recorded<Soldier>>(0, 3);
    Tick(2);
    EXPECT_EQ(basic->leaveLiftCalls, 2);  // once per soldier entering, each time temporarily
    EXPECT_TRUE(basic->leftTemporarily);
    // Two soldiers cause two calls to leave but a single visible notice, so the notice is not
    // repeated for each soldier.
    EXPECT_EQ(NoticesShowing("soldiersOnly"), 1);
}

struct Patience {
    const char* what;
    // Applies the patience setting under test; the last row leaves it empty to check the values a
    // passenger has by default.
    std::function<void(Tutorial_NPC&)> set;
    double waited;
    bool impatient, gaveUp;
};
void PrintTo(const Patience& p, std::ostream* os) { *os << p.what; }
class TutorialPatience : public OtherKinds, public ::testing::WithParamInterface<Patience> {};

TEST_P(TutorialPatience, TheTutorialSetsAPassengersPatience) {
    auto* p = SpawnStill<Still<Tutorial_NPC>>(1, -6);
    Tick();
    GetParam().set(*p);
    // Set by hand so that the wait starts at once, without a walk to a door.
    p->_isWaiting = true;
    Seconds(GetParam().waited);
    EXPECT_EQ(!p->_hasntLostInitialPatience, GetParam().impatient) << GetParam().what;
    EXPECT_EQ(p->IsAngry(), GetParam().gaveUp) << GetParam().what;
    // Giving up costs exactly one point, while impatience alone costs none.
    EXPECT_EQ(points->Total(), GetParam().gaveUp ? -1 : 0) << GetParam().what;
}

// With the limits 1.5 and 4, a wait of 1.4 s changes nothing, 1.6 s and 3.98 s give impatience
// only, and 4.1 s gives impatience and giving up. The first row waits 60 s without either, so
// calling SetPatienceValues with no arguments lifts both limits.
INSTANTIATE_TEST_SUITE_P(
    Settings, TutorialPatience,
    ::testing::Values(
        Patience{"patient for ever", [](Tutorial_NPC& p) { p.SetPatienceValues(); }, 60, false, false},
        Patience{"short: before 1.5 s", [](Tutorial_NPC& p) { p.SetPatienceValues(1.5f, 4); }, 1.4, false, false},
        Patience{"short: past 1.5 s", [](Tutorial_NPC& p) { p.SetPatienceValues(1.5f, 4); }, 1.6, true, false},
        Patience{"short: at 4 s", [](Tutorial_NPC& p) { p.SetPatienceValues(1.5f, 4); }, 3.98, true, false},
        Patience{"short: past 4 s", [](Tutorial_NPC& p) { p.SetPatienceValues(1.5f, 4); }, 4.1, true, true},
        Patience{"ordinary", [](Tutorial_NPC&) {}, 18.1, true, true}));

TEST_F(OtherKinds, WithoutATutorialManagerAGivenUpTutorialPassengerMayStillBoard) {
    auto* p = SpawnStill<Still<Tutorial_NPC>>(1, -6);
    Tick();
    p->Leave();
    EXPECT_TRUE(p->isNotSecondDude);
    // The same passenger asks about the same car twice. Only isNotSecondDude changes in between,
    // so the later refusal depends on that flag and not on having left.
    EXPECT_TRUE(p->BoardingRequirements(Car(0).EC_FloorsTravelable(), Car(0), false));
    p->isNotSecondDude = false;
    EXPECT_FALSE(p->BoardingRequirements(Car(0).EC_FloorsTravelable(), Car(0), false));
}

struct Layers {
    const char* kind;
    // Hands back two results: the passenger through the reference parameter, and its extra parts
    // as the return value.
    std::function<std::vector<Ref<GameObject>>(OtherKinds&, NPC*&)> spawn;
};
void PrintTo(const Layers& l, std::ostream* os) { *os << l.kind; }
class ExtraBodyParts : public OtherKinds, public ::testing::WithParamInterface<Layers> {};

TEST_P(ExtraBodyParts, ExtraBodyPartsSwitchLayersWithTheBody) {
    NPC* p = nullptr;
    const std::vector<Ref<GameObject>> parts = GetParam().spawn(*this, p);
    // With an empty list the inner loop would check nothing and the test would pass without
    // proving anything.
    ASSERT_FALSE(parts.empty()) << GetParam().kind;
    // Two different layers are used in turn, so whichever layer the parts start on, at least one
    // call has to change them.
    for (int layer : {11, 3}) {
        p->SetLayer(layer);
        EXPECT_EQ(p->skin->layer, layer);
        for (const Ref<GameObject>& part : parts) EXPECT_EQ(part->layer, layer) << GetParam().kind << " " << part->name;
    }
}

// Each row needs its own function because the list of parts is a member of the concrete kind and
// its name varies: janitorCart, Clothes or Gear.
INSTANTIATE_TEST_SUITE_P(Kinds, ExtraBodyParts,
                         ::testing::Values(Layers{"VIP",
                                                  [](OtherKinds& f, NPC*& p) {
                                                      auto* k = f.Kind<VIP>("VIP");
                                                      p = k;
                                                      return k->janitorCart;
                                                  }},
                                           Layers{"CEO",
                                                  [](OtherKinds& f, NPC*& p) {
                                                      auto* k = f.Kind<CEO>("CEO");
                                                      p = k;
                                                      return k->Clothes;
                                                  }},
                                           Layers{"Soldier",
                                                  [](OtherKinds& f, NPC*& p) {
                                                      auto* k = f.Kind<Soldier>("Soldier");
                                                      p = k;
                                                      return k->Gear;
                                                  }},
                                           Layers{"Tourist",
                                                  [](OtherKinds& f, NPC*& p) {
                                                      auto* k = f.Kind<Tourist>("Tourist");
                                                      p = k;
                                                      return k->Clothes;
                                                  }},
                                           Layers{"Tour_Guide", [](OtherKinds& f, NPC*& p) {
                                                      auto* k = f.Kind<Tour_Guide>("Tour_Guide");
                                                      p = k;
                                                      return k->Clothes;
                                                  }}));

TEST_F(OtherKinds, ASceneryCharacterHoldsItsPose) {
    const auto controller = AnimatorController::Parse(
        R"({"name": "pose", "parameters": [{"name": "State", "type": "float"}], "states": [{"name": "Idle"}]})",
        "pose");
    GameObject* go = Object::Instantiate(SpecialPassengerTemplates::Static(controller, 3), OnFloor(1, 0));
    Tick();
    // The controller gives State no default, so the 3 read here is the number passed to the
    // template above.
    EXPECT_FLOAT_EQ(go->GetComponent<Animator>()->GetFloat("State"), 3);
    EXPECT_EQ(go->GetComponent<NPC>(), nullptr);  // no passenger logic
}

}  // namespace
