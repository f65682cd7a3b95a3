#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/Canvas_Animator.hpp"
#include "level/Score_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

// A level manager that only publishes: the tests raise its events themselves
// instead of playing a level.
class SilentScoreManager : public Score_Manager {
protected:
    void Start() override {}
};

// A fresh engine per test with a "GameManager" object carrying a silent level
// manager, stepped in frames of 1/50 s.
class HudFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.02;

    HudFixture() {
        std::vector<std::string> names{"Starting_Scene"};
        for (int n = 1; n <= 10; ++n) names.push_back("Building_" + std::to_string(n));
        engine.scenes().SetBuildList(std::move(names));
        LoadLevel(3);
    }

    // An empty scene of building n with a fresh manager object.
    void LoadLevel(int n) {
        engine.scenes().LoadNow(engine, n);
        managerObject = engine.CreateGameObject("GameManager");
        managerObject->tag = "GameManager";
        manager = managerObject->AddComponent<SilentScoreManager>();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(Frame);
    }
    // A UI panel that fades: rect, canvas group and a linear animator.
    GameObject* FadingPanel(const std::string& name) {
        GameObject* go = engine.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<CanvasGroup>();
        go->AddComponent<Canvas_Animator>()->_curve = AnimationCurve::Linear(0, 0, 1, 1);
        return go;
    }
    static float Alpha(GameObject* panel) { return panel->GetComponent<CanvasGroup>()->alpha; }
    static bool Interactable(GameObject* panel) { return panel->GetComponent<CanvasGroup>()->interactable; }

    void Points(int gained, int lost) { manager->TotalPoints.Raise(manager, {gained, lost}); }
    void Pause(bool paused, bool onAppClose = false) { manager->GamePause.Raise(manager, {paused, onAppClose}); }
    void End(int total, bool creditSequenceOver = false) {
        manager->GameEnd.Raise(manager, {true, creditSequenceOver, total});
    }

    Engine engine;
    GameObject* managerObject = nullptr;
    SilentScoreManager* manager = nullptr;
};
