// torvane: the game in a window (or a browser canvas), with the mouse as the finger,
// or the bot playing it (attract mode). Progress is kept in the player's data folder.
// --screenshot saves the frame at a given second of any scene; --bench-render times a
// busy level.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "main/game/WindowGame.hpp"
#include "main/sim/LevelRun.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/save/DataFolders.hpp"

namespace {
struct Command {
    WindowGame::Options game;
    std::filesystem::path dataDir;
    std::filesystem::path screenshot;
    std::filesystem::path scenario;
    double seconds = 60;
    bool bench = false;
    int frames = 300;
    int passengers = 200;
    bool trace = false;
};

// Settles what the flags imply together: where saves go, and how the tools play.
void Settle(const CommandLine& cli, Command& c) {
    c.game.session.fixedCalendar = false;
    const bool tool = !c.screenshot.empty() || c.bench;
    if (!c.dataDir.empty()) {
        c.game.session.dataDir = c.dataDir;
        c.game.session.serviceDir = ServiceFolderFor(c.dataDir);
    } else if (!tool) {
        // Tools never touch the player's own records; the game keeps them in the player's data folder.
        c.game.session.dataDir = DataFolders::SaveFolder();
        c.game.session.serviceDir = DataFolders::GameServiceFolder();
    }
    if (tool) {
        // Tools play on the fixed step, silently and as fast as they can; a level is played
        // by the bot unless another player is named.
        if (!cli.Given("--bot") && c.scenario.empty()) c.game.session.bot = "expert";
        c.game.session.fixedCalendar = true;
        c.game.sound = false;
        c.game.vsync = false;
        c.game.pauseInBackground = false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    Command c;
    CommandLine cli("torvane",
                    "The game in a window, with the mouse as the finger, or the bot playing it. --screenshot saves\n"
                    "the frame at a given second of any scene; --bench-render times a busy level.");
    cli.Text("--scene", "NAME|N", "the scene to start in, by name or build index", c.game.session.scene);
    cli.Text("--building", "FILE", "a building file to play", c.game.session.building);
    cli.Path("--data-dir", "DIR", "the save folder (default: the player's data folder)", c.dataDir);
    cli.Path("--assets", "DIR", "the assets folder", c.game.session.assets);
    cli.Integer("--seed", "N", "the run's random seed", c.game.session.seed);
    cli.Choice("--bot", {"casual", "expert", "none"}, "who plays (attract mode unless none)", c.game.session.bot);
    cli.Path("--scenario", "FILE", "scripted moves of the player (docs/scenarios.md)", c.scenario);
    cli.Flag("--trace", "prints the JSON-lines trace on standard output", c.trace);
    cli.Path("--screenshot", "OUT.png", "saves the frame at --seconds and quits", c.screenshot);
    cli.Number("--seconds", "S", "when --screenshot takes its frame", c.seconds, 0, LevelRun::LongestRun);
    cli.Flag("--bench-render", "times --frames frames of a level with --passengers passengers", c.bench);
    cli.Integer("--frames", "N", "frames --bench-render times", c.frames, 1, 100000);
    cli.Integer("--passengers", "N", "passengers --bench-render adds", c.passengers, 0, 2000);
    cli.Integer("--width", "PIXELS", "the window's width (540 by default: a portrait phone)", c.game.width, 200, 8192);
    cli.Integer("--height", "PIXELS", "the window's height (960 by default)", c.game.height, 200, 8192);
    cli.Number("--render-scale", "S", "the 3D scene's share of the window's size; by driver if not given",
               c.game.renderScale, 0.25f, 1.0f);
    if (auto exit = cli.Parse(argc, argv)) return *exit;
    Settle(cli, c);
    try {
        if (!c.scenario.empty()) {
            // The scenario's scene, building and bot stand unless the command line names others.
            Scenario s = LoadScenario(c.scenario.string());
            if (!cli.Given("--scene")) c.game.session.scene = s.scene;
            if (!cli.Given("--building")) c.game.session.building = s.building;
            if (s.bot && !cli.Given("--bot")) c.game.session.bot = *s.bot;
            c.game.actions = std::move(s.actions);
        }
        Trace::Sink sink;
        if (c.trace) sink = [](const Trace::Record& r) { std::cout << r.dump() << '\n' << std::flush; };
        // On the heap: in the browser the page's main loop outlives main().
        auto game = std::make_unique<WindowGame>(c.game, sink);
        if (c.bench) {
            const WindowGame::BenchResult r = game->Bench(c.passengers, c.frames);
            std::printf("render bench: %d frames at %dx%d (scene scale %.2f), %d passengers, %d draw calls\n",
                        r.frames, game->loop().window().framebufferWidth(), game->loop().window().framebufferHeight(),
                        static_cast<double>(game->loop().renderScale()), r.passengers, r.drawCalls);
            std::printf("frame ms: median %.2f  mean %.2f  p90 %.2f  p99 %.2f  max %.2f  (render stage median %.2f)\n",
                        r.frameMedian, r.frameMean, r.frameP90, r.frameP99, r.frameMax, r.drawMedian);
            return 0;
        }
        if (!c.screenshot.empty()) {
            game->FastForward(c.seconds - LevelRun::Step);  // the drawn step lands on S
            game->DrawAndCapture().SavePng(c.screenshot.string());
            std::printf("saved %s\n", c.screenshot.string().c_str());
            return 0;
        }
        WindowGame* running = game.release();
        GlfwGameLoop::RunFrames([running] {
            if (running->Frame()) return true;
            delete running;  // the window closed: the level, the sound and the window go in order
            return false;
        });
        return 0;
    } catch (const AssetError& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    }
}
