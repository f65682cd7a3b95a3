#pragma once
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

// A fresh engine per test, ticking at the headless 1/60 s step.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    Engine engine;

    void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    GameObject* Make(const std::string& name = "obj", GameObject* parent = nullptr) {
        return engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
};
