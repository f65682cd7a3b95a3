/*
 * Runs Object_Animator's slides as coroutines on an arrow object and follows them frame by frame,
 * then checks its flip, visibility and material. A slide takes its first step inside
 * StartCoroutine, so the position has changed before any tick and the frame counts allow for one
 * step. It ends by its progress, not by the curve's value, and ignores the time scale.
 */
#include "hud/AnimatorFixture.hpp"
#include "hud/Object_Animator.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

class ObjectAnimator : public AnimatorFixture {
protected:
    void SetUp() override {
        GameObject* arrow = engine.CreateGameObject("Arrow");
        renderer = arrow->AddComponent<MeshRenderer>();
        anim = arrow->AddComponent<Object_Animator>();
        anim->_curve = Linear();
        Tick();
    }
    Vector3 Local() const { return anim->transform().localPosition(); }

    MeshRenderer* renderer = nullptr;
    Object_Animator* anim = nullptr;
};

TEST_F(ObjectAnimator, AMoveFromANewRestingPointJumpsThereAndSlidesInOneSecond) {
    // With three arguments, Move takes the speed, the resting point to jump to and the offset to
    // slide by: from 0.6 by -0.6 to 0. The first step alone gives 0.6 - 0.012 = 0.588.
    RoutineHandle h = anim->StartCoroutine(anim->Move(1, {0, 0.6f, 0}, {0, -0.6f, 0}));
    EXPECT_NEAR(Local().y, 0.6f - 0.6f * Frame, 1e-5);  // jumped, then its first step
    // With the first step that makes 25 of 50, so half the way is left.
    Tick(24);
    EXPECT_NEAR(Local().y, 0.3f, 1e-3);
    const int frames = FramesUntilDone(h);
    EXPECT_NEAR(Local().y, 0, 1e-5);
    EXPECT_TRUE(anim->oriPos == Vector3(0, 0.6f, 0));
    // One second of steps, then the step that finds the progress complete.
    EXPECT_NEAR(frames, 26, 1);
}

TEST_F(ObjectAnimator, AMoveEndsEvenWhenTheCurveNeverReachesOne) {
    // This curve ends at 0.5, so an offset of 1 moves the arrow by only 0.5; waiting for a curve
    // value of 1 would never finish.
    anim->_curve = AnimationCurve::Linear(0, 0, 1, 0.5f);
    anim->transform().SetLocalPosition({1, 0, 0});
    const int frames = FramesUntilDone(anim->StartCoroutine(anim->Move(2, {0, 1, 0})));
    EXPECT_GE(frames, 0);
    EXPECT_NEAR(Local().y, 0.5f, 1e-5);
    EXPECT_TRUE(anim->oriPos == Vector3(1, 0, 0));  // where it stood when the slide began
    anim->ResetPosition();
    EXPECT_TRUE(Local() == Vector3(1, 0, 0));
}

TEST_F(ObjectAnimator, SlidesRunWhileTheLevelIsPaused) {
    Time::SetTimeScale(0);
    // One second at 0.02 s a step is 50 steps and one to finish, the same as with time running.
    const int frames = FramesUntilDone(anim->StartCoroutine(anim->Move(1, {0, 1, 0})));
    EXPECT_NEAR(frames, 51, 1);
    EXPECT_NEAR(Local().y, 1, 1e-5);
}

TEST_F(ObjectAnimator, FlipMirrorsTheIndicatorVertically) {
    anim->transform().SetLocalScale({2, 2, 2});
    anim->Flip(false);
    EXPECT_TRUE(anim->transform().localScale() == Vector3(2, -2, 2));
    anim->Flip(true);
    EXPECT_TRUE(anim->transform().localScale() == Vector3(2, 2, 2));
}

TEST_F(ObjectAnimator, VisibilityIsTheRenderersEnabledFlag) {
    anim->SetVisible(false);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(anim->isVisible());
    anim->SetVisible(true);
    EXPECT_TRUE(anim->isVisible());
    auto m = std::make_shared<Material>("Other");
    anim->ReplaceMaterial(m);
    // Shared pointers compare by address, so the renderer must hold this very material and not an
    // equal one.
    EXPECT_EQ(renderer->material(), m);
}

}  // namespace
