// torvane-render-demo: opens a window on a toy diorama. --screenshot OUT.png saves the
// drawn image and exits; --bench-render prints frame-time statistics for 200 figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/gl/GlScreenshot.hpp"
#include "platform/gl/GlfwGameLoop.hpp"
#include "render_demo/Diorama.hpp"

namespace {

// Times the tick, the drawing and a one-pixel readback of each frame; Present stays outside the
// clock, so the wait of a buffer swap is not counted. frames must be at least 1, because the
// statistics read the first and last sample and divide by their number; main clamps --frames to
// that.
int Bench(Engine& engine, GlfwGameLoop& loop, int frames) {
    for (int i = 0; i < 20; ++i) loop.Frame();  // warm-up: shaders, buffers, glyphs
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        loop.TickAndDraw();
        GlScreenshot::Capture(1, 1);  // waits for the GPU, so the time covers the drawing
        auto t1 = std::chrono::steady_clock::now();
        loop.Present();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // Needs ms sorted. The index is p times the count, rounded down and held to the last entry:
    // with 300 samples the median is ms[150], and in a run of one frame every percentile is ms[0].
    auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))]; };
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("render bench: %d frames at %dx%d, %zu objects, %d draw calls\n", frames,
                loop.window().framebufferWidth(), loop.window().framebufferHeight(), engine.objects().size(),
                loop.renderer().lastDrawCalls());
    std::printf("frame ms: min %.2f  median %.2f  mean %.2f  p90 %.2f  p99 %.2f  max %.2f\n", ms.front(), pct(0.5),
                sum / static_cast<double>(ms.size()), pct(0.9), pct(0.99), ms.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    bool bench = false;
    int frames = 300;
    int samples = 4;
    for (int i = 1; i < argc; ++i) {
        // A value is taken only when another argument follows, so --frames as the last word falls
        // through to the usage text and exit code 2.
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--bench-render")) bench = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--samples") && i + 1 < argc) samples = std::max(0, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--screenshot OUT.png] [--bench-render [--frames N]] [--samples N]\n", argv[0]);
            return 2;
        }
    }
    try {
        // The engine is declared before the loop, which is built on it, so it is destroyed after
        // the loop.
        Engine engine;
        GlfwGameLoop::Options options;
        options.window.title = "Torvane render demo";
        // Waiting for the display's refresh would spoil the timing, and a screenshot has no need
        // of it.
        options.window.vsync = !bench && screenshot.empty();
        options.samples = samples;
        GlfwGameLoop loop(engine, options);
        Diorama::Options scene;
        if (bench) {
            scene.storeys = 8;
            scene.figures = 200;
        }
        Diorama::Build(engine, scene);
        if (bench) return Bench(engine, loop, frames);
        if (!screenshot.empty()) {
            for (int i = 0; i < 3; ++i) loop.Frame();
            // This last frame is drawn but not presented, so the capture reads it before another
            // buffer swap.
            loop.TickAndDraw();
            GlScreenshot::Capture(loop.window().framebufferWidth(), loop.window().framebufferHeight())
                .SavePng(screenshot);
            std::printf("saved %s\n", screenshot.c_str());
            return 0;
        }
        loop.Run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvane-render-demo: %s\n", e.what());
        return 1;
    }
}
