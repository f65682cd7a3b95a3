/*
 * Checks curves evaluated from keys that hold a time, a value and an incoming and outgoing slope.
 * The tests cover the presets, the cubic between two keys, times outside the keys, curves with one
 * key or none, and the sorting and checking of keys on construction. Values at or beyond the keys
 * are compared exactly, those between keys mostly with a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/math/AnimationCurve.hpp"

namespace {

TEST(AnimationCurve, ReachesEachKeyValueExactlyAtItsTime) {
    const AnimationCurve curves[] = {AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::EaseInOut(0, 0, 1, 1),
                                     AnimationCurve{{0, 0, 0, 3.7f}, {0.3f, 0.9f, -2, 5}, {1, 1, 0.4f, 0}}};
    for (const auto& curve : curves) {
        // Compared without tolerance: rounding in the interpolation must not show at a key, even
        // between steep, uneven slopes like those of the third curve.
        for (const Keyframe& key : curve.keys()) EXPECT_EQ(curve.Evaluate(key.time), key.value);
        EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);  // routines that stop on reaching 1 rely on this
    }
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeyRange) {
    const auto curve = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_EQ(curve.Evaluate(-100), 2);
    EXPECT_EQ(curve.Evaluate(0.999f), 2);
    EXPECT_EQ(curve.Evaluate(3.001f), 6);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 6);
    // NaN compares false with every number, so it needs a defined result: the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2);
}

TEST(AnimationCurve, LinearPresetIsAStraightLine) {
    const auto curve = AnimationCurve::Linear(1, 2, 3, 6);
    // The slope is (6 - 2) / (3 - 1) = 2, so at time 1.5 the value is 2 + 0.5 * 2 = 3.
    for (float t : {1.25f, 1.5f, 2.0f, 2.9f}) EXPECT_NEAR(curve.Evaluate(t), 2 + (t - 1) * 2, 1e-5f) << t;
}

TEST(AnimationCurve, EaseInOutIsTheSmoothStepShape) {
    const auto curve = AnimationCurve::EaseInOut(0, 0, 2, 10);
    for (float t : {0.2f, 0.5f, 1.0f, 1.7f}) {
        // Scales the time range 0 to 2 down to 0 to 1. At time 1, s is 0.5 and the value 10 *
        // (0.75 - 0.25) = 5.
        const float s = t / 2;
        EXPECT_NEAR(curve.Evaluate(t), 10 * (3 * s * s - 2 * s * s * s), 1e-4f) << t;
    }
    // Flat at both ends: slow start, slow finish.
    EXPECT_LT(curve.Evaluate(0.1f), 0.1f);
    EXPECT_GT(curve.Evaluate(1.9f), 9.9f);
}

TEST(AnimationCurve, HermiteSegmentFollowsTheKeyTangents) {
    // value = t^3 on [0, 2]: slopes 0 at 0 and 12 at 2.
    const AnimationCurve curve{{0, 0, 0, 0}, {2, 8, 12, 0}};
    // A cubic is fixed by its two end values and end slopes, so the segment must give t^3 in
    // between, up to rounding.
    for (float t : {0.5f, 1.0f, 1.5f}) EXPECT_NEAR(curve.Evaluate(t), t * t * t, 1e-4f) << t;
    // The middle key's in and out tangents act on their own sides only.
    const AnimationCurve kinked{{0, 0, 0, 1}, {1, 1, 1, -1}, {2, 0, -1, 0}};
    // The middle key is entered with slope 1 and left with slope -1, so both sides are straight
    // lines. If the outgoing slope were used on the left, the value here would be 0.75.
    EXPECT_NEAR(kinked.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(kinked.Evaluate(1.5f), 0.5f, 1e-5f);
}

TEST(AnimationCurve, ConstantAndEmptyCurves) {
    const auto constant = AnimationCurve::Constant(0, 1, 0.7f);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_EQ(constant.Evaluate(t), 0.7f);
    // A curve without keys gives 0 and does not fail.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single{{0.5f, 3, 0, 0}};
    EXPECT_EQ(single.Evaluate(0), 3);
    EXPECT_EQ(single.Evaluate(9), 3);
    EXPECT_EQ(AnimationCurve::Linear(1, 0, 1, 4).Evaluate(0), 4);  // zero-length line: its end value
}

TEST(AnimationCurve, KeysGivenOutOfOrderAreSortedByTime) {
    const AnimationCurve curve(std::vector<Keyframe>{{1, 1, 1, 1}, {0, 0, 1, 1}});
    EXPECT_EQ(curve.keys().front().time, 0);
    // Both slopes are 1, so once sorted the keys form the line value = time.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.25f, 1e-6f);
}

TEST(AnimationCurve, RejectsKeysWithNonFiniteNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each key has one bad number, in turn in the time, the value, the incoming and the outgoing
    // slope, so a check that skipped one of these fields would be noticed.
    for (const Keyframe bad :
         {Keyframe{nan, 0, 0, 0}, Keyframe{0, inf, 0, 0}, Keyframe{0, 0, nan, 0}, Keyframe{0, 0, 0, -inf}}) {
        EXPECT_THROW(AnimationCurve({Keyframe{0, 0, 0, 0}, bad}), std::invalid_argument);
    }
}

}  // namespace
