/*
 * Checks when colliders are told that they enter, stay in or leave a trigger. Recorder components
 * on the test objects append each notice to one log in the fixture, and a test steps the engine,
 * takes the log and compares it, order included. The usual scene is a box trigger called floor
 * with capsule passengers moving through it. Further tests cover colliders that vanish, hooks that
 * change the scene during delivery, stopped time, large crowds, and colliders that have stood
 * still before they change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EngineFixture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {

// Writes every trigger notice it receives as "<kind> <other object>".
class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& o) override { Write("enter", o); }
    void OnTriggerStay(Collider& o) override { Write("stay", o); }
    void OnTriggerExit(Collider& o) override { Write("exit", o); }

private:
    void Write(const char* kind, Collider& o) {
        // The entry starts with the object being told, so "floor enter npc" is the floor hearing
        // of the passenger and "npc enter floor" is the other side of the same contact.
        if (log) log->push_back(gameObject()->name + " " + kind + " " + o.gameObject()->name);
    }
};

class TriggerTest : public EngineTest {
protected:
    std::vector<std::string> log;

    GameObject* Floor(Vector3 pos = {0, 1.5f, 0}) {
        GameObject* go = Make("floor");
        go->transform().SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // With its centre at height 1.5 this box covers x from -5 to 5, y from 0 to 3 and z from
        // -2 to 2.
        box->size = {10, 3, 4};
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    GameObject* Passenger(Vector3 pos) {
        GameObject* go = Make("npc");
        go->transform().SetPosition(pos);
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->radius = 0.3f;
        cap->height = 1.8f;
        // Half the height, so the capsule stands with its lower end at the object's position and
        // its top at 1.8.
        cap->center = {0, 0.9f, 0};
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    // Hands over the log and leaves it empty, so the next check sees just what came after this
    // one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(TriggerTest, APassengerWalkingThroughABoxTriggerGetsEnterThenStayThenExitOnBothSides) {
    Floor();
    GameObject* npc = Passenger({-8, 0, 0});
    Frames(1);
    EXPECT_TRUE(Take().empty());

    npc->transform().SetPosition({-5.2f, 0, 0});  // capsule edge reaches x = -4.9
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor enter npc", "npc enter floor"}));

    npc->transform().SetPosition({0, 0, 0});
    // Two frames inside give two stays on either side, and the enter is not repeated.
    Frames(2);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"floor stay npc", "npc stay floor", "floor stay npc", "npc stay floor"}));

    // The capsule's edge is at 5.7, past the box's end at 5.
    npc->transform().SetPosition({6, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor exit npc", "npc exit floor"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TwoSolidCollidersNeverNotifyAndCollidersOnOneObjectNeverPair) {
    GameObject* a = Passenger({0, 0, 0});
    Passenger({0.1f, 0, 0});
    auto* own = a->AddComponent<SphereCollider>();
    own->isTrigger = true;
    // The first frame brings the enters and the second the stays. Both objects are called npc, so
    // the two sides of the contact read alike.
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc enter npc", "npc enter npc", "npc stay npc", "npc stay npc"}))
        << "only the trigger sphere pairs, and only with the other object";
}

// Ways a collider can stop taking part: each ends its contacts with an exit at once.
struct VanishCase {
    const char* name;
    void (*vanish)(GameObject& npc);
};
void PrintTo(const VanishCase& c, std::ostream* os) { *os << c.name; }

class TriggerVanishTest : public TriggerTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(TriggerVanishTest, ACharacterThatVanishesInsideATriggerLeavesIt) {
    Floor();
    GameObject* npc = Passenger({0, 0, 0});
    Frames(1);
    // Drops the enter notices, so that what is taken after the collider vanishes begins with the
    // exit.
    Take();
    GetParam().vanish(*npc);
    std::vector<std::string> seen = Take();
    if (seen.empty()) {  // destruction lands at the end of the frame
        Frames(1);
        seen = Take();
    }
    ASSERT_FALSE(seen.empty());
    // The floor's side alone is checked, because the passenger may no longer exist to hear its
    // own.
    EXPECT_EQ(seen.front(), "floor exit npc");
    EXPECT_EQ(engine.Service<PhysicsWorld>().contactCount(), 0u);
    // Further frames show that the vanished collider is not picked up again as a new contact.
    Frames(2);
    for (auto& s : Take()) EXPECT_EQ(s.find("enter"), std::string::npos) << s;
}

// The lambdas capture nothing, so they convert to the plain function pointer in VanishCase.
INSTANTIATE_TEST_SUITE_P(
    Vanish, TriggerVanishTest,
    ::testing::Values(
        VanishCase{"Destroyed", [](GameObject& g) { Object::Destroy(&g); }},
        VanishCase{"Deactivated", [](GameObject& g) { g.SetActive(false); }},
        VanishCase{"ColliderDisabled", [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(false); }},
        VanishCase{"ColliderDestroyed", [](GameObject& g) { Object::Destroy(g.GetComponent<Collider>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ADestroyedTriggerSendsExitToTheCharactersInsideIt) {
    GameObject* floor = Floor();
    Passenger({0, 0, 0});
    Frames(1);
    Take();
    Object::Destroy(floor);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc exit floor"})) << "the dying floor itself is not told";
}

TEST_F(TriggerTest, AReactivatedCharacterEntersAgain) {
    Floor();
    GameObject* npc = Passenger({0, 0, 0});
    Frames(1);
    // Deactivating ends the contact at once, and the exit it causes is thrown away by the Take
    // below.
    npc->SetActive(false);
    Take();
    npc->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor enter npc", "npc enter floor"}));
}

TEST_F(TriggerTest, NoNoticesWhileTimeIsStoppedAndExitFollowsOnResume) {
    Floor();
    GameObject* npc = Passenger({0, 0, 0});
    Frames(1);
    Take();
    engine.SetTimeScale(0);
    // The passenger is far outside, but with time stopped the contact is neither ended nor
    // reported until time runs again.
    npc->transform().SetPosition({20, 0, 0});
    Frames(3);
    EXPECT_TRUE(Take().empty());
    engine.SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor exit npc", "npc exit floor"}));
}

// A hook that destroys and moves things while notices are being delivered.
class Havoc : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // This ends the contact while its enter notices may still be going out, and then asks for
        // the destruction of the same object.
        other.gameObject()->SetActive(false);
        Object::Destroy(other.gameObject());
    }
};

TEST_F(TriggerTest, HooksMayDeactivateAndDestroyWhatTheyTouchDuringDelivery) {
    GameObject* floor = Floor();
    // The floor now has two hooks: the recorder, which counts, and this one, which removes each
    // passenger on arrival.
    floor->AddComponent<Havoc>();
    for (int i = 0; i < 5; ++i) Passenger({float(i) - 2, 0, 0});
    Frames(3);
    EXPECT_EQ(engine.Service<PhysicsWorld>().contactCount(), 0u);
    int exits = 0;
    // Adds 1 for each matching entry. Exactly five means that no exit was lost or sent twice.
    for (auto& s : log) exits += s == "floor exit npc";
    EXPECT_EQ(exits, 5);
}

TEST_F(TriggerTest, ManyCharactersEachPairOnlyWithTheTriggersTheyTouch) {
    for (int f = 0; f < 4; ++f) Floor({0, 1.5f + 3.0f * f, 0});
    // i % 4 picks the storey, i % 20 the place along x and i / 20 the row along z. The lift of
    // 0.05 keeps the feet off the top face of the storey below, where touching would count as a
    // second contact. Passengers overlap one another, but two solids make no contact.
    for (int i = 0; i < 200; ++i)
        Passenger({-4.5f + 9.0f * (i % 20) / 19.0f, 3.0f * (i % 4) + 0.05f, -1.5f + 0.3f * (i / 20)});
    Frames(1);
    PhysicsWorld& w = engine.Service<PhysicsWorld>();
    // Each character touches only its own storey; stacked storeys touch each other.
    EXPECT_EQ(w.contactCount(), 200u + 3u);
}

}  // namespace

TEST_F(TriggerTest, ACrowdSpreadOverManyCellsPairsEachPassengerWithItsOwnTriggerOnly) {
    // Far more cells than a small grid holds, some colliders spanning several, one too big for any.
    std::vector<Collider*> triggers, bodies;
    // Thirty columns by ten rows, 5 apart. The largest boxes reach 1.5 from their centres, so
    // neighbours stay clear of each other.
    for (int i = 0; i < 300; ++i) {
        GameObject* t = Make("t");
        t->transform().SetPosition({static_cast<float>(i % 30) * 5, static_cast<float>(i / 30) * 5, 0});
        auto* box = t->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = i % 4 == 0 ? Vector3{3, 3, 3} : Vector3{1, 1, 1};
        triggers.push_back(box);
        bodies.push_back(Passenger(t->transform().position() - Vector3{0, 0.5f, 0})->GetComponent<Collider>());
    }
    GameObject* world = Make("world");
    auto* huge = world->AddComponent<BoxCollider>();
    huge->isTrigger = true;
    // Reaches 500 each way from the origin, while the grid of triggers ends at x = 145 and y = 45.
    huge->size = {1000, 1000, 1000};
    Frames(1);
    PhysicsWorld& physics = engine.Service<PhysicsWorld>();
    for (size_t i = 0; i < triggers.size(); ++i) {
        EXPECT_TRUE(physics.AreTouching(*triggers[i], *bodies[i])) << i;
        EXPECT_TRUE(physics.AreTouching(*huge, *bodies[i])) << i;
        // The next passenger stands at another trigger; the modulo pairs the last trigger with the
        // first passenger.
        EXPECT_FALSE(physics.AreTouching(*triggers[i], *bodies[(i + 1) % bodies.size()])) << i;
    }
    // Every passenger touches its trigger and the huge one; every trigger touches the huge one.
    EXPECT_EQ(physics.contactCount(), 3 * triggers.size());
}

// Colliders that stand still are kept between steps; each way of ceasing to stand still must
// show at once.
TEST_F(TriggerTest, CollidersThatStoodStillForLongAnswerAtOnceWhenTheyMoveChangeOrGo) {
    GameObject* floor = Floor();
    GameObject* npc = Passenger({0, 0, 0});
    // Several quiet frames come before each change below, so that it meets colliders that have
    // already stood still.
    Frames(5);
    Take();

    npc->transform().SetPosition({20, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor exit npc", "npc exit floor"}));
    Frames(5);
    floor->transform().SetPosition({20, 1.5f, 0});  // the landing comes to the passenger
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor enter npc", "npc enter floor"}));

    Frames(5);
    Take();
    // Nothing moves here, so the change of kind alone has to end the contact.
    floor->GetComponent<BoxCollider>()->isTrigger = false;  // two solids never touch
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor exit npc", "npc exit floor"}));
    floor->GetComponent<BoxCollider>()->isTrigger = true;
    Frames(5);
    Take();

    floor->GetComponent<BoxCollider>()->size = {10, 3, 0.5f};  // shrinks away from the passenger at z = 0.5...
    // The box now reaches just 0.25 from z = 0, while the passenger's near edge is at 1.5 - 0.3 =
    // 1.2. Back at a depth of 4 the box reaches 2 and takes it in again.
    npc->transform().SetPosition({20, 0, 1.5f});
    Frames(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor exit npc", "npc exit floor"}));
    floor->GetComponent<BoxCollider>()->size = {10, 3, 4};  // ...and grows back round it
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor enter npc", "npc enter floor"}));
    // Still inside the box, so this move neither ends nor restarts the contact.
    npc->transform().SetPosition({20, 0, 0});

    // A settled collider on a child moves with its parent.
    GameObject* car = Make("car");
    car->transform().SetPosition({40, 0, 0});
    GameObject* rider = Make("rider", car);
    rider->transform().SetLocalPosition({0, 0, 0});
    auto* riderBody = rider->AddComponent<SphereCollider>();
    riderBody->radius = 0.3f;
    rider->AddComponent<Recorder>()->log = &log;
    Frames(5);
    Take();
    // The car alone is moved, so the rider's own local position stays unchanged and the new place
    // has to be noticed through the parent.
    car->transform().SetPosition({20, 0.5f, 1});
    Frames(1);
    // The enters of the new pair come before the stays of the pair that was already in contact.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"floor enter rider", "rider enter floor", "floor stay npc", "npc stay floor"}));
    Frames(3);
    Take();

    // Rebuilding the grid must not disturb contacts that exist: stays are expected, with no exit
    // and no second enter.
    engine.Service<PhysicsWorld>().cellSize = 0.5f;  // a finer grid finds the same contacts
    Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"floor stay npc", "npc stay floor", "floor stay rider", "rider stay floor"}));

    Passenger({20, 0, 1});
    Frames(5);
    Take();
    Object::Destroy(floor);
    Frames(1);
    // The three colliders inside hear one exit each, in the order in which they entered, and the
    // destroyed floor is not told.
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc exit floor", "rider exit floor", "npc exit floor"}));
    // This puts the passenger 0.5 from the one at z = 1, closer than the two radii of 0.3
    // together, so the solids do overlap and still nothing may be reported.
    npc->transform().SetPosition({20, 0, 0.5f});
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "nothing remembers the destroyed landing, and two passengers never touch";
}
