/*
 * Checks how display frames of uneven length become whole steps of 1/60 s. The clock multiplies
 * frame time by the speed, plays the steps that fit and carries the rest to the next frame, up to
 * a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FixedStepClock.hpp"

namespace {
constexpr double Step = 1.0 / 60.0;

// One run of a clock; frames and steps pair up by index, so they need equal lengths.
struct Case {
    std::string what;
    double speed;
    std::vector<double> frames;  // display frames, seconds
    std::vector<int> steps;      // what each plays
};

// With 10 ms frames, 20 ms plays one step and keeps 3.3 ms; two frames later 23.3 ms plays another
// and keeps 6.7 ms, which completes a step on the fifth. In the jitter row 16.6 ms is just under a
// step yet plays one, so the clock allows a small shortfall. At speed 3, half a second is worth 90
// steps, of which 24 play and the rest are dropped.
TEST(FixedStepClock, DisplayFramesBecomeWholeStepsAtTheSpeedAsked) {
    const std::vector<Case> cases = {
        {"60 Hz plays a step a frame", 1, {Step, Step, Step}, {1, 1, 1}},
        {"vsync's jitter is still a step a frame", 1, {0.0166, 0.0168, 0.0165, 0.0169}, {1, 1, 1, 1}},
        {"30 Hz plays two", 1, {2 * Step, 2 * Step}, {2, 2}},
        {"120 Hz plays every other frame", 1, {Step / 2, Step / 2, Step / 2, Step / 2}, {0, 1, 0, 1}},
        {"10 ms frames carry what is left over", 1, {0.01, 0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1, 1}},
        {"speed 3 plays three a frame", 3, {Step, Step}, {3, 3}},
        {"speed 8 plays eight a frame", 8, {Step, Step}, {8, 8}},
        {"half speed plays every other frame", 0.5, {Step, Step, Step, Step}, {0, 1, 0, 1}},
        {"speed 0 stands still", 0, {Step, 0.05}, {0, 0}},
        {"a speed below 0 stands still too", -2, {Step, 0.5}, {0, 0}},
        {"no time, no step", 1, {0, 0}, {0, 0}},
        // A stall is not caught up: at most eight frames' steps, then on as if nothing was owed.
        {"a long frame plays eight and owes nothing after", 1, {0.5, Step}, {8, 1}},
        {"at speed 3 a long frame plays twenty-four", 3, {0.5, Step}, {24, 3}},
        {"speed 8 on a 30 Hz display keeps up", 8, {2 * Step, 2 * Step}, {16, 16}},
    };
    for (const Case& c : cases) {
        // A new clock for each row, so no leftover time passes between rows.
        FixedStepClock clock(Step);
        clock.SetSpeed(c.speed);
        std::vector<int> got;
        for (double seconds : c.frames) got.push_back(clock.Steps(seconds));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

}  // namespace
