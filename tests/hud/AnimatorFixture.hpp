#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/AnimationCurve.hpp"

// A fresh engine per test, stepped in frames of 1/50 s (exact in binary halves is not
// needed: the checks allow one frame of slack).
class AnimatorFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.02;

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(Frame);
    }
    // Frames until the routine of `handle` ends; -1 if it runs past `maxFrames`.
    int FramesUntilDone(const RoutineHandle& handle, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!handle.IsRunning()) return i;
            Tick();
        }
        return -1;
    }

    static AnimationCurve Linear() { return AnimationCurve::Linear(0, 0, 1, 1); }

    Engine engine;
};
