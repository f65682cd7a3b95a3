/*
 * Checks the link between an agent that plans movement and an animator that moves the body. The
 * fixture builds a ground surface and one walker carrying both components plus the synchroniser,
 * then runs a frame. The tests open a gap between the agent's position and the body, call the
 * synchroniser by hand and read back the animator's parameters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "passengers/NPC_Rootmotion.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/nav/NavSurface.hpp"

namespace {

constexpr const char* Controller = R"({
  "name": "walker",
  "parameters": [ { "name": "Move", "type": "bool" }, { "name": "Forward", "type": "float" } ],
  "defaultState": "Idle",
  "states": [ { "name": "Idle", "length": 1, "loop": true } ]
})";

class Rootmotion : public ::testing::Test {
protected:
    void SetUp() override {
        engine.CreateGameObject("Ground")->AddComponent<NavSurface>()->size = {20, 20};
        GameObject* walker = engine.CreateGameObject("Walker");
        agent = walker->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = 0.1f;
        animator = walker->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(Controller, "walker.json"));
        sync = walker->AddComponent<NPC_Rootmotion>();
        engine.Tick(0.02);
    }

    Engine engine;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    NPC_Rootmotion* sync = nullptr;
};

TEST_F(Rootmotion, TheAgentLeavesTheBodyToTheAnimator) {
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_TRUE(animator->applyRootMotion);
}

TEST_F(Rootmotion, APassengerWithinItsStoppingDistanceNeverCountsAsMoving) {
    // The body stands a metre off the agent's own position: a large velocity, but no way to go.
    agent->transform().SetPosition({1, 0, 0});
    sync->SynchronizeAnimatorAndAgent();
    EXPECT_FALSE(animator->GetBool("Move"));
}

TEST_F(Rootmotion, AWalkingPassengerFeedsTheAnimatorAndStaysFiniteWhilePaused) {
    agent->SetDestination({0, 0, 6});
    engine.Tick(0.02);
    // The agent's simulated position runs ahead of the body, as navigation leaves it.
    for (int i = 0; i < 10; ++i) {
        // The offset is measured from the body's current position on every pass, so the agent is
        // put 0.05 ahead each time instead of drifting further away.
        agent->SetNextPosition(agent->transform().position() + Vector3{0, 0, 0.05f});
        sync->SynchronizeAnimatorAndAgent();
    }
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_NEAR(animator->GetFloat("Forward"), 2.5f, 0.3f);  // 0.05 per 0.02 s frame, smoothed
    // At time scale 0 a frame lasts no time, so a speed taken as distance over frame time would
    // divide by zero. The finite check catches both infinity and NaN.
    Time::SetTimeScale(0);
    engine.Tick(0.02);
    sync->SynchronizeAnimatorAndAgent();
    EXPECT_TRUE(std::isfinite(animator->GetFloat("Forward")));
}

}  // namespace
