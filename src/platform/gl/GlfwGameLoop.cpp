/*
 * Drives the engine from a window's clock. The constructor opens the window, makes the renderer
 * and installs a render backend, plus an input backend if asked, in the engine's services. A frame
 * polls events, turns the elapsed time into one tick or a number of fixed steps, then swaps
 * buffers. Drawing is reached through the installed backend, which reads the loop's _drawStep flag
 * to tell whether the current step is shown. The engine must outlive the loop, because the
 * destructor still calls its services.
 */
#include "platform/gl/GlfwGameLoop.hpp"

#include <algorithm>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "platform/core/Engine.hpp"
#include "platform/gl/GlRenderBackend.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/GlScreenshot.hpp"
#include "platform/gl/GlfwInputBackend.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/RenderWorld.hpp"

namespace {
// Times the render stage; reading one pixel waits until the GPU has drawn the frame.
class TimedRenderBackend final : public RenderBackend {
public:
    TimedRenderBackend(Engine& engine, GlRenderer& renderer, double& lastMs)
        : _inner(engine, renderer), _lastMs(lastMs) {}
    void Draw(const RenderFrame& frame) override {
        const auto t0 = std::chrono::steady_clock::now();
        _inner.Draw(frame);
        GlScreenshot::Capture(1, 1);
        _lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    GlRenderBackend _inner;
    // Refers to the loop's own field, so the last measurement stays readable after SetDrawing has
    // replaced this backend.
    double& _lastMs;
};

// Draws only when the loop says so: of several fixed steps in one display frame, the last.
class SteppedRenderBackend final : public RenderBackend {
public:
    SteppedRenderBackend(std::unique_ptr<RenderBackend> inner, const bool& draw)
        : _inner(std::move(inner)), _draw(draw) {}
    // The flag is asked first: during the earlier steps of a display frame the answer is false
    // whatever the inner backend wants.
    bool wantsFrames() const override { return _draw && _inner->wantsFrames(); }
    void Draw(const RenderFrame& frame) override { _inner->Draw(frame); }

private:
    std::unique_ptr<RenderBackend> _inner;
    // Held by reference, so the loop can switch drawing between two steps without installing
    // another backend. The flag must outlive this object.
    const bool& _draw;
};
}  // namespace

GlfwGameLoop::GlfwGameLoop(Engine& engine, const Options& options)
    : _engine(engine), _options(options), _steps(options.fixedStep) {
    // The window comes first because its constructor makes the GL context current. The members are
    // declared in the same order, so the renderer is destroyed while the window still exists.
    _window = std::make_unique<GlfwWindow>(options.window);
    GlRenderer::Options ro;
    ro.fontPath = options.fontPath;
    ro.samples = options.samples;
    ro.renderScale = options.renderScale;
    ro.dialect = options.window.api == GlfwWindow::Api::Es30 ? GlslDialect::Es300 : NativeGlslDialect();
    _renderer = std::make_unique<GlRenderer>(ro);

    RenderWorld& world = engine.Service<RenderWorld>();
    if (options.screenFollowsWindow) world.SetScreenSize(_window->framebufferWidth(), _window->framebufferHeight());
    // Needs _renderer, which the backend built there refers to.
    SetDrawing(true);

    if (options.pointerInput) {
        _input = &engine.Service<InputSystem>().UseBackend<GlfwInputBackend>();
        _window->onPointerMove = [this](float x, float y) { _input->MouseMove({x, y}); };
        _window->onPrimaryButton = [this](float x, float y, bool pressed) { _input->MouseButton({x, y}, pressed); };
        _window->onKey = [this](Key key) { _input->KeyDown(key); };
    }
    // A phone app is paused when it goes to the background; a minimised window is the desktop's equivalent.
    _window->onFocus = [this](bool focused) { _engine.SendApplicationFocus(focused); };
    _window->onIconify = [this](bool iconified) { _engine.SendApplicationPause(iconified); };
}

GlfwGameLoop::~GlfwGameLoop() {
    // The engine outlives the window: nothing may draw with, or feed from, a context that is gone.
    _engine.Service<RenderWorld>().SetBackend(std::make_unique<NullRenderBackend>());
    // Swaps in a fresh backend that no window feeds, but only if the loop's own is still
    // installed; one that someone else has set since is left alone.
    if (_input && _engine.Service<InputSystem>().backend() == _input)
        _engine.Service<InputSystem>().UseBackend<GlfwInputBackend>();
    // These callbacks capture the loop, so they are dropped before its members go.
    _window->onPointerMove = nullptr;
    _window->onPrimaryButton = nullptr;
    _window->onKey = nullptr;
    _window->onFocus = nullptr;
    _window->onIconify = nullptr;
}

// Builds a new backend on each call and wraps it in the stepped one, so the _drawStep rule holds
// for plain, timed and null drawing alike.
void GlfwGameLoop::SetDrawing(bool draw) {
    RenderWorld& world = _engine.Service<RenderWorld>();
    std::unique_ptr<RenderBackend> backend;
    if (!draw)
        backend = std::make_unique<NullRenderBackend>();
    else if (_drawTiming)
        backend = std::make_unique<TimedRenderBackend>(_engine, *_renderer, _lastDrawMs);
    else
        backend = std::make_unique<GlRenderBackend>(_engine, *_renderer);
    world.SetBackend(std::make_unique<SteppedRenderBackend>(std::move(backend), _drawStep));
}

void GlfwGameLoop::SetDrawTiming(bool timed, bool perPass) {
    _drawTiming = timed;
    // perPass counts only together with timed.
    _renderer->passClock().SetEnabled(timed && perPass);
    // The choice between timed and plain is made when the backend is built, so it has to be
    // rebuilt. This also turns drawing back on if it was off.
    SetDrawing(true);
}

std::vector<std::pair<std::string, double>> GlfwGameLoop::lastPassMs() const {
    std::vector<std::pair<std::string, double>> out;
    for (const GlPassClock::Pass& p : _renderer->passClock().passes()) out.emplace_back(p.name, p.ms);
    return out;
}

int GlfwGameLoop::lastDrawCalls() const { return _renderer->lastDrawCalls(); }

float GlfwGameLoop::renderScale() const { return _renderer->renderScale(); }

void GlfwGameLoop::TickAndDraw() {
    _window->PollEvents();
    const double now = _clock ? _clock() : _window->time();
    // The first frame has no earlier time and gets 0, as does a clock that runs backwards. With
    // longestFrame at 0.1, a stall of 3 seconds counts as 0.1.
    const double dt = _lastTime < 0 ? 0.0 : std::clamp(now - _lastTime, 0.0, _options.longestFrame);
    _lastTime = now;
    if (_options.screenFollowsWindow)
        _engine.Service<RenderWorld>().SetScreenSize(_window->framebufferWidth(), _window->framebufferHeight());
    if (_options.fixedStep <= 0) {
        _engine.Tick(dt);
        return;
    }
    const int steps = _steps.Steps(dt);
    if (steps == 0) return Redraw();
    for (int k = 0; k < steps; ++k) {
        // With three steps owed, the flag is false for k = 0 and 1 and true for k = 2, so just the
        // newest state is drawn.
        _drawStep = k == steps - 1;
        if (_options.beforeStep) _options.beforeStep();
        _engine.Tick(_steps.step());
        if (_options.afterStep) _options.afterStep();
    }
    _drawStep = true;
}

// Draws without ticking, so game time stands still. No frame is built when the backend wants none.
void GlfwGameLoop::Redraw() {
    RenderWorld& world = _engine.Service<RenderWorld>();
    if (world.backend().wantsFrames()) world.backend().Draw(world.BuildFrame());
}

bool GlfwGameLoop::Present() {
    _window->SwapBuffers();
    // A quit from the game becomes a close request on the window, so both ways of ending are
    // answered by the one flag below.
    if (_engine.quitRequested()) _window->RequestClose();
    return !_window->closeRequested();
}

bool GlfwGameLoop::Frame() {
    TickAndDraw();
    return Present();
}

void GlfwGameLoop::Run() {
    RunFrames([this] { return Frame(); });
}

void GlfwGameLoop::RunFrames(std::function<bool()> frame) {
#ifdef __EMSCRIPTEN__
    // The page owns the loop: the frame function lives as long as the page does.
    auto* kept = new std::function<bool()>(std::move(frame));
    // The 0 leaves the pace to the browser's animation frames. The 1 makes the call leave by a
    // thrown exception instead of returning, so code after it does not run.
    emscripten_set_main_loop_arg(
        [](void* f) {
            if (!(*static_cast<std::function<bool()>*>(f))()) emscripten_cancel_main_loop();
        },
        kept, 0, 1);
#else
    while (frame()) {
    }
#endif
}
