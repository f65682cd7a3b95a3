/*
 * Checks when coroutines owned by a component take their steps, how they wait and what ends them.
 * Host's routines push numbers into steps, and the tests start them between frames, run some
 * frames and compare the vector. HookWaiter instead starts its wait from a hook inside a frame,
 * where the question is whether that frame counts. Waits are measured in frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "platform/core/Ref.hpp"

namespace {
struct Host : Component {
    std::vector<int> steps;

    // Records one number per frame and 100 at the end. With n = 2 that is 0 at the start, 1 in the
    // next frame and 100 in the one after.
    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back(i);
            co_await NextFrame{};
        }
        steps.push_back(100);
    }
    // Records the number of the frame in which the wait ended, so a test can tell a late wake-up
    // from a punctual one.
    Routine WaitThenMark(double s) {
        co_await WaitForSeconds{s};
        steps.push_back(static_cast<int>(Time::frameCount()));
    }
    Routine WaitRealThenMark(double s) {
        co_await WaitForSecondsRealtime{s};
        steps.push_back(static_cast<int>(Time::frameCount()));
    }
    Routine Inner() {
        steps.push_back(1);
        co_await NextFrame{};
        steps.push_back(2);
    }
    Routine Outer() {
        steps.push_back(0);
        co_await Inner();
        steps.push_back(3);
    }
    // Waits on a routine that is already running elsewhere, unlike Outer, which awaits a routine
    // it has just created.
    Routine WaitFor(RoutineHandle other) {
        co_await other;
        steps.push_back(static_cast<int>(Time::frameCount()));
    }
    Routine StopsItself() {
        steps.push_back(1);
        // The call returns into the running body, which goes on to its next co_await. The
        // coroutine's state must therefore outlive this call and can be released once the body has
        // suspended.
        StopAllCoroutines();
        co_await NextFrame{};
        steps.push_back(2);  // never reached
    }
};

// Starts a three-frame wait from one of the frame's hooks, before the routines' turn.
struct HookWaiter : Component {
    bool fromStart = true;
    int64_t began = -1;
    int64_t ended = -1;

    void Start() override {
        if (fromStart) Begin();
    }
    void Update() override {
        // began stays negative until the wait starts, so later Updates do not start a second one.
        if (!fromStart && began < 0) Begin();
    }
    void Begin() {
        began = Time::frameCount();
        StartCoroutine(Wait());
    }
    Routine Wait() {
        co_await WaitForSeconds{0.05};
        ended = Time::frameCount();
    }
};

class Routines : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        host = Make()->AddComponent<Host>();
        Frames(1);
    }
};
}  // namespace

TEST_F(Routines, ARoutinesFirstStepRunsInsideStartCoroutine) {
    host->StartCoroutine(host->CountFrames(2));
    EXPECT_EQ(host->steps, (std::vector<int>{0}));
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<int>{0, 1, 100}));
}

TEST_F(Routines, AWaitInSecondsEndsOnTheFrameItsTimeIsReached) {
    int64_t start = engine.time().frameCount;
    host->StartCoroutine(host->WaitThenMark(0.05));  // three 1/60 s frames
    // Two frames more than needed, so a wait that ended late would record a wrong number instead
    // of leaving steps empty.
    Frames(5);
    ASSERT_EQ(host->steps.size(), 1u);
    EXPECT_EQ(host->steps[0], start + 3);
}

TEST_F(Routines, AWaitInSecondsDoesNotAdvanceAtTimeScaleZero) {
    host->StartCoroutine(host->WaitThenMark(0.1));
    engine.SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(host->steps.empty());
    engine.SetTimeScale(1);
    // 0.1 seconds is six frames of 1/60. The 120 frames at scale zero have added nothing, so all
    // six are still to come.
    Frames(6);
    EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(Routines, ARealtimeWaitRunsWhilePaused) {
    engine.SetTimeScale(0);
    host->StartCoroutine(host->WaitRealThenMark(0.05));
    Frames(3);
    EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(Routines, AwaitingANestedRoutineContinuesWhenItEnds) {
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->steps, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Routines, AwaitingAStartedRoutineWaitsForItsEnd) {
    RoutineHandle counting = host->StartCoroutine(host->CountFrames(3));
    EXPECT_TRUE(counting.IsRunning());
    // A second Host keeps the waiter's mark apart from the counter's steps. CountFrames(3) ends in
    // the third frame, and the fourth leaves room for the waiter to resume.
    auto* other = host->gameObject()->AddComponent<Host>();
    other->StartCoroutine(other->WaitFor(counting));
    Frames(4);
    EXPECT_FALSE(counting.IsRunning());
    ASSERT_EQ(other->steps.size(), 1u);
}

TEST_F(Routines, StoppingOneRoutineLeavesTheOthers) {
    RoutineHandle a = host->StartCoroutine(host->CountFrames(5));
    host->StartCoroutine(host->WaitThenMark(0.0));
    host->StopCoroutine(a);
    Frames(2);
    EXPECT_EQ(host->steps.size(), 2u);  // the first step of a, then the mark
    EXPECT_FALSE(a.IsRunning());
}

TEST_F(Routines, ARoutineCanStopItselfMidStep) {
    host->StartCoroutine(host->StopsItself());
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<int>{1}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ARoutineDiesWithItsComponent) {
    host->StartCoroutine(host->CountFrames(10));
    Ref<Host> ref = host;
    // CountFrames writes to the steps of its own Host, so a routine that outlived the component
    // would write into a destroyed object.
    Object::Destroy(host);
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ARoutineEndsWhenItsObjectIsDeactivated) {
    host->StartCoroutine(host->CountFrames(10));
    host->gameObject()->SetActive(false);
    // Switching the object back on does not revive the routine: the 0 from its first step stays
    // the sole entry.
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<int>{0}));
}

TEST_F(Routines, AnInactiveObjectCannotStartARoutine) {
    host->gameObject()->SetActive(false);
    // Calling CountFrames creates the routine without running its body; the first step is taken by
    // StartCoroutine, which declines here, so steps stays empty.
    EXPECT_FALSE(host->StartCoroutine(host->CountFrames(1)).IsRunning());
    EXPECT_TRUE(host->steps.empty());
}

// The engine fixture already brings the ::testing::Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second such base.
class RoutineStartedInAHook : public EngineTest, public ::testing::WithParamInterface<bool> {};

// The frame a wait began in has already been lived through by the time routines run.
TEST_P(RoutineStartedInAHook, AWaitInSecondsDoesNotCountTheFrameItBeganIn) {
    auto* waiter = Make()->AddComponent<HookWaiter>();
    waiter->fromStart = GetParam();
    Frames(6);
    ASSERT_GE(waiter->began, 0);
    // 0.05 seconds is three frames of 1/60. If the frame the wait began in were counted, it would
    // end at began + 2.
    EXPECT_EQ(waiter->ended, waiter->began + 3);
}
INSTANTIATE_TEST_SUITE_P(Hooks, RoutineStartedInAHook, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Start" : "Update"; });
