#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FixedStepClock.hpp"
#include "platform/gl/GlfwWindow.hpp"

class Engine;
class GlRenderer;
class GlfwInputBackend;

// Runs the engine in a window: one frame function that the desktop loop calls until
// the window closes, and that the browser build hands to its main loop. Installs the
// GL render backend and the window's mouse as the input backend. The backend's public
// face: no GL header is reachable from here.
class GlfwGameLoop {
public:
    struct Options {
        GlfwWindow::Options window;
        std::string fontPath = TORVANE_DEFAULT_FONT;
        int samples = 4;
        float renderScale = 0;      // the scene's fraction of the window size; 0 picks one for the driver
        double longestFrame = 0.1;  // seconds; a stall (a dragged window) is not replayed as one huge step
        // False: the window's mouse is not the input backend; the caller feeds input
        // (a bot in attract mode, a script).
        bool pointerInput = true;
        // Seconds; above 0 the engine steps by exactly this much, as often as the display's
        // clock owes it, so a level plays the same as headless (and its replay with it).
        // A display frame that owes no step draws the present state again. 0: one step of
        // the display's frame time per frame.
        double fixedStep = 0;
        // False: the caller sets the engine's screen size (a replay keeps its recording's).
        bool screenFollowsWindow = true;
        // Called before and after each engine step of a fixed-step loop.
        std::function<void()> beforeStep;
        std::function<void()> afterStep;
    };
    // Throws std::runtime_error when the window, the context or the renderer cannot be made.
    GlfwGameLoop(Engine& engine, const Options& options);
    ~GlfwGameLoop();
    GlfwGameLoop(const GlfwGameLoop&) = delete;
    GlfwGameLoop& operator=(const GlfwGameLoop&) = delete;

    // One whole frame (events, engine tick with drawing, present); false once the game is over.
    bool Frame();
    // The frame in two halves, so a caller can read the drawn image before it is shown.
    void TickAndDraw();
    bool Present();
    // Frames until the window closes or the game quits.
    void Run();
    // Calls `frame` once per display frame until it answers false: a loop on the desktop,
    // the browser's main loop on the web (where this call does not return).
    static void RunFrames(std::function<bool()> frame);

    // False: the engine draws nothing (fast-forwarding); true: it draws in the window again.
    void SetDrawing(bool draw);
    // Game time per display time on the fixed step: 0 stands still (still drawn), 2 plays twice as fast.
    void SetSpeed(double speed) { _steps.SetSpeed(speed); }
    double speed() const { return _steps.speed(); }
    // The display's clock in seconds: the window's, unless a test steps one of its own.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    // True: every drawn frame waits until the GPU has drawn it and records how long the
    // render stage took; with perPass, each of its passes too, waiting after every pass
    // (the render benchmark).
    void SetDrawTiming(bool timed, bool perPass = false);
    double lastDrawMs() const { return _lastDrawMs; }
    // The last timed frame's passes in drawing order: name and milliseconds.
    std::vector<std::pair<std::string, double>> lastPassMs() const;
    int lastDrawCalls() const;
    float renderScale() const;

    GlfwWindow& window() { return *_window; }

private:
    Engine& _engine;
    Options _options;
    std::unique_ptr<GlfwWindow> _window;
    std::unique_ptr<GlRenderer> _renderer;
    GlfwInputBackend* _input = nullptr;  // owned by the engine's input system
    void Redraw();

    std::function<double()> _clock;
    double _lastTime = -1;
    FixedStepClock _steps;  // on the fixed step: display time into steps
    bool _drawStep = true;  // false for the steps of a display frame before its last
    bool _drawTiming = false;
    double _lastDrawMs = 0;
};
