#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main/game/ReplayViewer.hpp"
#include "main/game/WindowGame.hpp"
#include "main/sim/LevelRun.hpp"

namespace {

// A replay in the window, its bar pressed the way a scenario presses any control.
class ReplayViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto replay = std::make_shared<Replay>();
        replay->version = Engine::GameVersion;
        replay->building = 1;
        replay->buildingName = "The Bottoms";
        replay->random = RandomSource(4).state();
        replay->nextId = 1000;
        replay->endFrame = 600;
        Replay::Input tap;  // a tap on the pause button's corner, which the level takes
        tap.frame = 240;
        tap.event = {InputEvent::Kind::TouchDown, 4, {500, 900}, 0};
        replay->inputs.push_back(tap);
        tap.frame = 246;
        tap.event = {InputEvent::Kind::TouchUp, 4.1, {}, 0};
        replay->inputs.push_back(tap);
        WindowGame::Options o;
        o.session.assets = TORVANE_ASSETS_DIR;
        o.session.replay = replay;
        o.sound = false;
        o.vsync = false;
        o.pauseInBackground = false;
        game = std::make_unique<WindowGame>(o, [this](const Trace::Record& r) { trace.push_back(r); });
    }

    int64_t frame() { return game->engine().time().frameCount; }

    std::unique_ptr<WindowGame> game;
    std::vector<Trace::Record> trace;
};

TEST_F(ReplayViewerTest, TheBarPausesSpeedsUpAndRestartsWithoutTouchingTheGame) {
    ASSERT_NE(game->viewer(), nullptr);
    EXPECT_EQ(game->engine().scenes().activeSceneName(), "Building_1");
    EXPECT_TRUE(game->session().TapUI(ReplayViewer::SpeedControl));
    EXPECT_EQ(game->viewer()->speed(), 2);
    EXPECT_EQ(game->loop().speed(), 2);
    EXPECT_TRUE(game->session().TapUI(ReplayViewer::SpeedControl));
    EXPECT_TRUE(game->session().TapUI(ReplayViewer::SpeedControl));
    EXPECT_EQ(game->viewer()->speed(), 1) << "4x goes round to 1x";

    game->FastForward(5);  // past the recorded tap: the pause button took it
    EXPECT_EQ(game->engine().time().timeScale, 0) << "the replayed tap paused the level";
    EXPECT_TRUE(game->session().TapUI(ReplayViewer::PauseControl));
    EXPECT_TRUE(game->viewer()->paused());
    const int64_t before = frame();
    for (int i = 0; i < 5; ++i) game->Frame();
    EXPECT_EQ(frame(), before) << "a paused replay stands still, still drawn";

    // Nothing of the bar is the game's: a press on it is no tap of the level's.
    size_t levelTaps = 0;
    for (const auto& r : trace)
        if (r["event"] == "tap" && !r.contains("ui")) ++levelTaps;
    EXPECT_EQ(levelTaps, 0u);

    EXPECT_TRUE(game->session().TapUI(ReplayViewer::RestartControl));
    EXPECT_EQ(frame(), 0) << "back to the level's first frame";
    EXPECT_EQ(game->engine().time().timeScale, 1);
    EXPECT_TRUE(game->viewer()->paused()) << "restarted as it was: paused";
    EXPECT_FALSE(game->session().TapUI("Replay Nothing"));
}
}  // namespace
