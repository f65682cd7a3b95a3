/*
 * Plays the tutorial scene in a headless engine and checks which step the script is on, which
 * statements it raises, and which passengers and VIPs it brings. Each test gets a freshly built
 * scene, and game time moves only when a helper ticks the engine, so the waits written in a test
 * are exact frame counts. Door and button taps go through the scripted input, while boardings,
 * deliveries and VIP departures are reported by calling the score manager directly. The order of
 * waits and calls is the script under test: moving one changes the step that the next call meets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Shaft_Controller.hpp"
#include "level/Tutorial_Score_Manager.hpp"
#include "level/Tutorial_Touch_Controller.hpp"
#include "passengers/Tutorial_NPC.hpp"
#include "passengers/Tutorial_VIP.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UIService.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {
// The shipped tutorial scene, tapped through the scripted input; the statements
// raised are recorded with the step they carry.
class TutorialScript : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    Engine engine;
    // Declared after the engine, so it is destroyed before it.
    LevelSceneBuilder::Built level;
    ScriptedInputBackend* input = nullptr;
    Tutorial_Score_Manager* tutorial = nullptr;
    std::vector<int> statements;  // steps carried, -1 for a hide

    // The seed is set before the scene is built, so random draws made during building depend on it
    // too. The fixed screen size keeps tap positions such as {5, 5} meaning the same spot in every
    // run.
    void Build(uint64_t seed = 1) {
        engine.random().Seed(seed);
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        input = &engine.Service<InputSystem>().UseBackend<ScriptedInputBackend>();
        const auto d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/tutorial/tutorial.json", BuildingAsset::Use::Tutorial);
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR).Build(d, LevelSceneBuilder::Use::Tutorial);
        tutorial = dynamic_cast<Tutorial_Score_Manager*>(level.manager.get());
        // A fatal failure here also keeps the test body from running, so tests may use the pointer
        // unchecked.
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(dynamic_cast<Tutorial_Touch_Controller*>(level.touch.get()), nullptr);
        tutorial->TutorialText.Subscribe([this](Object*, const TutorialTextEventArgs& e) {
            // Steps start at 0, so -1 cannot be mistaken for a shown statement.
            statements.push_back(e.ShowText ? e.TutorialStep : -1);
        });
    }
    void SetUp() override { Build(); }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses no
        // tick: 2.1 s gives 126 frames and Seconds(kStep) gives one.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) engine.Tick(kStep);
    }
    // Unscaled time keeps advancing while the game is paused, so touch stamps stay in order then
    // too.
    double Now() const { return engine.time().unscaledTime; }
    Elevator_Controller& Car() { return *level.building.shafts[0].car; }
    // The release is stamped three frames after the press and six frames are run, so both stamps
    // lie in the past on return. Each tap therefore adds 0.1 s to a test's timeline.
    void TapAt(Vector2 p) {
        input->TouchDown(0, p, Now());
        input->TouchUp(0, Now() + 0.05);
        Seconds(0.1);
    }
    void TapDoor(int floor) {
        for (auto& door : level.building.shafts[0].doors)
            if (door->thisFloor == floor) {
                // Aims 1.2 units above the door's origin and projects through the level's camera,
                // so the tap follows the view.
                Vector3 s = level.camera->WorldToScreenPoint(door->transform().position() + Vector3{0, 1.2f, 0});
                return TapAt({s.x, s.y});
            }
        ADD_FAILURE() << "no door on floor " << floor;
    }
    void TapNothing() { TapAt({5, 5}); }  // the bottom-left corner, below the building
    template <class Kind>
    std::vector<Kind*> All() {
        std::vector<Kind*> out;
        for (auto& o : engine.objects())
            if (auto* p = o->GetComponent<Kind>(); p && !o->destroyPending()) out.push_back(p);
        return out;
    }
    std::vector<Tutorial_NPC*> Passengers() { return All<Tutorial_NPC>(); }
    // Through the script as a player would get there: a door tap, the first passenger
    // served, the hurried one left to give up.
    void ReachStepSix() {
        Seconds(2.1);
        TapDoor(2);
        Seconds(4.5);
        // Reports the boarding directly; the next call reports the delivery, which takes the
        // script to step 4.
        tutorial->StepThree();
        tutorial->AddPassenger(nullptr, {}, nullptr, false);
        // Single frames, at most 15 s of them, so the helper returns on the frame step 6 begins
        // and the callers' time limits count from there.
        for (int i = 0; i < 900 && tutorial->tutorialStep() < 6; ++i) Seconds(kStep);
        ASSERT_EQ(tutorial->tutorialStep(), 6);
    }
    // The condition is checked before each tick and once after the last, so one that already holds
    // costs no time. The frame count is truncated here, not rounded as in Seconds.
    bool TickUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            engine.Tick(kStep);
        }
        return done();
    }
};
}  // namespace

TEST_F(TutorialScript, TheFirstStatementComesAfterTwoSecondsAndEachMissBeforeTheFirstDoorTapRepeatsIt) {
    TapNothing();  // before the statement: nothing to repeat yet
    Seconds(2.1);
    EXPECT_EQ(statements, (std::vector<int>{0}));
    TapNothing();
    TapNothing();
    EXPECT_EQ(statements, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(tutorial->tutorialStep(), 0);

    TapDoor(3);
    EXPECT_EQ(tutorial->tutorialStep(), 1);
    EXPECT_TRUE(Car().moving);
    TapNothing();  // after the first door tap a miss does nothing
    EXPECT_EQ(statements.size(), 3u);
}

// The pause button is the interface's, not a tap that missed the doors: the first statement
// must not start over (and freeze half faded under the pause).
TEST_F(TutorialScript, PressingPauseBeforeTheFirstDoorTapLeavesTheFirstStatementAlone) {
    Seconds(2.5);
    ASSERT_EQ(statements, (std::vector<int>{0}));
    GameObject* pause = nullptr;
    for (auto& o : engine.objects())
        if (o->name == "Pause Button") pause = o.get();
    ASSERT_NE(pause, nullptr);
    const auto rect = engine.Service<UIService>().ScreenRect(*pause);
    ASSERT_TRUE(rect.has_value());
    TapAt(rect->center());
    EXPECT_EQ(Time::timeScale(), 0) << "the press paused the tutorial";
    EXPECT_EQ(statements, (std::vector<int>{0}));
}

TEST_F(TutorialScript, ADoorTapBeforeTheFirstStatementMakesItCarryStepOne) {
    Seconds(0.5);
    TapDoor(2);
    // With the tap's 0.1 s this makes 2.4 s, past the two-second mark. The statement carries the
    // step current when it is raised, so step 0 is never shown.
    Seconds(1.8);
    EXPECT_EQ(statements, (std::vector<int>{1}));
}

class TutorialSeeds : public TutorialScript, public ::testing::WithParamInterface<uint64_t> {
protected:
    // Replaces the base SetUp, so the scene is built once, with the parameter as its seed.
    void SetUp() override { Build(GetParam()); }
};

TEST_P(TutorialSeeds, TheFirstPassengerNeverRunsOutOfPatienceAndIsNeverPlacedWhereTheOpenCarStands) {
    Seconds(0.2);                                          // past the shafts' debounce at the start of a level
    level.building.shafts[0].shaft->SC_CallLift(3, true);  // not a tap: the script waits on
    Seconds(5);
    const int openAt = level.building.manager->GetComponent<Global_Floor_Manager>()->SingleElevatorOnFloor();
    ASSERT_EQ(openAt, 3);
    TapDoor(openAt);  // the open car's own door: the script starts, the car stays
    Seconds(1.5);
    const auto people = Passengers();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_NE(people[0]->floor, openAt);
    EXPECT_TRUE(people[0]->isFirstDude);
    Seconds(30);
    EXPECT_FALSE(people[0]->IsAngry());
    // Nobody boards, so the script is still waiting at step 2 after half a minute.
    EXPECT_EQ(tutorial->tutorialStep(), 2);
    EXPECT_EQ(statements, (std::vector<int>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialSeeds, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(TutorialScript, AFirstPassengerWhoBoardsBeforeStepTwoStillMovesTheScriptOn) {
    Seconds(2.1);
    TapDoor(1);
    Seconds(0.5);
    tutorial->StepThree();  // boarded while the script still waits out step 1
    // The early boarding does not skip step 1, but it is remembered: four seconds later the script
    // has reached step 3, with statement 2 shown on the way.
    EXPECT_EQ(tutorial->tutorialStep(), 1);
    Seconds(4);
    EXPECT_EQ(tutorial->tutorialStep(), 3);
    EXPECT_EQ(statements, (std::vector<int>{0, 1, 2}));
}

TEST_F(TutorialScript, WhileTheHurriedPassengerWaitsTouchStaysOffThroughAPauseAndComesBackAfterItGivesUp) {
    auto* touch = dynamic_cast<Tutorial_Touch_Controller*>(level.touch.get());
    Seconds(2.1);
    TapDoor(1);
    touch->ToggleTouch(false);  // as the script does for the hurried passenger
    // Resuming must not switch on touch that the script had switched off.
    tutorial->PauseGame(true);
    tutorial->PauseGame(false);
    const int carAt = Car().floor;
    // A floor the car is not on, since a tap on its own floor would leave it there whether touch
    // worked or not.
    const int elsewhere = carAt == 4 ? 2 : 4;
    TapDoor(elsewhere);
    Seconds(3);
    EXPECT_EQ(Car().floor, carAt);

    // The same pause and tap with touch on. The car moving now shows that the earlier tap was
    // stopped by touch being off, not by poor aim.
    touch->ToggleTouch(true);
    tutorial->PauseGame(true);
    tutorial->PauseGame(false);
    TapDoor(elsewhere);
    Seconds(3);
    EXPECT_EQ(Car().floor, elsewhere);
}

TEST_F(TutorialScript, TheHurriedPassengerRefusesEveryCarGivesUpAndTouchComesBack) {
    Seconds(2.1);
    TapDoor(2);
    Seconds(4.5);
    tutorial->StepThree();                                // the first passenger boarded
    tutorial->AddPassenger(nullptr, {}, nullptr, false);  // and was delivered
    ASSERT_EQ(tutorial->tutorialStep(), 4);
    // Taken before the next passenger appears; whoever is missing from this list afterwards is the
    // hurried one.
    const auto before = Passengers();
    Seconds(1.1);
    Tutorial_NPC* hurried = nullptr;
    for (Tutorial_NPC* p : Passengers())
        if (std::find(before.begin(), before.end(), p) == before.end()) hurried = p;
    ASSERT_NE(hurried, nullptr);
    // The flag is negative: false marks the second passenger.
    EXPECT_FALSE(hurried->isNotSecondDude);
    EXPECT_FALSE(hurried->BoardingRequirements(Car().EC_FloorsTravelable(), Car(), false));
    Seconds(4);
    EXPECT_EQ(tutorial->tutorialStep(), 5);
    // The passenger may be destroyed while the loop ticks, so the check below accepts either an
    // empty reference or an angry passenger.
    Ref<Tutorial_NPC> gone = hurried;
    for (int i = 0; i < 600 && tutorial->tutorialStep() == 5; ++i) Seconds(kStep);
    EXPECT_TRUE(!gone || gone->IsAngry()) << "it gave up";
    EXPECT_EQ(tutorial->tutorialStep(), 6);
    EXPECT_EQ(statements, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const int carAt = Car().floor;
    TapDoor(carAt == 4 ? 2 : 4);  // touch is back on
    Seconds(3);
    EXPECT_NE(Car().floor, carAt);
}

TEST_F(TutorialScript, TheFirstVIPComesBelowTheTopFloorNeverLosesPatienceAndBringsTheVIPPanelAndTheQuota) {
    // Subscribed before the script is run, so the score's own appearance is caught as the pair
    // {true, false}.
    std::vector<std::pair<bool, bool>> appeared;
    tutorial->UIAppear.Subscribe(
        [&](Object*, const UIAppearingEventArgs& e) { appeared.emplace_back(e.Score, e.VIPTag); });
    ReachStepSix();
    ASSERT_EQ(appeared, (std::vector<std::pair<bool, bool>>{{true, false}}));
    ASSERT_TRUE(TickUntil([&] { return !All<Tutorial_VIP>().empty(); }, 3.1)) << "no VIP within 3 s of step 6";
    Seconds(0.2);  // past its first frame, where it finds its floor
    const auto vips = All<Tutorial_VIP>();
    ASSERT_EQ(vips.size(), 1u);
    EXPECT_TRUE(vips[0]->isFirstVIP);
    EXPECT_GE(vips[0]->floor, 1);
    EXPECT_LT(vips[0]->floor, 4) << "the top floor of the play range is the last VIP's goal";

    Seconds(2.1);
    EXPECT_EQ(tutorial->tutorialStep(), 7);
    EXPECT_EQ(appeared.back(), std::make_pair(true, true));
    Seconds(4);
    EXPECT_EQ(statements, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    int changes = 0;
    // Subscribed only now, so points from the earlier steps are not counted.
    tutorial->TotalPoints.Subscribe([&](Object*, const TotalPointsEventArgs&) { ++changes; });
    Seconds(40);  // untouched, long past any VIP's patience
    EXPECT_EQ(changes, 0) << "the first VIP cost no point";
    EXPECT_EQ(All<Tutorial_VIP>().size(), 1u) << "no second VIP while the first is still here";
}

TEST_F(TutorialScript, ALaterVIPComesOnlyOnceTheLastHasLeftOnTheFloorItLeftFromWithOrdinaryPatience) {
    ReachStepSix();
    ASSERT_TRUE(TickUntil([&] { return !All<Tutorial_VIP>().empty(); }, 3.1));
    Seconds(9);
    // Nine seconds on there is still one VIP: time alone does not bring the next.
    ASSERT_EQ(All<Tutorial_VIP>().size(), 1u);
    Ref<Tutorial_VIP> first = All<Tutorial_VIP>()[0];
    // Only the departure is reported; the first VIP's object stays in the scene, which is why two
    // are expected next.
    tutorial->AddDespawnedVIP(3);  // the first VIP walked out on floor 3
    ASSERT_TRUE(TickUntil([&] { return All<Tutorial_VIP>().size() == 2; }, 3.1)) << "no VIP within 3 s";
    Seconds(0.2);
    for (Tutorial_VIP* v : All<Tutorial_VIP>())
        if (v != first.get()) {
            EXPECT_EQ(v->floor, 3);
            EXPECT_FALSE(v->isFirstVIP);
        }
}

TEST_F(TutorialScript, EachDeliveredVIPMovesTheStepOnAndTheThirdHidesTheStatementAndEndsTheTutorial) {
    ReachStepSix();
    ASSERT_TRUE(TickUntil([&] { return tutorial->tutorialStep() == 7; }, 6));
    // Drops the statements of steps 0 to 7, so the table below starts from an empty list.
    statements.clear();
    struct Delivery {
        int step;
        std::vector<int> statements;
        bool over;
    };
    // The lists are cumulative: step 8 raises its statement, step 9 raises nothing and leaves {8},
    // and step 10 adds the hide as -1 and ends the game.
    const Delivery deliveries[] = {{8, {8}, false}, {9, {8}, false}, {10, {8, -1}, true}};
    for (const Delivery& d : deliveries) {
        tutorial->AddVIP();
        EXPECT_EQ(tutorial->tutorialStep(), d.step);
        EXPECT_EQ(statements, d.statements) << "at step " << d.step;
        EXPECT_EQ(tutorial->IsGameOver(), d.over) << "at step " << d.step;
    }
}
