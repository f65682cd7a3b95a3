/*
 * Checks where the start screen goes on a first run, how it waits for Play once the tutorial is
 * done, and what its version and notice lines say. SetUp attaches the save folder, the screen
 * size, the scripted input and the scene list; Open then loads the screen through its registered
 * builder. What the screen depends on, such as TutorialPlayed, the version or the year, is set
 * between the two. Seconds moves the engine on in fixed steps, and loaded records the scenes in
 * the order they arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Engine_Notice.hpp"
#include "app/ProgressStore.hpp"
#include "app/Starting_Scene_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIService.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/StartSceneBuilder.hpp"
#include "support/TempFolder.hpp"

namespace {
// The shipped start screen in the build list, with a save store in a temporary
// folder, pressed through the scripted input; the scenes it leaves for are empty.
class StartScreen : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    TempFolder folder;
    Engine engine;
    ScriptedInputBackend* input = nullptr;
    std::vector<std::string> loaded;

    void SetUp() override {
        engine.Service<ProgressStore>().UseFolder(folder.path());
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        input = &engine.Service<InputSystem>().UseBackend<ScriptedInputBackend>();
        // Must stay first in the list, because Open loads index 0. The buildings take 1 to 10, the
        // tutorial 11 and the main menu 12.
        std::vector<std::string> names{"Starting_Scene"};
        for (int n = 1; n <= 10; ++n) names.push_back("Building_" + std::to_string(n));
        names.push_back("Tutorial");
        names.push_back("Main_Menu");
        engine.scenes().SetBuildList(names);
        engine.scenes().SetBuilder("Starting_Scene", [](Engine& e) {
            StartSceneBuilder(e, TORVANE_ASSETS_DIR)
                .Build(BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json"));
        });
        engine.scenes().sceneLoaded.push_back([this](const std::string& name) { loaded.push_back(name); });
    }
    // Can be dereferenced because SetUp has already given the ProgressStore its folder.
    SaveStore& store() { return *engine.Service<ProgressStore>().store(); }
    void Open() { engine.scenes().LoadNow(engine, 0); }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest step, so a quotient that lands just under a whole
        // number does not lose a frame: 0.05 s is 3 steps and 0.35 s is 21.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) engine.Tick(kStep);
    }
    GameObject* Find(const std::string& name) {
        for (auto& o : engine.objects())
            if (o->name == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
    std::string Label(const std::string& name) { return Find(name)->GetComponent<UIText>()->text; }
    void PressPlay() {
        // The point to press is taken from the button's rectangle on the screen, so the test does
        // not depend on where the layout puts it.
        const auto rect = engine.Service<UIService>().ScreenRect(*Find("Play"));
        ASSERT_TRUE(rect);
        const double now = engine.time().unscaledTime;
        // Both touches are handed over at once, but the release is stamped 0.05 s, or three steps,
        // after the press.
        input->TouchDown(0, rect->center(), now);
        input->TouchUp(0, now + 0.05);
    }
};
}  // namespace

TEST_F(StartScreen, AFreshInstallGoesStraightToTheTutorial) {
    Open();
    // Nothing is pressed and the new store has no TutorialPlayed, so the screen must leave by
    // itself within three steps.
    Seconds(0.05);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Starting_Scene", "Tutorial"}));
}

TEST_F(StartScreen, OnceTheTutorialIsDoneItWaitsForPlayAndOpensTheMenuHalfASecondAfterThePress) {
    store().SetBool("TutorialPlayed", true);
    Open();
    // Far longer than the way to the tutorial takes, to show that only a press moves the screen on
    // now.
    Seconds(5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Starting_Scene");

    PressPlay();
    // The looks after the press come at 0.2, 0.3 and 0.65 s. The change of scene, due at half a
    // second, falls between the last two.
    Seconds(0.2);
    auto* group = Find("Play Label")->GetComponent<CanvasGroup>();
    EXPECT_LT(group->alpha, 1);  // the label fades out first
    Seconds(0.1);
    EXPECT_EQ(Label("Play Label"), "Play");
    EXPECT_EQ(engine.scenes().activeSceneName(), "Starting_Scene");
    Seconds(0.35);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main_Menu");
    EXPECT_EQ(loaded.back(), "Main_Menu");
}

TEST_F(StartScreen, TheVersionAndTheEngineNoticeLines) {
    engine.version = "1.4";
    // A fixed year keeps the expected line the same whatever the date of the machine running the
    // test.
    engine.clock().localYear = [] { return 2031; };
    store().SetBool("TutorialPlayed", true);
    Open();
    Seconds(0.05);
    EXPECT_EQ(Label("Version"), "v1.4");
    EXPECT_EQ(Label("Engine Notice"), "Torvane engine \u00a9 2026\u20132031");
    // When the year is the first one there is no range to show, so a single year stands without a
    // dash.
    EXPECT_EQ(Engine_Notice::Notice(2026), "Torvane engine \u00a9 2026");
}
