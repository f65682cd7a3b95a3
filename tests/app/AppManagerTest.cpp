/*
 * Runs the application object in a real engine and checks its life across scene loads, its music,
 * ambience, achievement reports and its reaction when the player leaves the app. Build creates the
 * object, LoadLevel and LoadMenu switch scenes, and Frames lets first-frame work such as signing
 * in happen. Loading the level scene fills `level`, so a test must load it before using
 * `level.manager`, and must subscribe again after a reload. What the object sends out is read back
 * from the recording service.
 */
#include <optional>

#include "AppFixture.hpp"
#include "app/App_Manager.hpp"
#include "app/In_Game_Audio_Manager.hpp"
#include "app/Saved_Progress.hpp"
#include "app/Sound.hpp"
#include "level/Score_Manager.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/AppBuilder.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {

constexpr float City = 0.5f;  // each ambience layer's volume as set on the application object

class AppManagerTest : public AppTest {
protected:
    // Overwritten each time Building_1 is built, so a manager pointer or subscription from an
    // earlier load does not carry over.
    LevelSceneBuilder::Built level;

    AppManagerTest() {
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        // The position in this list is the index LoadNow takes: 1 is the level, 2 the menu.
        engine.scenes().SetBuildList({"Starting_Scene", "Building_1", "Main_Menu"});
        // Capturing `this` is sound because the engine that keeps the builder is a member of the
        // same fixture.
        engine.scenes().SetBuilder("Building_1", [this](Engine& e) {
            level = LevelSceneBuilder(e, TORVANE_ASSETS_DIR)
                        .Build(BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json"));
        });
    }

    App_Manager* Build(AppBuilder::FirstScene first = AppBuilder::FirstScene::StartScreen) {
        return AppBuilder(engine, TORVANE_ASSETS_DIR).Build(first);
    }
    void LoadLevel() { engine.scenes().LoadNow(engine, 1); }
    void LoadMenu() { engine.scenes().LoadNow(engine, 2); }
    // Ten lost points from nothing earned end the level (and earn achievement 3).
    void LoseTheLevel() {
        // A failed ASSERT below leaves only this helper; the calling test would carry on.
        for (int i = 0; i < 10; ++i) level.manager->LosePoints(-1);
        ASSERT_TRUE(level.manager->IsGameOver());
    }
    // A missing clip reads as an empty name, so a comparison fails instead of following a null
    // pointer.
    static std::string Track(const App_Manager& app) { return app._music->clip ? app._music->clip->name : ""; }
};

TEST_F(AppManagerTest, TheApplicationObjectIsTaggedKeptAcrossScenesAndSignsInAtItsFirstFrame) {
    App_Manager* app = Build();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(App_Manager::instance(), app);
    EXPECT_EQ(GameObject::FindWithTag("GameHasStarted"), app->gameObject());
    EXPECT_EQ(Track(*app), "music_bed") << "the menu track starts by itself";
    EXPECT_TRUE(app->_music->isPlaying());
    // Building alone must not sign in; the first tick does, and the two scene loads further down
    // must not repeat it.
    EXPECT_EQ(service->signIns, 0);
    Frames(1);
    EXPECT_EQ(service->signIns, 1);

    LoadLevel();
    LoadMenu();
    Frames(1);
    EXPECT_EQ(GameObject::FindWithTag("GameHasStarted"), app->gameObject());
    EXPECT_TRUE(app->_music->isPlaying());
    EXPECT_EQ(service->signIns, 1);
}

TEST_F(AppManagerTest, ASecondCopyRemovesItselfAndTheFirstKeepsItsMusicAndFlags) {
    App_Manager* first = Build();
    first->LevelUpPlay = true;
    Frames(1);
    // The second Build makes a copy but hands back the first object. The frame after it lets the
    // copy finish removing itself before the tags are counted.
    EXPECT_EQ(Build(), first);
    Frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("GameHasStarted").size(), 1u);
    EXPECT_TRUE(first->LevelUpPlay);
    EXPECT_TRUE(first->_music->isPlaying());
    EXPECT_EQ(service->signIns, 1) << "the copy never signs in again";
    int musicPlaying = 0;
    // Goes through every object in the engine, since a leftover copy could play from an object the
    // test holds no pointer to. The group test leaves out sources that are not music.
    for (auto& o : engine.objects())
        for (auto* s : o->GetComponents<AudioSource>())
            if (s->isPlaying() && s->outputGroup == "Music") ++musicPlaying;
    EXPECT_EQ(musicPlaying, 1) << "only one music over the scenes";
}

// The expected shares follow low = 1.2 - n / 10 and high = n / 10, with n held to 1..11. Building
// 5 gives 0.7 and 0.5; 99 counts as 11 and gives 0.1 and 1.1; -3 and a missing value count as 1.
struct MixCase {
    const char* name;
    std::optional<int> saved;  // "ActiveScene"
    float low;                 // share of the set volume
    float high;
};
// Lets the test framework name the case in a failure message instead of dumping its bytes.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class AmbienceMix : public AppManagerTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(AmbienceMix, FollowsTheSavedBuildingWhenCreated) {
    // Saved before Build, because the mix is checked straight after creation with no frame in
    // between.
    if (GetParam().saved) Saved_Progress::Save(store(), Saved_Progress::ActiveScene(), *GetParam().saved);
    App_Manager* app = Build();
    EXPECT_FLOAT_EQ(app->oriLowerVolume, City);
    EXPECT_FLOAT_EQ(app->_lowerCityScape->volume, City * GetParam().low);
    EXPECT_FLOAT_EQ(app->_higherCityScape->volume, City * GetParam().high);
}

// An edited save is held to the buildings and the credits, so no layer goes negative.
INSTANTIATE_TEST_SUITE_P(Buildings, AmbienceMix,
                         ::testing::Values(MixCase{"Absent", std::nullopt, 1.1f, 0.1f}, MixCase{"First", 1, 1.1f, 0.1f},
                                           MixCase{"Fifth", 5, 0.7f, 0.5f}, MixCase{"Last", 10, 0.2f, 1.0f},
                                           MixCase{"Edited99", 99, 0.1f, 1.1f},
                                           MixCase{"EditedNegative", -3, 1.1f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppManagerTest, TheAmbienceCrossFadesAtItsSpeedOnRealTimeAndASpeedOfZeroChangesAtOnce) {
    App_Manager* app = Build();
    // With game time stopped, a fade that still advances must be running on real time.
    engine.SetTimeScale(0);
    // With nothing saved the low layer starts at 0.5 * 1.1 = 0.55 and heads for 0.05. After 30
    // frames it must lie strictly between the two; after 33 more, 1.05 s in all, both layers must
    // have arrived.
    app->AdjustCityscapeLevel(11, 1.0f);
    Seconds(0.5);
    const float low = app->_lowerCityScape->volume;
    EXPECT_LT(low, City * 1.1f);
    EXPECT_GT(low, City * 0.1f);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(app->_lowerCityScape->volume, City * 0.1f);
    EXPECT_FLOAT_EQ(app->_higherCityScape->volume, City * 1.1f);

    // No frame runs before the checks, so speed 0 has to set 0.45 and 0.15 inside the call.
    app->AdjustCityscapeLevel(3, 0.0f);
    EXPECT_FLOAT_EQ(app->_lowerCityScape->volume, City * 0.9f);
    EXPECT_FLOAT_EQ(app->_higherCityScape->volume, City * 0.3f);
}

TEST_F(AppManagerTest, AchievementsAreReportedOnceEachInTheOrderLoggedThenForgotten) {
    App_Manager* app = Build();
    Frames(1);
    // The repeated 3 and 1 are dropped, and 8 and -1 have no achievement, which leaves 3, 1, 7 in
    // the order first logged.
    for (int n : {3, 1, 3, 7, 8, -1, 1}) app->LogAchievement(n);
    EXPECT_TRUE(service->progress.empty()) << "nothing is sent when logged";
    app->DisplayAchievement();
    EXPECT_EQ(service->progress, (std::vector<std::string>{"achievement_3", "achievement_1", "achievement_7"}));
    EXPECT_EQ(service->percents, (std::vector<double>{100, 100, 100}));
    app->DisplayAchievement();
    EXPECT_EQ(service->progress.size(), 3u) << "an empty list sends nothing";
}

TEST_F(AppManagerTest, AnAchievementEarnedInAnAbandonedLevelIsReportedAtTheEndOfTheNextLevel) {
    App_Manager* app = Build(AppBuilder::FirstScene::Level);
    LoadLevel();
    Frames(1);
    // The log belongs to the application object, so reloading the level does not lose it.
    app->LogAchievement(5);
    LoadLevel();  // restarted before its end
    Frames(1);
    // As the end card does when the level ends.
    level.manager->GameEnd.Subscribe([app](Object*, const GameEndEventArgs&) { app->DisplayAchievement(); });
    LoseTheLevel();
    // The loss that ends the level logs its own achievement in time for that report.
    EXPECT_EQ(service->progress, (std::vector<std::string>{"achievement_5", "achievement_3"}));

    LoadLevel();
    Frames(1);
    app->DisplayAchievement();
    EXPECT_EQ(service->progress.size(), 2u);  // each reported once
}

TEST_F(AppManagerTest, RestartingTheMusicPlaysTheTracksClipAtItsVolume) {
    App_Manager* app = Build();
    app->ResetMusic = true;
    // Restarting uses up the ResetMusic request and also brings in the track's own volume, 0.6
    // here.
    app->RestartMusic(3);
    EXPECT_FALSE(app->ResetMusic);
    EXPECT_EQ(Track(*app), "music_03");
    EXPECT_TRUE(app->_music->isPlaying());
    EXPECT_FLOAT_EQ(app->musicVolume, 0.6f);
    // The argument scales the track's volume instead of replacing it: 0.5 * 0.6 = 0.3.
    app->MusicVolume(0.5f);
    EXPECT_FLOAT_EQ(app->_music->volume, 0.3f);

    app->ResetMusic = true;
    // An unknown track still clears the request, so it is not left waiting.
    app->RestartMusic(42);
    EXPECT_FALSE(app->ResetMusic);
    EXPECT_EQ(Track(*app), "music_03") << "a track the scene lacks keeps the present music";
    EXPECT_TRUE(app->_music->isPlaying());
}

TEST_F(AppManagerTest, ALevelStartedDirectlyPlaysItsOwnTrackFromItsFirstFrame) {
    App_Manager* app = Build(AppBuilder::FirstScene::Level);
    // Unlike the start screen, which opens with the menu track, starting at the level leaves the
    // choice of track to the level itself.
    LoadLevel();
    Frames(1);
    EXPECT_EQ(Track(*app), "music_01");
    EXPECT_TRUE(app->_music->isPlaying());
    EXPECT_FALSE(app->ResetMusic);
}

TEST_F(AppManagerTest, LeavingALevelResetsTheMusicButRestartingOneKeepsItUntilItIsOver) {
    App_Manager* app = Build();
    LoadLevel();
    Frames(1);
    auto* sound = level.manager->GetComponent<In_Game_Audio_Manager>();
    sound->RestartMusic();
    EXPECT_FALSE(app->ResetMusic) << "restarting a level that is not over keeps the music";
    // Leaving requests a reset even though the level is not over, unlike the restart above.
    sound->ExitLevelRestartMusic();
    EXPECT_TRUE(app->ResetMusic);

    // Cleared by hand so that the next check can only see a request made by restarting a finished
    // level.
    app->ResetMusic = false;
    LoseTheLevel();
    sound->RestartMusic();
    EXPECT_TRUE(app->ResetMusic);
    LoadLevel();
    Frames(1);
    EXPECT_EQ(Track(*app), "music_01") << "the restarted level starts its own track";
}

class ApplicationLeaves : public AppManagerTest, public ::testing::WithParamInterface<bool> {
protected:
    // true: sent to the background; false: loses focus.
    void Leave() { GetParam() ? engine.SendApplicationPause(true) : engine.SendApplicationFocus(false); }
    // The opposite signal to Leave. Sent on its own to a running level, it must raise no pause
    // event.
    void Return() { GetParam() ? engine.SendApplicationPause(false) : engine.SendApplicationFocus(true); }
};

TEST_P(ApplicationLeaves, PausesARunningLevelOnlyAndSilently) {
    Build();
    LoadLevel();
    Frames(1);
    std::vector<GamePauseEventArgs> pauses;
    level.manager->GamePause.Subscribe([&](Object*, const GamePauseEventArgs& e) { pauses.push_back(e); });
    Return();
    EXPECT_TRUE(pauses.empty());
    Leave();
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_TRUE(pauses[0].wasGamePaused);
    EXPECT_TRUE(pauses[0].onAppClose);
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(1);
    // Looks through all objects after a frame has run, so a cue created by the pause would be
    // found wherever it was attached.
    for (auto& o : engine.objects()) EXPECT_EQ(o->GetComponent<Sound>(), nullptr) << "no pause cue on app close";

    // The level has to run again before it can be lost. The list is cleared afterwards, so events
    // from resuming or losing do not count against the next Leave.
    level.manager->PauseGame(false);
    LoseTheLevel();
    pauses.clear();
    Leave();
    EXPECT_TRUE(pauses.empty()) << "a level that is over stays as it is";

    LoadMenu();
    Frames(1);
    Leave();  // no level: nothing happens
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(PauseOrFocus, ApplicationLeaves, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Paused" : "LostFocus"; });

}  // namespace
