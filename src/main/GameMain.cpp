// torvane: the game in a window (or a browser canvas), with the mouse as the finger,
// or the bot playing it (attract mode). Progress is kept in the player's data folder.
// --screenshot saves the frame at a given second of any scene, --contact-sheet every
// building at that second side by side; --bench-render times a busy level.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "main/game/ContactSheet.hpp"
#include "main/game/WindowGame.hpp"
#ifdef __EMSCRIPTEN__
#include "main/web/PageGame.hpp"
#endif
#include "app/Replay.hpp"
#include "main/sim/LevelRun.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/save/DataFolders.hpp"
#include "scenes/BuildingCatalogue.hpp"

namespace {
struct Command {
    WindowGame::Options game;
    std::filesystem::path dataDir;
    std::filesystem::path screenshot;
    std::filesystem::path contactSheet;
    std::filesystem::path scenario;
    std::filesystem::path replay;
    double seconds = 60;
    bool bench = false;
    int frames = 300;
    int passengers = 200;
    bool trace = false;
    bool greyscale = false;
};

// Settles what the flags imply together: where saves go, and how the tools play.
void Settle(const CommandLine& cli, Command& c) {
    c.game.session.fixedCalendar = false;
    const bool tool = !c.screenshot.empty() || !c.contactSheet.empty() || c.bench;
    // The player's records are the player's own: tools, scripted runs and the bot's attract
    // mode save only where --data-dir says (a bot's wins or a script's reset never land there).
    const bool playerPlays = !tool && c.scenario.empty() && c.game.session.bot == "none";
    if (!c.dataDir.empty()) {
        c.game.session.dataDir = c.dataDir;
        c.game.session.serviceDir = ServiceFolderFor(c.dataDir);
    } else if (playerPlays) {
        c.game.session.dataDir = DataFolders::SaveFolder();
        c.game.session.serviceDir = DataFolders::GameServiceFolder();
    }
    // A player meets new passengers every time the game starts; tools and scenarios
    // replay the same run (the trace's level_start names the seed of either).
    if (!tool && c.scenario.empty() && !cli.Given("--seed"))
        c.game.session.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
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
    cli.Path("--data-dir", "DIR",
             "the save folder (default: the player's data folder, where the player's own play saves)", c.dataDir);
    cli.Path("--assets", "DIR", "the assets folder", c.game.session.assets);
    cli.Integer("--seed", "N", "the run's random seed (the game draws one unless given)", c.game.session.seed);
    cli.Choice("--bot", {"casual", "expert", "none"}, "who plays (attract mode unless none)", c.game.session.bot);
    cli.Path("--scenario", "FILE", "scripted moves of the player (docs/scenarios.md)", c.scenario);
    cli.Path("--replay", "FILE", "watches a replay of a finished level (docs/replays.md)", c.replay);
    cli.Flag("--trace", "prints the JSON-lines trace on standard output", c.trace);
    cli.Path("--screenshot", "OUT.png", "saves the frame at --seconds and quits", c.screenshot);
    cli.Path("--contact-sheet", "OUT.png", "saves every building at --seconds side by side and quits", c.contactSheet);
    cli.Flag("--greyscale", "--screenshot and --contact-sheet save their pictures without colour", c.greyscale);
    cli.Number("--seconds", "S", "when --screenshot and --contact-sheet take their frames", c.seconds, 0,
               LevelRun::LongestRun);
    cli.Flag("--bench-render", "times --frames frames of a level with --passengers passengers", c.bench);
    cli.Integer("--frames", "N", "frames --bench-render times", c.frames, 1, 100000);
    cli.Integer("--passengers", "N", "passengers --bench-render adds", c.passengers, 0, 2000);
    cli.Integer("--speed", "N", "the game runs N times as fast, drawing the last step of each frame (tests, demos)",
                c.game.speed, 1, 8);
    cli.Integer("--width", "PIXELS", "the window's width (540 by default: a portrait phone)", c.game.width, 200, 8192);
    cli.Integer("--height", "PIXELS", "the window's height (960 by default)", c.game.height, 200, 8192);
    cli.Number("--render-scale", "S", "the 3D scene's share of the window's size; by driver if not given",
               c.game.renderScale, 0.25f, 1.0f);
    if (auto exit = cli.Parse(argc, argv)) return *exit;
    if (c.greyscale && c.screenshot.empty() && c.contactSheet.empty()) {
        std::cerr << "torvane: --greyscale needs --screenshot or --contact-sheet (torvane --help lists the flags)\n";
        return 2;
    }
    Settle(cli, c);
    try {
        if (!c.scenario.empty()) {
            // The scenario's scene, building, seed and bot stand unless the command line names others.
            Scenario s = LoadScenario(c.scenario.string());
            if (!cli.Given("--scene")) c.game.session.scene = s.scene;
            if (!cli.Given("--building")) c.game.session.building = s.building;
            if (s.seed && !cli.Given("--seed")) c.game.session.seed = *s.seed;
            if (s.bot && !cli.Given("--bot")) c.game.session.bot = *s.bot;
            c.game.actions = std::move(s.actions);
        }
        if (!c.replay.empty()) {
            // The replay says what is played, where and by whom; a scenario may press the viewer's controls.
            c.game.session.replay = std::make_shared<const Replay>(Replay::Load(c.replay, Engine::GameVersion));
            c.game.session.replayFile = c.replay.string();
            if (!cli.Given("--bot")) c.game.session.bot = "none";
        }
        Trace::Sink sink;
        if (c.trace) sink = [](const Trace::Record& r) { std::cout << r.dump() << '\n' << std::flush; };
        if (!c.contactSheet.empty()) {
            std::vector<int> buildings;
            for (int i = 1; i <= BuildingCatalogue::Count; ++i) buildings.push_back(i);
            GlScreenshot sheet = ContactSheet::Render(c.game, buildings, c.seconds);
            if (c.greyscale) sheet.ToGreyscale();
            sheet.SavePng(c.contactSheet.string());
            std::printf("saved %s\n", c.contactSheet.string().c_str());
            return 0;
        }
#ifdef __EMSCRIPTEN__
        // The page starts the game once the saves are back from the browser's storage.
        PageGame::Run(c.game, sink);
        return 0;
#endif
        auto game = std::make_unique<WindowGame>(c.game, sink);
        if (c.bench) {
            const WindowGame::BenchResult r = game->Bench(c.passengers, c.frames);
            std::printf("render bench: %d frames at %dx%d (scene scale %.2f), %d passengers, %d draw calls\n", r.frames,
                        game->loop().window().framebufferWidth(), game->loop().window().framebufferHeight(),
                        static_cast<double>(game->loop().renderScale()), r.passengers, r.drawCalls);
            std::printf("frame ms: median %.2f  mean %.2f  p90 %.2f  p99 %.2f  max %.2f  (render stage median %.2f)\n",
                        r.frameMedian, r.frameMean, r.frameP90, r.frameP99, r.frameMax, r.drawMedian);
            std::printf("pass ms (median):");
            for (const auto& [name, ms] : r.passMedians) std::printf("  %s %.2f", name.c_str(), ms);
            std::printf("\n");
            return 0;
        }
        if (!c.screenshot.empty()) {
            game->FastForward(c.seconds - LevelRun::Step);  // the drawn step lands on S
            GlScreenshot shot = game->DrawAndCapture();
            if (c.greyscale) shot.ToGreyscale();
            shot.SavePng(c.screenshot.string());
            std::printf("saved %s\n", c.screenshot.string().c_str());
            return 0;
        }
        game->Run();
        return 0;
    } catch (const AssetError& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    }
}
