#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "building/Elevator_Door.hpp"
#include "main/game/WindowGame.hpp"
#include "platform/core/GameObject.hpp"
#include "support/TempFolder.hpp"

namespace {

// The game as the executable starts it, in a window on the virtual display: building 1,
// the mouse as the finger, no sound device.
class WindowGameTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }

    void Start(int speed) {
        game.reset();
        WindowGame::Options o;
        o.session.building = std::string(TORVANE_ASSETS_DIR) + "/buildings/01_the_bottoms.json";
        o.session.assets = TORVANE_ASSETS_DIR;
        o.sound = false;
        o.vsync = false;
        o.pauseInBackground = false;  // the virtual display hands focus around freely
        o.speed = speed;
        game = std::make_unique<WindowGame>(o, [this](const Trace::Record& r) { trace.push_back(r); });
    }

    bool Traced(const std::string& event, int shaft, int floor) const {
        for (const auto& r : trace)
            if (r["event"] == event && r["shaft"] == shaft && r["floor"] == floor) return true;
        return false;
    }

    std::unique_ptr<WindowGame> game;
    std::vector<Trace::Record> trace;
};

TEST_F(WindowGameTest, StartsOnBuildingOneAndDrawsTheLevel) {
    EXPECT_EQ(game->session().buildIndex(), 1);
    EXPECT_EQ(game->engine().scenes().activeSceneName(), "Building_1");
    game->FastForward(3);  // past the opening camera move
    const GlScreenshot shot = game->DrawAndCapture();
    ASSERT_GT(shot.width, 0);
    // A drawn level has many colours (slabs, walls, doors, windows, HUD), not one clear colour.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4 * 37)
        colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(WindowGameTest, AMouseClickOnALandingDoorCallsItsCar) {
    game->FastForward(3);
    auto at = game->session().DoorScreenPoint(0, 5);
    ASSERT_TRUE(at.has_value());
    GlfwWindow& window = game->loop().window();
    ASSERT_TRUE(window.onPrimaryButton) << "the mouse is the player's finger";
    window.onPrimaryButton(at->x, at->y, true);
    EXPECT_TRUE(game->Frame());
    window.onPrimaryButton(at->x, at->y, false);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(game->Frame());

    EXPECT_TRUE(Traced("car_sent", 0, 5));
    Elevator_Door* door = nullptr;
    for (auto& d : game->session().level().building.shafts[0].doors)
        if (d && d->thisFloor == 5) door = d.get();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->_doorSelect);
    EXPECT_TRUE(door->_doorSelect->activeSelf()) << "the called door shows its arrow";
}

// The window plays --speed on its display's clock (FixedStepClockTest has the arithmetic).
TEST_F(WindowGameTest, AFasterClockTicksSeveralTimesForEveryShownFrame) {
    Start(3);
    // Every display frame lasts exactly one step, whatever the pace of the machine running the test.
    double now = 0;
    game->loop().SetClock([&now] { return now += 1.0 / 60; });
    EXPECT_TRUE(game->Frame());  // the first frame starts the clock
    const int64_t ticks = game->engine().time().frameCount;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(game->Frame());
    EXPECT_EQ(game->engine().time().frameCount - ticks, 12);
}

TEST_F(WindowGameTest, ClosingTheWindowEndsTheFrames) {
    EXPECT_TRUE(game->Frame());
    game->loop().window().RequestClose();
    EXPECT_FALSE(game->Frame());
    game.reset();  // level, sound and window go without a fault
}

// The executable itself: a screenshot run plays the bot's level, writes a picture and exits 0.
TEST(TorvaneExecutable, ScreenshotRunWritesAPictureAndExitsCleanly) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "torvane_window_test.png";
    std::filesystem::remove(out);
    const std::string cmd = std::string("cd ") + TORVANE_SOURCE_DIR + " && " + TORVANE_GAME_EXE + " --screenshot " +
                            out.string() + " --seconds 4 > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_GT(std::filesystem::file_size(out), 10000u);
}

// The flags that once crashed or misread the game: each is refused, exit 2, with flag, value and range.
TEST(TorvaneExecutable, RefusesBadNumbersAndAnEmptyScreenshotPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bench-render --frames 1e10", "torvane: --frames '1e10': expected a whole number from 1 to 100000"},
        {"--bench-render --frames 0", "torvane: --frames '0': expected a whole number from 1 to 100000"},
        {"--screenshot ''", "torvane: --screenshot '': expected a path that is not empty"},
        {"--contact-sheet ''", "torvane: --contact-sheet '': expected a path that is not empty"},
        {"--greyscale", "torvane: --greyscale needs --screenshot or --contact-sheet"},
        {"--seconds 1e300", "torvane: --seconds '1e300': expected a number from 0 to 86400"},
        {"--render-scale nan", "torvane: --render-scale 'nan': expected a number from 0.25 to 1"},
        {"--seed -1", "torvane: --seed '-1': expected a whole number from 0 to 18446744073709551615"},
    };
    for (const auto& [args, message] : cases) {
        const std::string cmd = std::string(TORVANE_GAME_EXE) + " " + args + " 2>&1 >/dev/null";
        FILE* pipe = ::popen(cmd.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string err;
        for (int c; (c = std::fgetc(pipe)) != EOF;) err += static_cast<char>(c);
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
        EXPECT_EQ(err, std::string(message) + " (torvane --help lists the flags)\n") << args;
    }
}

TEST(TorvaneExecutable, ABadBuildingFileIsRefusedWithItsName) {
    const std::string cmd =
        std::string(TORVANE_GAME_EXE) + " --building /nonexistent/99_nowhere.json 2>&1 | grep -q 99_nowhere";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// A scenario file for the executable to play, in `dir`.
std::filesystem::path WriteScenario(const std::filesystem::path& dir, const std::string& json) {
    const std::filesystem::path file = dir / "s.json";
    std::ofstream(file) << json;
    return file;
}

}  // namespace

// The window plays a scenario as torvane-sim does: its scene, seed and actions.
TEST(TorvaneExecutable, AScenarioBringsItsSceneSeedAndActions) {
    const TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    const std::filesystem::path scenario =
        WriteScenario(dir, R"({"scene": "Main_Menu", "seed": 42, "actions": [{"t": 0.5, "tap": {"ui": "Play"}}]})");
    const std::string cmd = std::string(TORVANE_GAME_EXE) + " --assets " + TORVANE_ASSETS_DIR + " --scenario " +
                            scenario.string() + " --screenshot " + (dir / "s.png").string() +
                            " --seconds 3 --trace 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_NE(out.find(R"("event":"scene","name":"Main_Menu")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("event":"level_start","building":"The Bottoms","buildIndex":1,"seed":42)"), std::string::npos)
        << out;
}

// The player's data folder holds the player's own play: a run the player plays saves there,
// the bot's attract mode and a scripted run never do.
TEST(TorvaneExecutable, OnlyThePlayersOwnPlayIsSavedInTheDataFolder) {
    const TempFolder folder;
    const std::filesystem::path& home = folder.path();
    const std::filesystem::path scenario = WriteScenario(home, R"({"scene": "Main_Menu"})");
    const std::filesystem::path save = home / "torvane" / "progress.dat";
    const std::filesystem::path trace = home / "trace.jsonl";
    // The menu writes the review schedule's first key at its first frame, the frame that
    // traces the theme: the game is stopped a second after that line, however long a
    // loaded machine takes to get there (at most a minute).
    auto run = [&](const std::string& args) {
        std::filesystem::remove_all(home / "torvane");
        std::filesystem::remove(trace);
        const std::string cmd = "XDG_DATA_HOME=" + home.string() + " timeout -s INT 60 " + TORVANE_GAME_EXE +
                                " --assets " + TORVANE_ASSETS_DIR + " " + args + " --trace > " + trace.string() +
                                " 2>/dev/null & game=$!; for i in $(seq 600); do grep -q ChangeTheme " +
                                trace.string() + " && break; sleep 0.1; done; sleep 1; kill -INT $game; wait $game";
        std::system(cmd.c_str());
        return std::filesystem::exists(save);
    };
    EXPECT_TRUE(run("--scene Main_Menu")) << "the player's own run";
    EXPECT_FALSE(run("--scene Main_Menu --bot expert")) << "attract mode";
    EXPECT_FALSE(run("--scenario " + scenario.string())) << "a scripted run";
}
