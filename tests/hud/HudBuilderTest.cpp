/*
 * Builds the first building's whole level through LevelSceneBuilder and checks its interface as a
 * player meets it: where the panels sit, what a tap does and what the counters show. SetUp builds
 * the scene and runs two frames; a test then finds elements by name, taps them through the
 * scripted touch backend and reads alpha, text or time scale after enough frames for the fades.
 * The names and element indices used here must match those the builder gives.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hud/End_Game_Canvas_Manager.hpp"
#include "hud/In_Game_Canvas_Manager.hpp"
#include "hud/Pause_Game_Canvas_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "level/Touch_Controller.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIService.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {

// The first building's level with its interface on a 540 x 960 portrait screen,
// the taps going through the scripted touch screen.
class HudBuilderTest : public ::testing::Test {
protected:
    Engine engine;
    LevelSceneBuilder::Built level;
    // Kept from the building file because the description itself is local to SetUp; the last test
    // compares the end card with it.
    std::array<int, 3> stars{};
    ScriptedInputBackend* input = nullptr;

    void SetUp() override {
        // The size is set before the build, so the interface belongs to a 540 x 960 screen from
        // its first frame.
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        input = &engine.Service<InputSystem>().UseBackend<ScriptedInputBackend>();
        BuildingDescription d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json");
        stars = d.level.stars;
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR).Build(d);
        // The totals expected below, -2 and -10, count only the tests' own LosePoints calls, so
        // the level is left with no NPC entries and an empty VIP template.
        level.manager->NPC.clear();
        level.manager->VIP = Template();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60.0);
    }
    GameObject* Find(const std::string& name) {
        // Objects waiting for destruction stay in the engine's list for a while and are passed
        // over; of several live objects with one name, the first counts.
        for (auto& o : engine.objects())
            if (o->name == name && !o->destroyPending()) return o.get();
        // ADD_FAILURE records the failure and goes on, so the function can still return a value.
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    Rect ScreenRect(const std::string& name) { return *engine.Service<UIService>().ScreenRect(*Find(name)); }
    // A finger's tap on the middle of a UI element.
    void TapOn(const std::string& name) {
        const Vector2 at = ScreenRect(name).center();
        // Unscaled time keeps running at time scale 0, which the tap on Resume during a pause
        // needs. The finger lifts 0.05 s later, three frames of 1/60 s, so six frames cover both
        // press and release.
        const double now = engine.time().unscaledTime;
        input->TouchDown(0, at, now);
        input->TouchUp(0, now + 0.05);
        Frames(6);
    }
    float Alpha(const std::string& name) { return Find(name)->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(HudBuilderTest, ThePanelsSitInsideAPortraitPhoneScreenWithoutOverlapping) {
    const Rect screen{0, 0, 540, 960};
    const Rect score = ScreenRect("Score Panel"), vips = ScreenRect("VIP Panel"), pause = ScreenRect("Pause Button");
    for (const Rect& r : {score, vips, pause, ScreenRect("Card")}) {
        EXPECT_GE(r.xMin(), screen.xMin());
        EXPECT_LE(r.xMax(), screen.xMax());
        EXPECT_GE(r.yMin(), screen.yMin());
        EXPECT_LE(r.yMax(), screen.yMax());
    }
    EXPECT_LT(score.xMax(), vips.xMin());  // points top left, VIPs then pause to the right
    EXPECT_LT(vips.xMax(), pause.xMin());
    // Screen y grows upwards, so the top quarter begins at 720.
    EXPECT_GT(score.yMin(), 960 * 0.75f);  // all three in the top quarter
    EXPECT_GT(pause.yMin(), 960 * 0.75f);
    EXPECT_NEAR(pause.width, pause.height, 0.5f);  // round
}

TEST_F(HudBuilderTest, TheTouchHandlingFindsTheEndCardOnTheManagerObject) {
    EXPECT_NE(level.building.manager->GetComponentInChildren<End_Game_Canvas_Manager>(), nullptr);
}

TEST_F(HudBuilderTest, ThePauseButtonPausesAndTheResumeButtonResumes) {
    TapOn("Pause Button");
    EXPECT_EQ(Time::timeScale(), 0);
    // A third of a second with the time scale at 0: the fades have to run on unscaled time and be
    // complete, as the alphas are compared exactly.
    Frames(20);
    EXPECT_EQ(Alpha("Pause Card"), 1);
    EXPECT_EQ(Alpha("Score Panel"), 0);
    TapOn("Resume");
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(20);
    EXPECT_EQ(Alpha("Pause Card"), 0);
    EXPECT_EQ(Alpha("Pause Button"), 1);
}

TEST_F(HudBuilderTest, TheResumeButtonTakesNoTapWhileTheCardIsHidden) {
    TapOn("Resume");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Alpha("Pause Card"), 0);
}

TEST_F(HudBuilderTest, TheCountersFollowThePointsAndTheEndCardShowsTheFinalOnes) {
    // LosePoints takes the change with its sign, so two calls with -1 make both the total and the
    // lost counter read -2.
    level.manager->LosePoints(-1);
    level.manager->LosePoints(-1);
    EXPECT_EQ(Find("Total")->GetComponent<UIText>()->text, "-2");
    EXPECT_EQ(Find("Lost")->GetComponent<UIText>()->text, "-2");
    // Eight more calls bring the total to -10, which has to end the game; without that there is no
    // end card to examine.
    for (int i = 0; i < 8; ++i) level.manager->LosePoints(-1);
    ASSERT_TRUE(level.manager->IsGameOver());
    Frames(60 * 10);
    auto* card = level.building.manager->GetComponentInChildren<End_Game_Canvas_Manager>();
    ASSERT_NE(card, nullptr);
    for (auto& e : card->_canvasRenderer) EXPECT_TRUE(e->activeSelf()) << e->name;
    // The card's own counters heard the last points before its elements were switched off.
    std::vector<std::string> shown;
    // The card's elements are addressed by position: with nothing gained and ten points lost,
    // these three read 0, -10 and -10.
    for (int i : {2, 4, 6}) shown.push_back(card->_canvasRenderer[i]->GetComponent<UIText>()->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "-10", "-10"}));
    // The first star's threshold, as the building file sets it.
    EXPECT_EQ(card->_canvasRenderer[11]->GetComponent<UIText>()->text, std::to_string(stars[0]));
}

}  // namespace
