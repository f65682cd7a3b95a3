/*
 * Drives the main menu headlessly and checks what a player would see, what is traced and what is
 * saved. A test writes its progress with Saved before Start, because the run opens the same save
 * folder, and then acts through Press, Key and Swipe, which also let time pass so that glides and
 * cards can finish. Labels, sky and camera rig are read from the live scene, while store() opens
 * the folder afresh to read what has been saved. The last tests cover the review schedule, which
 * moves on when the menu opens.
 */
#include "app/App_Manager.hpp"
#include "app/GPGSIds.hpp"
#include "app/ProgressStore.hpp"
#include "main/MenuFlowFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/ColorUtility.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/PaletteAsset.hpp"

namespace {

std::string Label(const std::string& object) {
    GameObject* go = GameObject::Find(object);
    auto* t = go ? go->GetComponent<UIText>() : nullptr;
    return t ? t->text : "<none>";
}

// The janitor figures standing in the tower, by name.
std::vector<std::string> ShownJanitors() {
    std::vector<std::string> shown;
    for (Transform* t : GameObject::Find("Janitors")->transform().children())
        if (t->gameObject()->activeSelf()) shown.push_back(t->gameObject()->name);
    return shown;
}

// The rig's height tells which building is in view: at rest it equals the LiftPositions entry with
// the building's number.
float RigHeight() { return GameObject::Find("CameraRig")->transform().position().y; }

// The sky the menu shows against the named palette's.
void ExpectSky(const std::string& palette) {
    // The palette keeps its background as HTML colour text, so it is parsed before comparing. The
    // tolerance of 0.001 is finer than one step of an 8-bit channel, about 0.0039. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    Color want;
    ASSERT_TRUE(
        ColorUtility::TryParseHtmlString(PaletteAsset::Named(TORVANE_ASSETS_DIR, palette)->_backgroundColour, want));
    const Color sky = Camera::main()->backgroundColor;
    EXPECT_NEAR(sky.r, want.r, 1e-3) << palette;
    EXPECT_NEAR(sky.g, want.g, 1e-3) << palette;
    EXPECT_NEAR(sky.b, want.b, 1e-3) << palette;
}

// With no save at all the menu falls back to building 1, and each way up is tried: the button is
// refused and the swipe springs back.
TEST_F(MenuFlow, AFreshGameOpensOnBuildingOneWhichIsOpenAndNothingAbove) {
    Start();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->sceneNumber(), 1);
    EXPECT_FLOAT_EQ(RigHeight(), Main_Scene_Manager::LiftPositions[1]);
    EXPECT_EQ(Label("Building Name"), "The Bottoms");
    EXPECT_EQ(Label("Total Stars"), "0/30");
    EXPECT_EQ(ShownJanitors(), std::vector<std::string>{"Janitor 1"});
    EXPECT_FALSE(Press("Up")) << "the up arrow is greyed out with nothing finished";
    // Screen y grows upwards, so going from 0.7 to 0.2 drags the finger down by 480 of the 960
    // points.
    Swipe({0.5f, 0.7f}, {0.5f, 0.2f}, 0.4);  // down the screen: would move up
    EXPECT_EQ(menu()->sceneNumber(), 1);
    EXPECT_FLOAT_EQ(RigHeight(), Main_Scene_Manager::LiftPositions[1]) << "the rig settles back";
    EXPECT_TRUE(Press("Play", 2));
    ASSERT_FALSE(Events("scene").empty());
    EXPECT_EQ(Events("scene").back()["name"], "Building_1");
}

// Buildings 1-4 finished with 7 stars in all; building 5 needs 9.
TEST_F(MenuFlow, TheFrontierBuildingIsLockedUntilEnoughStarsAndNothingAboveItCanBeReached) {
    // Saved must come before Start, so that the menu already finds these values when it opens.
    Saved({{"HighestLevel", 4}, {"ActiveScene", 4}, {"Stars1", 3}, {"Stars2", 2}, {"Stars3", 1}, {"Stars4", 1}});
    Start();
    EXPECT_EQ(menu()->sceneNumber(), 4);
    EXPECT_EQ(ShownJanitors(), std::vector<std::string>{"Janitor 4"}) << "at the building last played";
    EXPECT_TRUE(Press("Up", 2.5));
    EXPECT_EQ(menu()->sceneNumber(), 5);
    ASSERT_FALSE(Events("menu", "LevelLocked").empty());
    EXPECT_EQ(Events("menu", "LevelLocked").back()["Unlocked"], false);
    EXPECT_FALSE(Press("Play")) << "a locked building shows its lock instead";
    EXPECT_TRUE(Press("Locked", 0.2));
    ASSERT_EQ(Events("menu", "Alert").size(), 1u);
    // Nine stars needed less the seven held leaves 2.
    EXPECT_EQ(Events("menu", "Alert")[0]["StarsNeeded"], 2);
    EXPECT_EQ(Label("Alert"), "Collect 2 more stars to open this building");
    EXPECT_FALSE(Press("Up")) << "building 6 cannot be reached";
    // The key does not depend on the arrow button being shown, so the limit has to hold for it
    // separately.
    Key(Key::Up);
    EXPECT_EQ(menu()->sceneNumber(), 5);
}

// Building 3 needs 5 stars: one missing has its own sentence, also after the count's.
TEST_F(MenuFlow, OneMissingStarIsSaidAsOne) {
    // 3 + 1 = 4 stars against the 5 needed leaves one missing.
    Saved({{"HighestLevel", 2}, {"ActiveScene", 3}, {"Stars1", 3}, {"Stars2", 1}});
    Start();
    EXPECT_TRUE(Press("Locked", 0.2));
    EXPECT_EQ(Label("Alert"), "Collect 1 more star to open this building");
    // Changes the store of the running game, not a second copy. With 3 + 0 stars, two are missing.
    run->engine().Service<ProgressStore>().store()->SetInt("Stars2", 0);
    Seconds(2);
    // Going down and up again arrives at building 3 anew, so its lock is shown with the changed
    // count.
    EXPECT_TRUE(Press("Down", 2.5));
    EXPECT_TRUE(Press("Up", 2.5));
    EXPECT_TRUE(Press("Locked", 0.2));
    EXPECT_EQ(Label("Alert"), "Collect 2 more stars to open this building");
    run->engine().Service<ProgressStore>().store()->SetInt("Stars2", 1);
    EXPECT_TRUE(Press("Down", 2.5));
    EXPECT_TRUE(Press("Up", 2.5));
    EXPECT_TRUE(Press("Locked", 0.2));
    EXPECT_EQ(Label("Alert"), "Collect 1 more star to open this building");
}

TEST_F(MenuFlow, WithEveryBuildingFinishedTheCreditsStandAboveTheTenth) {
    Saved({{"HighestLevel", 10}, {"ActiveScene", 12}});
    Start();
    EXPECT_EQ(menu()->sceneNumber(), 10) << "an ActiveScene beyond the buildings opens on the tenth";
    // Opening the menu may already have traced locks, so the number is noted here and only has to
    // stay the same on the way up.
    const size_t locks = Events("menu", "LevelLocked").size();
    EXPECT_TRUE(Press("Up", 3));
    EXPECT_EQ(menu()->sceneNumber(), Main_Scene_Manager::CreditsPosition);
    ASSERT_EQ(Events("menu", "OpenCredits").size(), 1u);
    EXPECT_EQ(Events("menu", "OpenCredits")[0]["CreditsOpened"], true);
    EXPECT_EQ(Events("menu", "LevelLocked").size(), locks) << "the credits raise no lock";
    EXPECT_FALSE(menu()->busy()) << "the credits card clears the busy flag once shown";
    EXPECT_TRUE(Press("Down", 3));
    EXPECT_EQ(menu()->sceneNumber(), 10);
    EXPECT_EQ(Events("menu", "OpenCredits").back()["CreditsOpened"], false);
    // Coming down from the credits does trace a lock line for the tenth building, marked by
    // ForCreditScene.
    EXPECT_EQ(Events("menu", "LevelLocked").back()["ForCreditScene"], true);
    EXPECT_FALSE(menu()->busy());
}

// Players edit their saves: numbers the game never writes still give a menu that works.
TEST_F(MenuFlow, AnEditedSaveBeyondTheTenthBuildingStopsAtTheCredits) {
    Saved({{"HighestLevel", 50}, {"ActiveScene", 12}, {"Theme", 40}});
    Start();
    EXPECT_EQ(menu()->sceneNumber(), 10);
    ExpectSky("10_the_airlock");
    EXPECT_TRUE(Press("Up", 4));
    EXPECT_EQ(menu()->sceneNumber(), Main_Scene_Manager::CreditsPosition);
    // Without a limit at the credits, a highest level of 50 would let the menu climb past its last
    // position.
    EXPECT_FALSE(Press("Up", 4)) << "nothing above the credits";
    Key(Key::Up, 4);
    EXPECT_EQ(menu()->sceneNumber(), Main_Scene_Manager::CreditsPosition);
    EXPECT_TRUE(Press("Options", 0.5));
    EXPECT_EQ(Label("Theme Label"), "Theme: Building") << "an unknown theme reads as the default";
    EXPECT_TRUE(Press("Theme", 0.2));
    // An unknown theme counts as the default in the cycle too, so the next press gives the first
    // theme, 0.
    EXPECT_EQ(store().GetInt("Theme"), 0);
}

TEST_F(MenuFlow, AStarredBuildingShowsItsStarsAndBestScore) {
    // 3 + 2 stars make the 5 of 30, which is three for each of ten buildings. Building 2 has two
    // of its own, so the bud stands in the third place.
    Saved({{"HighestLevel", 2}, {"ActiveScene", 2}, {"Stars1", 3}, {"Stars2", 2}, {"Highscore2", 23}});
    Start();
    EXPECT_EQ(Label("Building Name"), "Taluse");
    EXPECT_EQ(Label("Best Score"), "23");
    EXPECT_EQ(Label("Total Stars"), "5/30");
    // Goes through the engine's objects and reads each one's own active flag, so a hidden star can
    // be told apart by name. A name no object carries reads as not shown.
    auto shown = [this](const std::string& name) {
        for (const auto& o : run->engine().objects())
            if (o && o->name == name) return o->activeSelf();
        return false;
    };
    EXPECT_TRUE(shown("Star 2"));
    EXPECT_FALSE(shown("Star 3"));
    EXPECT_TRUE(shown("Star Bud 3"));
    EXPECT_FALSE(shown("Star Bud 2"));
    EXPECT_TRUE(Press("Down", 2.5));
    EXPECT_EQ(Label("Building Name"), "The Bottoms");
    EXPECT_EQ(store().GetInt("ActiveScene"), 1) << "the glide's end remembers the building";
}

TEST_F(MenuFlow, TheThemeButtonCyclesTheOfferedThemesAndRemembersTheChoice) {
    Saved({{"HighestLevel", 2}});
    Start();
    EXPECT_TRUE(Press("Options", 0.5));
    std::vector<int> seen;
    // With no saved theme the cycle starts from -1, the building's own colours, so five presses
    // run through 0 to 3 and come back to -1. The sixth press below starts again at 0.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Press("Theme", 0.1));
        seen.push_back(Events("menu", "ChangeTheme").back()["ThemeNumber"].get<int>());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(Label("Theme Label"), "Theme: Building");
    EXPECT_TRUE(Press("Theme", 0.1));
    EXPECT_EQ(store().GetInt("Theme"), 0);
    EXPECT_EQ(Label("Theme Label"), "Theme: Classic");
}

TEST_F(MenuFlow, TheMenuWearsTheShownBuildingsColoursUntilAThemeIsChosen) {
    Saved({{"HighestLevel", 2}});
    Start();
    ExpectSky("01_the_bottoms");
    EXPECT_TRUE(Press("Up", 2.5));
    ExpectSky("02_taluse");
    EXPECT_TRUE(Press("Options", 0.5));
    EXPECT_TRUE(Press("Theme", 0.1));
    ExpectSky("00_theme");
    // The options block moving between buildings, so they have to be closed before Down can work.
    EXPECT_TRUE(Press("Close Options", 0.5));
    EXPECT_TRUE(Press("Down", 2.5));
    ExpectSky("00_theme");

    // The old run is destroyed before the new one is made. The temporary folder belongs to the
    // fixture and stays, so the chosen theme must come from the save. The lines are cleared
    // because Events searches everything recorded so far.
    run.reset();  // the game closed and opened again
    lines.clear();
    Start();
    ExpectSky("00_theme");
}

TEST_F(MenuFlow, TheResetAsksFirstThenKeepsOnlyTheMuteSwitchesAndStartsTheGameAfresh) {
    Saved({{"HighestLevel", 3}, {"Stars1", 3}, {"Theme", 2}}, {{"MuteMusic", true}, {"TutorialPlayed", true}});
    Start();
    EXPECT_TRUE(Press("Options", 0.5));
    EXPECT_FALSE(Press("Reset Yes", 0.1)) << "no confirm before the question";
    EXPECT_TRUE(Press("Reset", 0.5));
    EXPECT_EQ(Label("Reset Label"), "Are you sure? Your stars and scores will be lost");
    EXPECT_TRUE(Press("Reset No", 0.5));
    EXPECT_EQ(Label("Reset Label"), "Reset all progress");
    EXPECT_TRUE(Press("Reset", 0.5));
    EXPECT_TRUE(Press("Reset Yes", 0.2));
    // Read only after the reset was confirmed, so it shows the folder as the reset left it.
    const SaveStore after = store();
    EXPECT_FALSE(after.HasKey("HighestLevel"));
    EXPECT_FALSE(after.HasKey("TutorialPlayed"));
    EXPECT_FALSE(after.HasKey("Theme"));
    EXPECT_TRUE(after.GetBool("MuteMusic"));
    // The test never saved MuteSFX, so its presence shows that the reset writes both switches
    // back, even one that was not set.
    EXPECT_TRUE(after.HasKey("MuteSFX"));
    const Lines scenes = Events("scene");
    // The first scene line is the menu opened by Start, and the reset adds the two after it. The
    // assertion guards the indexing.
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], "Starting_Scene");
    EXPECT_EQ(scenes[2]["name"], "Tutorial") << "progress gone, the start screen opens the tutorial";
}

TEST_F(MenuFlow, TheLevelUpGlideRisesToTheNewBuildingAtAGentlerPace) {
    Saved({{"HighestLevel", 1}, {"ActiveScene", 1}, {"Stars1", 3}});
    // Starts inside a level because LevelUpPlay has to be set on the running App_Manager before
    // the menu loads. The menu clears the flag as it opens, so the glide plays once.
    Start("Building_1");
    App_Manager::instance()->LevelUpPlay = true;
    run->engine().scenes().RequestLoad("Main_Menu");
    Seconds(0.1);
    ASSERT_NE(menu(), nullptr);
    const auto openings = Events("menu", "OpeningAnimation");
    ASSERT_EQ(openings.size(), 1u);
    // The opening is traced twice: with TurnStuffOn false when the glide begins and true when it
    // has arrived.
    EXPECT_EQ(openings[0]["TurnStuffOn"], false);
    EXPECT_FALSE(App_Manager::instance()->LevelUpPlay);
    Seconds(5);
    EXPECT_EQ(menu()->sceneNumber(), 2);
    EXPECT_FLOAT_EQ(RigHeight(), Main_Scene_Manager::LiftPositions[2]);
    ASSERT_EQ(Events("menu", "OpeningAnimation").size(), 2u);
    EXPECT_EQ(Events("menu", "OpeningAnimation")[1]["TurnStuffOn"], true);
    EXPECT_TRUE(Events("menu", "LevelLocked").size() == 1u) << "the glide itself raises no lock";
    EXPECT_EQ(store().GetInt("ActiveScene"), 2);
    EXPECT_EQ(ShownJanitors(), std::vector<std::string>{"Janitor 2"}) << "the janitor waits at the new building";
}

// The tenth building won for the first time: the glide rises on to the credits.
TEST_F(MenuFlow, TheLevelUpGlideFromTheTenthEndsOnTheCreditsAndTheWayBackIsOpen) {
    Saved({{"HighestLevel", 10}, {"ActiveScene", 10}});
    Start("Building_10");
    App_Manager::instance()->LevelUpPlay = true;
    run->engine().scenes().RequestLoad("Main_Menu");
    // Longer than the other level-up test, since the credits card has to come in after the glide
    // before busy() clears.
    Seconds(8);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->sceneNumber(), Main_Scene_Manager::CreditsPosition);
    EXPECT_FALSE(menu()->busy()) << "the credits card has come in";
    const auto openings = Events("menu", "OpeningAnimation");
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[1]["ForCreditScene"], true);
    // Compared exactly: 0.4 held as a float and widened to double would be about 0.400000006 and
    // fail.
    EXPECT_EQ(Events("menu", "OpenCredits").back()["Multiplier"], 0.4) << "as written, not a float's double";
    EXPECT_EQ(store().GetInt("ActiveScene"), 10) << "the credits are never the building last shown";
    EXPECT_TRUE(Press("Down", 4));
    EXPECT_EQ(menu()->sceneNumber(), 10);
    EXPECT_TRUE(Press("Play", 2)) << "the play panel is back";
}

// A long drag moves one building in either direction, a short one lets the rig settle back where
// it was, and with the options open even a long one does nothing.
TEST_F(MenuFlow, SwipesMoveOneBuildingShortDragsSettleAndTheOptionsStopThem) {
    Saved({{"HighestLevel", 3}, {"ActiveScene", 2}});
    Start();
    Swipe({0.5f, 0.75f}, {0.5f, 0.25f}, 0.4);  // down the screen: the next building up
    EXPECT_EQ(menu()->sceneNumber(), 3);
    Swipe({0.5f, 0.25f}, {0.5f, 0.75f}, 0.4);
    EXPECT_EQ(menu()->sceneNumber(), 2);
    Swipe({0.5f, 0.5f}, {0.5f, 0.47f}, 0.3);
    // 0.5 of 540 is 270, and 0.47 of 960 is 451.2. The 28.8 points travelled are too few to change
    // the building.
    EXPECT_EQ(Events("swipe").back()["to"], Trace::Record({270.0, 451.2}))
        << "the point as given, not a float's double";
    EXPECT_EQ(menu()->sceneNumber(), 2);
    EXPECT_FLOAT_EQ(RigHeight(), Main_Scene_Manager::LiftPositions[2]);
    EXPECT_TRUE(Press("Options", 0.5));
    Swipe({0.5f, 0.75f}, {0.5f, 0.25f}, 0.4);
    EXPECT_EQ(menu()->sceneNumber(), 2) << "the options hold the carousel still";
}

// Up and PageUp do the same, taking building 1 to 2 and then to 3. Escape opens the options and
// closes them again, and Enter plays the building in view.
TEST_F(MenuFlow, KeysMoveOpenAndCloseAsTheButtonsDo) {
    Saved({{"HighestLevel", 3}, {"ActiveScene", 1}});
    Start();
    Key(Key::Up, 2.5);
    Key(Key::PageUp, 2.5);
    EXPECT_EQ(menu()->sceneNumber(), 3);
    Key(Key::Down, 2.5);
    EXPECT_EQ(menu()->sceneNumber(), 2);
    Key(Key::Escape, 0.5);
    EXPECT_EQ(Events("menu", "OptionsSelect").back()["OptionsOpen"], true);
    Key(Key::Up, 2.5);
    EXPECT_EQ(menu()->sceneNumber(), 2) << "the options take the arrows";
    Key(Key::Escape, 0.5);
    EXPECT_EQ(Events("menu", "OptionsSelect").back()["OptionsOpen"], false);
    Key(Key::Enter, 2);
    EXPECT_EQ(Events("scene").back()["name"], "Building_2");
}

TEST_F(MenuFlow, TheCreditsFromTheOptionsLieAboveThemAndCloseBackToThem) {
    Start();
    EXPECT_TRUE(Press("Options", 0.5));
    EXPECT_TRUE(Press("Credits", 0.5));
    // The press is refused while the credits lie on top, and the same press works once they are
    // closed, so the options stayed open underneath.
    EXPECT_FALSE(Press("Theme", 0.1)) << "the card covers the options";
    EXPECT_TRUE(Press("Close Credits", 0.5));
    EXPECT_TRUE(Press("Theme", 0.1));
}

TEST_F(MenuFlow, TheSoundSwitchesShowTheirStateAndTheTutorialAndQuitLeaveTheMenu) {
    Start();
    EXPECT_TRUE(Press("Options", 0.5));
    // The "Off" image is the mute mark: disabled while the sound plays, enabled once it is muted.
    EXPECT_FALSE(GameObject::Find("Music Off")->GetComponent<UIImage>()->enabled());
    EXPECT_TRUE(Press("Music", 0.2));
    EXPECT_TRUE(Press("Sound", 0.2));
    EXPECT_TRUE(GameObject::Find("Music Off")->GetComponent<UIImage>()->enabled());
    EXPECT_TRUE(GameObject::Find("Sound Off")->GetComponent<UIImage>()->enabled());
    EXPECT_TRUE(store().GetBool("MuteMusic"));
    EXPECT_TRUE(store().GetBool("MuteSFX"));
    EXPECT_TRUE(Press("Tutorial", 0.5));
    EXPECT_EQ(Events("scene").back()["name"], "Tutorial");

    // The Tutorial button has left the menu, so it is loaded again and its options reopened to
    // reach Quit.
    run->engine().scenes().RequestLoad("Main_Menu");
    Seconds(0.5);
    EXPECT_TRUE(Press("Options", 0.5));
    // Tapped directly and not with Press, which would go on waiting for the engine's clock after
    // the game has quit. Advance returns false once the run is over, and 30 frames, half a second,
    // is the most it may take.
    run->session().TapUI("Quit");
    bool going = true;
    for (int frame = 0; frame < 30 && going; ++frame) going = run->Advance();
    EXPECT_FALSE(going) << "the game quits";
}

// "Leaderboard" opens the board of the building in view, while "Leaderboards" in the options lists
// them all. Both use the same screen, so its title and rows have to be filled anew each time.
TEST_F(MenuFlow, TheGameServiceButtonsShowItsRecordsInTheGame) {
    Saved({{"HighestLevel", 2}, {"ActiveScene", 2}});
    Start();
    EXPECT_TRUE(Press("Leaderboard", 0.5));
    EXPECT_EQ(Label("Game Service Title"), "Leaderboard") << "one building's board";
    EXPECT_EQ(Label("Service Name 1"), "Taluse");
    EXPECT_EQ(Label("Service Value 1"), "No score yet");
    EXPECT_EQ(Label("Service Name 2"), "");
    EXPECT_FALSE(Press("Play")) << "the screen lies over the menu";
    EXPECT_TRUE(Press("Close Service", 0.5));
    EXPECT_TRUE(Press("Options", 0.5));
    EXPECT_TRUE(Press("Achievements", 0.5));
    EXPECT_EQ(Label("Service Name 8"), "Above all");
    EXPECT_EQ(Label("Service Value 8"), "0%");
    Key(Key::Escape, 0.5);
    // Works without opening the options again, since Escape closed only the service screen above
    // them.
    EXPECT_TRUE(Press("Leaderboards", 0.5));
    EXPECT_EQ(Label("Game Service Title"), "Leaderboards");
    EXPECT_EQ(Label("Service Name 10"), "The Airlock");
}

// The schedule's later steps, from a level to the menu (the run's clock is fixed, so the
// last opening is placed that many days before it).
struct ReviewCase {
    // Also the name of the generated test, so it may hold only letters and digits, as GoogleTest
    // requires.
    const char* name;
    int highest;
    int request;     // "requestForReview" saved before; -1 none
    double daysAgo;  // "lastOpenedTicks" that long before now
    int requestAfter;
    bool ticksRenewed;
};

// Adds the parameter to the menu fixture, so each case gets its own temporary folder and run.
class ReviewSchedule : public MenuFlow, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewSchedule, StepsOnlyOnAStartMoreThanAWeekAfterTheFirstStep) {
    const ReviewCase& c = GetParam();
    // A tick is 100 nanoseconds: 86,400 seconds times 10,000,000 ticks.
    constexpr int64_t TicksPerDay = 864'000'000'000;
    Saved({{"HighestLevel", c.highest}, {"ActiveScene", 1}});
    // Begins in a level so that the schedule's values can be put in place before the menu opens
    // and reads them.
    Start("Building_1");
    SaveStore& save = *run->engine().Service<ProgressStore>().store();
    const int64_t now = run->engine().clock().utcNowTicks();
    // For 6.9 days this goes back 5,961,600,000,000 ticks, just short of the week's
    // 6,048,000,000,000; 7.1 days goes just past it.
    const int64_t last = now - static_cast<int64_t>(c.daysAgo * TicksPerDay);
    save.SetLong("lastOpenedTicks", last);
    if (c.request >= 0) save.SetInt("requestForReview", c.request);
    run->engine().scenes().RequestLoad("Main_Menu");
    Seconds(0.5);
    ASSERT_NE(menu(), nullptr);
    // The default of -1 keeps a key that was never written apart from a stored 0.
    EXPECT_EQ(store().GetInt("requestForReview", -1), c.requestAfter);
    EXPECT_EQ(store().GetLong("lastOpenedTicks"), c.ticksRenewed ? now : last);
}

// The cases lie on both sides of each condition: four buildings against five, and 6.9 days against
// 7.1. A step renews the ticks as well, and at 2 nothing moves any more, however long ago the last
// opening was.
INSTANTIATE_TEST_SUITE_P(MenuFlow, ReviewSchedule,
                         ::testing::Values(ReviewCase{"FewBuildingsWaitForTheFifth", 4, -1, 30, -1, false},
                                           ReviewCase{"TheFirstStepAtTheFifth", 5, 0, 30, 1, true},
                                           ReviewCase{"AWeekIsNotEnough", 6, 1, 6.9, 1, false},
                                           ReviewCase{"MoreThanAWeekAfterTheFirstStep", 6, 1, 7.1, 2, true},
                                           ReviewCase{"TheLastStepStays", 10, 2, 30, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFlow, TheReviewScheduleOnlyRecordsItsSteps) {
    Saved({{"HighestLevel", 5}});
    Start();
    Seconds(0.5);
    int written = 0;
    // Adds 1 for each save of that key and 0 for other keys. No ticks were saved beforehand, so
    // the menu first writes the missing value and then writes it again with the step.
    for (const auto& s : Events("saved")) written += s["key"] == "lastOpenedTicks";
    EXPECT_EQ(written, 2) << "absent, then stepped";
    EXPECT_EQ(store().GetInt("requestForReview"), 1);
}

}  // namespace
