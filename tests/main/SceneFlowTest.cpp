/*
 * Plays whole simulated runs from a chosen scene and judges them by their trace records and by the
 * engine objects still alive afterwards. Each test fills in LevelRun options, lists timed actions
 * such as a pause or a button press, and calls RunToEnd before it looks at anything that happened.
 * The run must stay in scope during the checks, because the engine they query belongs to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/App_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/save/SaveStore.hpp"
#include "support/TempFolder.hpp"

namespace {

using Lines = std::vector<Trace::Record>;

LevelRun::Options FromScene(const std::string& scene, double seconds) {
    LevelRun::Options o;
    o.scene = scene;
    o.assets = TORVANE_ASSETS_DIR;
    o.seconds = seconds;
    return o;
}

// Only a UITap names a button in ui; the other kinds used here leave it empty.
ScenarioAction At(double t, ScenarioAction::Kind kind, const std::string& ui = "") {
    ScenarioAction a;
    a.at = t;
    a.kind = kind;
    a.ui = ui;
    return a;
}

// Keeps the order of the trace, so index 0 is the earliest match.
Lines Events(const Lines& lines, const std::string& event) {
    Lines out;
    for (const auto& l : lines)
        if (l["event"] == event) out.push_back(l);
    return out;
}

TEST(SceneFlow, ARunStartsInAnySceneByNameOrBuildIndex) {
    // Both spellings must lead to the same scene: the text 3 is a build index, Building_3 a name.
    for (const std::string scene : {"3", "Building_3"}) {
        Lines lines;
        LevelRun run(FromScene(scene, 0.1), [&](const Trace::Record& r) { lines.push_back(r); });
        run.RunToEnd();
        const Lines scenes = Events(lines, "scene");
        ASSERT_EQ(scenes.size(), 1u) << scene;
        EXPECT_EQ(scenes[0]["name"], "Building_3");
        EXPECT_EQ(scenes[0]["buildIndex"], 3);
        EXPECT_EQ(Events(lines, "level_start").at(0)["building"], run.description().level.name);
    }
    // The constructor itself refuses an unknown name or an index off the list, so no run has to be
    // started.
    EXPECT_THROW(LevelRun(FromScene("Nowhere", 1)), std::invalid_argument);
    EXPECT_THROW(LevelRun(FromScene("40", 1)), std::invalid_argument);
}

// The pause card's buttons, pressed where a finger would press them.
TEST(SceneFlow, ThePauseCardsMenuLeavesThePausedLevelAndTheApplicationObjectLivesOn) {
    // Declared before the run so that it is destroyed after it; the save folder outlasts
    // everything that uses it.
    TempFolder folder;
    LevelRun::Options o = FromScene("2", 6);
    o.dataDir = folder.path() / "save";
    o.actions = {At(3, ScenarioAction::Kind::Pause), At(4, ScenarioAction::Kind::UITap, "Menu")};
    Lines lines;
    LevelRun run(o, [&](const Trace::Record& r) { lines.push_back(r); });
    // Taken before the run so that the same pointer can be compared once the menu has loaded.
    App_Manager* app = App_Manager::instance();
    ASSERT_NE(app, nullptr);
    run.RunToEnd();

    const Lines scenes = Events(lines, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Main_Menu");
    // The level is left while paused, so a time scale changed by the pause must not carry over
    // into the menu.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(App_Manager::instance(), app) << "the application object survives the load";
    ASSERT_NE(GameObject::FindWithTag("GameHasStarted"), nullptr);
    const SaveStore& store = *run.engine().Service<ProgressStore>().store();
    EXPECT_EQ(Saved_Progress::Load(store, Saved_Progress::ActiveScene()), 2);
    bool tracedSave = false;
    // One matching record is enough; saves of other keys may stand before or after it.
    for (const auto& s : Events(lines, "saved")) tracedSave |= s["key"] == "ActiveScene" && s["value"] == 2;
    EXPECT_TRUE(tracedSave);
    ASSERT_TRUE(app->_music->clip);
    EXPECT_EQ(app->_music->clip->name, "music_bed") << "the menu starts its own track again";
    EXPECT_TRUE(app->_music->isPlaying());
    EXPECT_FALSE(app->ResetMusic);
}

// The menu's play fades the menu track out and the building starts its own.
TEST(SceneFlow, TheMenusPlayHandsTheMusicToTheBuilding) {
    LevelRun::Options o = FromScene("Main_Menu", 3);
    o.actions = {At(0.5, ScenarioAction::Kind::UITap, "Play")};
    LevelRun run(o);
    run.RunToEnd();
    const App_Manager* app = App_Manager::instance();
    ASSERT_TRUE(app && app->_music->clip);
    EXPECT_EQ(run.engine().scenes().activeSceneIndex(), 1);
    EXPECT_EQ(app->_music->clip->name, "music_01");
    EXPECT_TRUE(app->_music->isPlaying());
    EXPECT_FALSE(app->ResetMusic);
}

TEST(SceneFlow, ThePauseCardsRestartBuildsTheLevelAfreshAndAHiddenButtonCannotBePressed) {
    LevelRun::Options o = FromScene("1", 8);
    // The first Restart comes while the level is playing and must be refused. The second comes a
    // second after the pause, when the card is showing.
    o.actions = {At(1, ScenarioAction::Kind::UITap, "Restart"), At(3, ScenarioAction::Kind::Pause),
                 At(4, ScenarioAction::Kind::UITap, "Restart")};
    Lines lines;
    LevelRun run(o, [&](const Trace::Record& r) { lines.push_back(r); });
    run.RunToEnd();

    const Lines taps = Events(lines, "tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]["accepted"], false) << "the pause card is hidden while the level plays";
    EXPECT_EQ(taps[1]["accepted"], true);
    const Lines starts = Events(lines, "level_start");
    // One start for the opening load and one for the accepted tap; a third would mean the refused
    // tap had worked.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["buildIndex"], 1);
    EXPECT_EQ(Time::timeScale(), 1);
    // The restart is pressed at 4 seconds, frame 240 at 60 frames a second. A larger number shows
    // that the frame count runs on through the reload.
    EXPECT_GT(starts[1]["frame"].get<int>(), 4 * 60);
}

}  // namespace
