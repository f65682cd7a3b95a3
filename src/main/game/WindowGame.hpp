#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/game/ReplayViewer.hpp"
#include "main/sim/GameSession.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/GlScreenshot.hpp"
#include "platform/gl/GlfwGameLoop.hpp"

// The game in a window: the GL renderer, sound, and the mouse as the player's finger,
// or the bot playing the whole game (attract mode). Also the fixed-step tools built on
// the same window: a screenshot of the frame at a given second of any scene, and the
// render benchmark.
class WindowGame {
public:
    struct Options {
        GameSession::Options session;
        // Scripted moves of the player (docs/scenarios.md), played through the scripted input.
        std::vector<ScenarioAction> actions;
        bool sound = true;  // OpenAL when a device opens, else silent
        bool vsync = true;
        int samples = 0;  // multisampling; flat-shaded low-poly reads fine without it
        // The 3D scene's size as a fraction of the window's (the UI stays sharp at full size);
        // 0 draws it smaller on software rasterisers only.
        float renderScale = 0;
        // The level pauses when the window loses focus or is minimised, as a phone app
        // does in the background; tools that must keep playing turn this off.
        bool pauseInBackground = true;
        // False: the window's mouse is not the player's pointer; another input backend
        // (the browser page's pointer events) is.
        bool windowMouse = true;
        // The game's clock runs this many times as fast as the wall clock (tests and demos):
        // more fixed steps per shown frame, only the last of them drawn.
        int speed = 1;
        int width = 540;  // window size in screen units
        int height = 960;
    };
    struct BenchResult {
        int frames = 0;
        int passengers = 0;
        int drawCalls = 0;
        double frameMedian = 0, frameMean = 0, frameP90 = 0, frameP99 = 0, frameMax = 0;
        double drawMedian = 0;  // the render stage alone, waited out on the GPU
        // Each pass of the render stage, in drawing order: its name and median milliseconds.
        std::vector<std::pair<std::string, double>> passMedians;
    };

    // Throws std::runtime_error (no window or context) or AssetError (a bad building).
    WindowGame(const Options& options, Trace::Sink sink = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // One frame on the display's clock; false once the window is closed.
    bool Frame();
    void Run();

    // Plays on the fixed headless step without drawing until `seconds` of unscaled time.
    void FastForward(double seconds);
    // Plays one fixed step, drawn, and reads the image before it is shown.
    GlScreenshot DrawAndCapture();
    // Fills the level with `passengers` passengers and times `frames` fixed-step frames.
    BenchResult Bench(int passengers, int frames);

    Engine& engine() { return _engine; }
    GameSession& session() { return _session; }
    ReplayViewer* viewer() { return _viewer.get(); }
    GlfwGameLoop& loop() { return _loop; }

private:
    GlfwGameLoop::Options LoopOptions(const Options& o);
    // What happens before each step: the scenario's due actions, then the bot.
    void PlayerStep();
    // One fixed step off the display's clock, with what goes before and after it.
    void Step();

    Options _options;
    Engine _engine;
    GlfwGameLoop _loop;
    GameSession _session;
    std::unique_ptr<ReplayViewer> _viewer;  // while a replay plays
    size_t _nextAction = 0;
};
