/*
 * Checks the two ways out of a level, to a menu scene or back into the same one, and what each
 * leaves in the save store. The fixture registers a build list and points the progress store at a
 * temporary folder; Enter then loads a scene and gives it a manager. Each test pauses, calls the
 * manager, and needs one more tick before it looks at the active scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "level/Level_Scene_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/save/SaveStore.hpp"
#include "support/TempFolder.hpp"

namespace {

// Leaving a scene by the scene control: which scene comes next and what is saved.
struct LeaveCase {
    std::string name;
    std::string from;
    bool goToStartScene;
    std::string expectedScene;
    bool savesActiveScene;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LevelSceneManagerTest : public ::testing::Test {
protected:
    LevelSceneManagerTest() {
        // The position in this list is the build index: Building_3 is 3 and Building_4 is 4, the
        // numbers that the restart and save checks rest on.
        engine.scenes().SetBuildList(
            {"Starting_Scene", "Building_1", "Building_2", "Building_3", "Building_4", "Tutorial", "Main_Menu"});
        engine.Service<ProgressStore>().UseFolder(folder.path());
    }
    // The manager is added only after the scene is loaded, and gets one tick before the test uses
    // it.
    Level_Scene_Manager* Enter(const std::string& scene) {
        engine.scenes().LoadNow(engine, engine.scenes().IndexOf(scene));
        GameObject* go = engine.CreateGameObject("GameManager");
        go->tag = "GameManager";
        auto* lsm = go->AddComponent<Level_Scene_Manager>();
        engine.Tick(0.02);
        return lsm;
    }
    SaveStore& store() { return *engine.Service<ProgressStore>().store(); }

    // Declared before the engine, so the folder outlives the engine and the store that writes into
    // it.
    TempFolder folder;
    Engine engine;
};

class Leaving : public LevelSceneManagerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, APausedSceneGoesOnAtFullSpeed) {
    const LeaveCase& c = GetParam();
    Level_Scene_Manager* lsm = Enter(c.from);
    // Set after the manager's first tick, so the flag has to be read when MainMenu runs.
    lsm->goToStartScene = c.goToStartScene;
    engine.SetTimeScale(0);
    lsm->MainMenu();
    // Checked before the next tick: the time scale must be restored by the call itself, not by the
    // scene change.
    EXPECT_EQ(Time::timeScale(), 1) << "a paused level leaves at full speed";
    engine.Tick(0.02);
    EXPECT_EQ(engine.scenes().activeSceneName(), c.expectedScene);
    EXPECT_EQ(store().HasKey("ActiveScene"), c.savesActiveScene);
    if (c.savesActiveScene) {
        EXPECT_EQ(Saved_Progress::Load(store(), Saved_Progress::ActiveScene()), engine.scenes().IndexOf(c.from));
    }
}

// Only the building is remembered, as index 4; the tutorial saves nothing, whichever scene follows
// it.
INSTANTIATE_TEST_SUITE_P(Scenes, Leaving,
                         ::testing::Values(LeaveCase{"ALevelForTheMenu", "Building_4", false, "Main_Menu", true},
                                           LeaveCase{"TheTutorialForTheMenu", "Tutorial", false, "Main_Menu", false},
                                           LeaveCase{"TheFirstCompletedTutorialForTheStartScreen", "Tutorial", true,
                                                     "Starting_Scene", false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(LevelSceneManagerTest, RestartReloadsTheSameBuildIndexAtFullSpeed) {
    Level_Scene_Manager* lsm = Enter("Building_3");
    engine.SetTimeScale(0);
    lsm->Restart();
    EXPECT_EQ(Time::timeScale(), 1);
    engine.Tick(0.02);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 3);
    EXPECT_FALSE(store().HasKey("ActiveScene")) << "a restart leaves nothing behind";
}

}  // namespace
