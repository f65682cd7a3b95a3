/*
 * Drives a panel's fades and slides on a real engine, one 0.02 s frame at a time, and checks the
 * alpha, the touch flags and the position they leave behind. The fixture puts the canvas group,
 * the rect and the animator on one object; a test sets a starting state, starts a routine and
 * ticks until its handle says it has ended. StartCoroutine already runs the routine up to its
 * first wait, so some results are checked before any tick.
 */
#include "hud/AnimatorFixture.hpp"
#include "hud/Canvas_Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

class CanvasAnimator : public AnimatorFixture {
protected:
    void SetUp() override {
        GameObject* panel = engine.CreateGameObject("Panel");
        group = panel->AddComponent<CanvasGroup>();
        rect = panel->AddComponent<RectTransform>();
        anim = panel->AddComponent<Canvas_Animator>();
        // With a straight curve the alpha is elapsed time times speed, so expected values can be
        // worked out by hand.
        anim->_curve = Linear();
        Tick();  // a frame time to step with
    }
    // Takes alpha and flags apart, so a test can start from a pair that disagrees and see whether
    // the routine puts it right.
    void SetGroup(float alpha, bool flags) {
        group->alpha = alpha;
        group->interactable = flags;
        group->blocksRaycasts = flags;
    }

    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
    Canvas_Animator* anim = nullptr;
};

TEST_F(CanvasAnimator, AFadeInOnAShownPanelOnlySetsTheTouchFlagsAndEndsAtOnce) {
    SetGroup(1, false);
    RoutineHandle h = anim->StartCoroutine(anim->FadeIn(2, true));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(CanvasAnimator, AFadeOutOnAHiddenPanelStillMakesItIgnoreTouchesAndEndsAtOnce) {
    SetGroup(0, true);
    RoutineHandle h = anim->StartCoroutine(anim->FadeOut(2));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(CanvasAnimator, AFadeInFollowsTheCurveFromItsStartAndSetsTheFlagsOnlyAtFullAlpha) {
    SetGroup(0.5f, false);
    RoutineHandle h = anim->StartCoroutine(anim->FadeIn(2, true));
    // The first step ran inside StartCoroutine: 0.02 s at speed 2 gives 0.04, where going on from
    // 0.5 would give 0.54.
    EXPECT_NEAR(group->alpha, 2 * Frame, 1e-5);  // not from the half-faded alpha
    Tick(10);
    EXPECT_FALSE(group->interactable);
    const int frames = FramesUntilDone(h);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    // The whole fade is 25 steps; one ran at the start and ten in Tick(10), so 14 remain, plus the
    // closing one.
    EXPECT_NEAR(frames, 15, 1);  // 0.5 s at speed 2, then the step that sees alpha 1
}

TEST_F(CanvasAnimator, AFadeInThatStaysUntouchableLetsTouchesPass) {
    SetGroup(0, false);
    FramesUntilDone(anim->StartCoroutine(anim->FadeIn(4, false)));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(CanvasAnimator, FadesRunOnUnscaledTimeWhileTheLevelIsPaused) {
    SetGroup(1, true);
    // A fade on scaled time would stand still here, and FramesUntilDone would give up with -1.
    Time::SetTimeScale(0);
    const int frames = FramesUntilDone(anim->StartCoroutine(anim->FadeOut(1)));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_NEAR(frames * Frame, 1.0, 2 * Frame);
}

struct SuddenCase {
    float alpha;
    double seconds;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its fields
// instead of its raw bytes.
void PrintTo(const SuddenCase& c, std::ostream* os) {
    *os << "alpha " << c.alpha << ", "
        << "seconds " << c.seconds;
}
// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CanvasFadeSuddenly : public CanvasAnimator, public ::testing::WithParamInterface<SuddenCase> {};

TEST_P(CanvasFadeSuddenly, FadesOutFromTheGivenAlphaAtOnePerSecond) {
    SetGroup(GetParam().alpha, true);
    RoutineHandle h = anim->StartCoroutine(anim->FadeSuddenly(GetParam().alpha));
    EXPECT_FALSE(group->interactable);
    EXPECT_LT(group->alpha, GetParam().alpha);
    const int frames = FramesUntilDone(h);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_NEAR(frames * Frame, GetParam().seconds, 2 * Frame);
}

INSTANTIATE_TEST_SUITE_P(Alphas, CanvasFadeSuddenly, ::testing::Values(SuddenCase{0.4f, 0.4}, SuddenCase{1, 1}));

TEST_F(CanvasAnimator, AMoveSlidesTheWorldPositionAndEndsOnArrival) {
    const Vector3 from{0, 0, 0}, to{10, 4, 0};
    RoutineHandle h = anim->StartCoroutine(anim->Move(2, from, to));
    Tick(12);  // 0.26 s: about half way
    // Thirteen steps, one at the start and twelve ticks, cover 2 * 0.26 = 0.52 of the way, so x is
    // near 5.2.
    EXPECT_NEAR(anim->transform().position().x, 10 * 2 * 13 * Frame, 0.05);
    const int frames = FramesUntilDone(h);
    EXPECT_GE(frames, 0);
    EXPECT_TRUE(anim->transform().position() == to);
}

TEST_F(CanvasAnimator, AFadeWithASlideMovesTheAnchoredPositionAlongWithTheAlpha) {
    SetGroup(1, true);
    const int frames = FramesUntilDone(anim->StartCoroutine(anim->FadeOutMove(2, {0, 0, 0}, {0, -100, 0})));
    EXPECT_GT(frames, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_NEAR(rect->anchoredPosition().y, -100, 1e-3);

    // The end point differs from the first slide's start in x, so both axes have to follow the
    // slide.
    FramesUntilDone(anim->StartCoroutine(anim->FadeInMove(2, {0, -100, 0}, {30, 0, 0}, true)));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_NEAR(rect->anchoredPosition().x, 30, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3);
}

TEST_F(CanvasAnimator, SetVisibleShowsOrHidesAtOnceWithItsTouchFlags) {
    anim->SetVisible(false);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    anim->SetVisible(true, false);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->interactable);
    anim->SetInteractable(true);
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);  // untouched by SetInteractable
    EXPECT_EQ(anim->GetRT(), rect);
}

}  // namespace
