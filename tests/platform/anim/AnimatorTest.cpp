/*
 * Exercises the animator's state machine: transitions, clip events, parameters and root motion.
 * Tests either run whole engine frames, where the service decides which animators advance and by
 * which clock, or call Step directly with a chosen time to look at a single update. Parameters are
 * set first and take effect at the next step, so a state is read only after time has been given to
 * it. A small listener component records events with the engine time, which lets the tests check
 * both their order and their moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorService.hpp"
#include "platform/core/EngineFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"

namespace {

std::shared_ptr<const AnimatorController> Asset(const std::string& name) {
    return AnimatorController::Load(std::string(TORVANE_ASSETS_DIR) + "/anim/" + name + ".json");
}

// Records the clip events it is told about, with the engine time at which they came.
class EventLog : public Component {
public:
    // The two lists grow together: times[i] is the moment at which names[i] arrived.
    std::vector<std::string> names;
    std::vector<float> times;
    // The log passes itself as the owner of each handler, which ties the handler to the log's
    // lifetime. The lambda keeps the bare name pointer, so callers must pass strings that outlive
    // the log, as literals do.
    void Listen(Animator& a, std::initializer_list<const char*> functions) {
        for (const char* f : functions)
            a.AddEventHandler(this, f, [this, f] {
                names.push_back(f);
                times.push_back(Time::time());
            });
    }
};

class AnimatorTest : public EngineTest {
protected:
    // Pass `out` to get the object as well, for tests that add listeners or move it.
    Animator* MakeAnimator(const std::string& asset, GameObject** out = nullptr) {
        GameObject* o = Make("animated");
        auto* a = o->AddComponent<Animator>();
        a->SetController(Asset(asset));
        if (out) *out = o;
        return a;
    }
    // Frames until `seconds` of scaled time have passed.
    void Run(double seconds, double dt = kStep) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when
        // the division comes out slightly low. The count depends on dt alone, so with a time scale
        // of 0 the same number of frames still runs.
        const int n = static_cast<int>(seconds / dt + 0.5);
        Frames(n, dt);
    }
};

TEST_F(AnimatorTest, ADoorOpensWithItsStartAndEndEventsAndClosesWithItsClosedEvent) {
    GameObject* o = nullptr;
    Animator* door = MakeAnimator("door", &o);
    auto* log = o->AddComponent<EventLog>();
    log->Listen(*door, {"ED_DoorOpening", "ED_DoorOpened", "ED_DoorClosed"});
    Frames(3);
    EXPECT_TRUE(log->names.empty()) << "a closed door sends nothing";

    // Taken before the parameter changes, so the differences below count from the last frame in
    // which the door was still told to stay closed. The opening event is due one step later, and
    // the opened event 0.6 s in, give or take a frame.
    const float openedAt = Time::time();
    door->SetBool("Open", true);
    Run(1.0);
    ASSERT_EQ(log->names, (std::vector<std::string>{"ED_DoorOpening", "ED_DoorOpened"}));
    EXPECT_NEAR(log->times[0] - openedAt, kStep, 1e-4) << "opening event on the first frame of the clip";
    EXPECT_NEAR(log->times[1] - openedAt, 0.6, kStep + 1e-4) << "opened event when the 0.6 s clip ends";
    EXPECT_EQ(door->currentStateName(), "Open");

    door->SetBool("Open", false);
    Run(1.0);
    ASSERT_EQ(log->names.size(), 3u);
    EXPECT_EQ(log->names[2], "ED_DoorClosed");
    EXPECT_EQ(door->currentStateName(), "Closed");
}

// The closed event sits at the very end of the closing clip. Turning back before that point skips
// it, and the door then goes through a full opening again with both of its events.
TEST_F(AnimatorTest, ADoorToldToOpenWhileClosingFiresNoClosedEvent) {
    GameObject* o = nullptr;
    Animator* door = MakeAnimator("door", &o);
    auto* log = o->AddComponent<EventLog>();
    log->Listen(*door, {"ED_DoorOpening", "ED_DoorOpened", "ED_DoorClosed"});
    door->SetBool("Open", true);
    Run(1.0);
    door->SetBool("Open", false);
    Run(0.5);  // most of the way closed
    // Guards the set-up: had the door finished closing within 0.5 s, the rest would test an
    // ordinary reopening.
    ASSERT_EQ(door->currentStateName(), "Closing");
    door->SetBool("Open", true);
    Run(2.0);
    EXPECT_EQ(log->names,
              (std::vector<std::string>{"ED_DoorOpening", "ED_DoorOpened", "ED_DoorOpening", "ED_DoorOpened"}));
    EXPECT_EQ(door->currentStateName(), "Open");
}

struct PassCase {
    const char* name;
    bool loop;
    double dt;
    double seconds;
    int expectedFires;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class ClipEventPasses : public AnimatorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ClipEventPasses, ClipEventsFireOncePerPassAtTheirNormalisedTime) {
    const PassCase c = GetParam();
    const std::string json = std::string(R"({"states": [{"name": "Spin", "length": 1, "loop": )") +
                             (c.loop ? "true" : "false") + R"(, "events": [{"time": 0.5, "function": "Half"}]}]})";
    GameObject* o = Make();
    auto* a = o->AddComponent<Animator>();
    a->SetController(AnimatorController::Parse(json, "spin.json"));
    auto* log = o->AddComponent<EventLog>();
    log->Listen(*a, {"Half"});
    Run(c.seconds, c.dt);
    ASSERT_EQ(static_cast<int>(log->names.size()), c.expectedFires);
    for (size_t i = 0; i < log->times.size(); ++i)
        EXPECT_NEAR(std::fmod(log->times[i], 1.0), 0.5, c.dt + 1e-4) << "fire " << i;
}

// In quarter steps the event falls exactly on a frame boundary and must not fire in both
// neighbouring frames. The single 2.75 s frame has to deliver all three passes at once. Without
// looping the clip passes its event once, however long it runs on.
INSTANTIATE_TEST_SUITE_P(Passes, ClipEventPasses,
                         ::testing::Values(PassCase{"LoopAt60Hz", true, 1.0 / 60, 3.2, 3},
                                           PassCase{"LoopInQuarterSteps", true, 0.25, 3.0, 3},
                                           PassCase{"OneLongFrameCoversThreePasses", true, 2.75, 2.75, 3},
                                           PassCase{"NoLoopFiresOnce", false, 1.0 / 60, 3.2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TimeLeftOverAfterAnExitTimeCarriesIntoTheNextState) {
    Animator* door = MakeAnimator("door");
    door->SetBool("Open", true);
    // One direct step spans the end of a clip. If the remainder were dropped, the new state would
    // stand at 0 instead of 0.4.
    door->Step(1.0f);  // 0.6 s opening, then 0.4 s into the 1 s "Open" loop
    EXPECT_EQ(door->currentStateName(), "Open");
    EXPECT_NEAR(door->normalizedTime(), 0.4f, 1e-4);
}

// The condition on State still holds during the second step, so a transition from any state could
// restart its own target each time. Two steps of 0.1 s reach the middle of the clip; a restart
// would leave it at a quarter.
TEST_F(AnimatorTest, AnyStateTransitionsFollowAnIntegerWithoutRestartingTheirTarget) {
    Animator* icon = MakeAnimator("vip_icon");
    EXPECT_EQ(icon->currentStateName(), "Waiting");
    icon->SetInteger("State", 1);
    icon->Step(0.1f);
    icon->Step(0.1f);
    EXPECT_EQ(icon->currentStateName(), "Arriving");
    EXPECT_NEAR(icon->normalizedTime(), 0.5f, 1e-4) << "the second step went on, it did not re-enter";
    // State is still 1 here: the icon moves on from Arriving to Arrived by time alone.
    icon->Step(0.5f);
    EXPECT_EQ(icon->currentStateName(), "Arrived");
    icon->SetInteger("State", 2);
    icon->Step(0.5f);
    EXPECT_EQ(icon->currentStateName(), "Delivered");
}

TEST_F(AnimatorTest, PoseControllerHoldsThePoseNamedByItsFloat) {
    // The last entry goes back to 0, so a pose must also be reachable from a higher value.
    const std::vector<std::pair<float, std::string>> cases{
        {0, "Standing"}, {1, "Sitting"}, {2, "Leaning"}, {3, "Phoning"}, {0, "Standing"}};
    Animator* pose = MakeAnimator("pose");
    for (const auto& [value, state] : cases) {
        pose->SetFloat("State", value);
        pose->Step(0.1f);
        EXPECT_EQ(pose->currentStateName(), state) << "State " << value;
    }
}

// The position follows Progress and not the 0.016 s passed to Step, so two equal steps can land
// anywhere in the clip.
TEST_F(AnimatorTest, ATimeParameterSetsTheNormalisedTimeDirectly) {
    Animator* button = MakeAnimator("play_button");
    button->SetFloat("Progress", 0.25f);
    button->Step(0.016f);
    EXPECT_FLOAT_EQ(button->normalizedTime(), 0.25f);
    button->SetFloat("Progress", 0.75f);
    button->Step(0.016f);
    EXPECT_FLOAT_EQ(button->normalizedTime(), 0.75f);
}

// A write with the wrong type is dropped, not converted: after setting 2 as an integer, the float
// Forward still reads 0. The later writes with matching types show that the names themselves are
// right.
TEST_F(AnimatorTest, ParametersOfUnknownNameOrOtherTypeAreIgnoredAndReadAsZero) {
    Animator* passenger = MakeAnimator("passenger");
    passenger->SetFloat("Move", 3);  // Move is a bool
    passenger->SetBool("Missing", true);
    passenger->SetInteger("Forward", 2);  // Forward is a float
    EXPECT_FALSE(passenger->GetBool("Move"));
    EXPECT_FALSE(passenger->GetBool("Missing"));
    EXPECT_EQ(passenger->GetFloat("Forward"), 0.0f);
    passenger->SetFloat("Forward", 1.5f);
    passenger->SetBool("Move", true);
    EXPECT_EQ(passenger->GetFloat("Forward"), 1.5f);
    EXPECT_TRUE(passenger->GetBool("Move"));

    Animator* bare = Make()->AddComponent<Animator>();  // no controller at all
    bare->SetBool("Open", true);
    bare->Step(1);
    EXPECT_FALSE(bare->GetBool("Open"));
    EXPECT_EQ(bare->currentStateName(), "");
}

// Reads the root motion, then keeps the height of its own choosing (as a nav agent does).
class RootReader : public Component {
public:
    int moves = 0;
    Vector3 delta;
    Vector3 velocity;
    // Called while the animator steps with root motion on. It starts from the animator's proposed
    // root position and writes the transform itself, so whatever it sets is the final position for
    // that step.
    void OnAnimatorMove() override {
        auto* a = GetComponent<Animator>();
        ++moves;
        delta = a->deltaPosition();
        velocity = a->velocity();
        Vector3 p = a->rootPosition();
        p.y = 5;
        transform().SetPosition(p);
    }
};

TEST_F(AnimatorTest, RootMotionMovesTheRootAlongItsFacingAndLetsComponentsOverrideIt) {
    GameObject* o = nullptr;
    Animator* a = MakeAnimator("passenger", &o);
    // The clip walks forward, so after a quarter turn about y the whole movement must show up in
    // x.
    o->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    auto* reader = o->AddComponent<RootReader>();
    a->applyRootMotion = true;
    a->SetBool("Move", true);
    a->SetFloat("Forward", 2);
    a->Step(0.5f);
    EXPECT_EQ(reader->moves, 1);
    EXPECT_NEAR(reader->delta.x, 1.0f, 1e-4) << "walk clip: 1 unit/s at speed 1, times Forward 2, for 0.5 s";
    EXPECT_NEAR(reader->velocity.magnitude(), 2.0f, 1e-4);
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().position().y, 5.0f) << "the receiver's correction stands";

    // With root motion off the object stays at x = 1, though the clip still yields a delta of 1
    // for the second half second.
    a->applyRootMotion = false;
    a->Step(0.5f);
    EXPECT_EQ(reader->moves, 1) << "no root motion, no OnAnimatorMove";
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4);
    EXPECT_NEAR(a->deltaPosition().x, 1.0f, 1e-4) << "the delta is still there to read";
}

// At scale 0 only the unscaled animator may open. Once time runs again the scaled one catches up
// from where it stood, which shows that the pause held it back without losing its parameter.
TEST_F(AnimatorTest, TheServiceStepsScaledAnimatorsOnlyWhileTimeRunsAndUnscaledOnesAlways) {
    Animator* scaled = MakeAnimator("door");
    Animator* unscaled = MakeAnimator("door");
    unscaled->updateMode = Animator::UpdateMode::UnscaledTime;
    Animator* disabled = MakeAnimator("door");
    disabled->SetEnabled(false);
    for (Animator* a : {scaled, unscaled, disabled}) a->SetBool("Open", true);
    engine.SetTimeScale(0);
    Run(1.0);
    EXPECT_EQ(scaled->currentStateName(), "Closed") << "paused: does not advance";
    EXPECT_EQ(unscaled->currentStateName(), "Open");
    EXPECT_EQ(disabled->currentStateName(), "Closed");
    engine.SetTimeScale(1);
    Run(1.0);
    EXPECT_EQ(scaled->currentStateName(), "Open");
}

TEST_F(AnimatorTest, HandlersOfDestroyedOwnersAndDestroyedAnimatorsAreLeftAlone) {
    GameObject* o = nullptr;
    Animator* door = MakeAnimator("door", &o);
    GameObject* other = Make("listener");
    auto* gone = other->AddComponent<EventLog>();
    gone->Listen(*door, {"ED_DoorOpening"});
    int calls = 0;
    auto* stays = o->AddComponent<EventLog>();
    door->AddEventHandler(stays, "ED_DoorOpening", [&] { ++calls; });
    // The frame after this lets the destruction finish before the event is due. The handler added
    // through `gone` captures that component, so calling it then would use a dead object.
    Object::Destroy(other);
    Frames(1);
    door->SetBool("Open", true);
    Frames(2);
    EXPECT_EQ(calls, 1);

    // Destroys only the component, so its object lives on and can be asked for an Animator, while
    // the following frames run with the stepped component gone.
    Object::Destroy(door);  // as a landing door taken out of play does
    Frames(3);
    EXPECT_EQ(o->GetComponent<Animator>(), nullptr);
}

// Both events lie inside the single 0.5 s step, at 0.2 and 0.4 s. Play changes the state while the
// events of A are being delivered, so the one still outstanding belongs to a state already left
// and is dropped.
TEST_F(AnimatorTest, AHandlerThatJumpsToAnotherStateStopsTheRestOfThatWindow) {
    const char* json = R"({"states": [
        {"name": "A", "length": 1, "events": [{"time": 0.2, "function": "Jump"}, {"time": 0.4, "function": "Late"}]},
        {"name": "B", "length": 1, "loop": true}]})";
    GameObject* o = Make();
    auto* a = o->AddComponent<Animator>();
    a->SetController(AnimatorController::Parse(json, "jump.json"));
    int late = 0;
    auto* owner = o->AddComponent<EventLog>();
    a->AddEventHandler(owner, "Jump", [a] { a->Play("B"); });
    a->AddEventHandler(owner, "Late", [&] { ++late; });
    a->Step(0.5f);
    EXPECT_EQ(a->currentStateName(), "B");
    EXPECT_EQ(late, 0);
}

}  // namespace
