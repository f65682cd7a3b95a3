#include "main/game/WindowGame.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include "level/Score_Manager.hpp"
#include "main/sim/LevelRun.hpp"
#include "passengers/NPC.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Object.hpp"
#include "platform/openal/OpenAlAudio.hpp"
#include "platform/render/RenderWorld.hpp"

namespace {
// 0 for no samples: a bench asked for no frames reports nothing measured.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

GameSession::Options Session(const WindowGame::Options& o, std::function<bool(const std::string&)> overlay) {
    GameSession::Options s = o.session;
    s.overlayPress = std::move(overlay);
    // The mouse plays unless the bot or a scenario does.
    s.scriptedInput = s.bot != "none" || !o.actions.empty();
    s.screenWidth = o.width;
    s.screenHeight = o.height;
    return s;
}
}  // namespace

GlfwGameLoop::Options WindowGame::LoopOptions(const Options& o) {
    GlfwGameLoop::Options l;
    const Replay* replay = o.session.replay.get();
    // A replay is watched on the screen it was played on: its touches land where they did.
    l.window.width = replay ? replay->screenWidth : o.width;
    l.window.height = replay ? replay->screenHeight : o.height;
    l.screenFollowsWindow = !replay;
    // The headless step, so a level played here plays the same again from its replay.
    l.fixedStep = LevelRun::Step;
    l.beforeStep = [this] {
        PlayerStep();
        _session.BeforeStep();
    };
    l.afterStep = [this] { _session.AfterStep(); };
    l.window.vsync = o.vsync;
    l.samples = o.samples;
    l.renderScale = o.renderScale;
    l.pointerInput = o.windowMouse && o.session.bot == "none" && o.actions.empty() && !replay;
    return l;
}

WindowGame::WindowGame(const Options& options, Trace::Sink sink)
    : _options(options),
      _loop(_engine, LoopOptions(options)),
      _session(_engine, Session(options, [this](const std::string& name) { return _viewer && _viewer->Press(name); }),
               std::move(sink)) {
    if (_options.sound) _engine.Service<AudioService>().SetBackend(OpenAlAudio::CreateOrNull());
    _loop.SetSpeed(_options.speed);
    if (_session.replaying()) {
        _viewer = std::make_unique<ReplayViewer>(_engine, _loop, _session);
        _viewer->BuildBar();
        _engine.scenes().sceneLoaded.push_back([this](const std::string&) { _viewer->BuildBar(); });
        _loop.window().onPrimaryButton = [this](float x, float y, bool pressed) {
            if (pressed) _viewer->Click({x, y});
        };
    }
    if (!_options.pauseInBackground) {
        _loop.window().onFocus = nullptr;
        _loop.window().onIconify = nullptr;
    }
}

WindowGame::~WindowGame() {
    // The level goes before the sound device and the window.
    _engine.UnloadSceneObjects();
    _engine.Service<AudioService>().SetBackend(std::make_unique<NullAudioBackend>());
}

void WindowGame::PlayerStep() {
    _session.PlayDueActions(_options.actions, _nextAction);
    _session.BotStep();
}

void WindowGame::Step() {
    PlayerStep();
    _session.BeforeStep();
    _engine.Tick(LevelRun::Step);
    _session.AfterStep();
}

bool WindowGame::Frame() { return _loop.Frame(); }

void WindowGame::Run() {
    GlfwGameLoop::RunFrames([this] { return Frame(); });
}

void WindowGame::FastForward(double seconds) {
    _loop.SetDrawing(false);
    while (_engine.time().unscaledTime < seconds - 1e-9) {
        Step();
    }
    _loop.SetDrawing(true);
}

GlScreenshot WindowGame::DrawAndCapture() {
    GlfwWindow& window = _loop.window();
    window.PollEvents();
    _engine.Service<RenderWorld>().SetScreenSize(window.framebufferWidth(), window.framebufferHeight());
    Step();
    GlScreenshot shot = GlScreenshot::Capture(window.framebufferWidth(), window.framebufferHeight());
    _loop.Present();
    return shot;
}

WindowGame::BenchResult WindowGame::Bench(int passengers, int frames) {
    // Past the opening camera move, then a crowd spread over the spawn points.
    FastForward(3);
    if (Score_Manager* sm = _session.level().manager.get(); sm && !sm->NPC.empty() && !sm->spawnPoints.empty()) {
        // Passengers are patient enough here to last the whole run.
        sm->timeBetweenSpawns = {1000, 1001};
        for (int i = 0; i < passengers; ++i) {
            const auto& point = sm->spawnPoints[static_cast<size_t>(i) % sm->spawnPoints.size()];
            if (!point) continue;
            const Vector3 jitter{static_cast<float>(i % 7) * 0.6f - 1.8f, 0, static_cast<float>(i % 3) * 0.5f};
            GameObject* p = Object::Instantiate(sm->NPC[static_cast<size_t>(i) % sm->NPC.size()],
                                                point->transform().position() + jitter);
            if (NPC* npc = p->GetComponent<NPC>()) {
                npc->_initialPatience = 1e6f;
                npc->_totalPatience = 2e6f;
            }
        }
    }
    // The frames are timed first as they are played; waiting for the GPU after every pass
    // slows a frame, so the passes are timed over as many frames again, after those.
    GlfwWindow& window = _loop.window();
    std::vector<double> total, draw;
    std::vector<std::pair<std::string, std::vector<double>>> passes;
    const int warmUp = 30;  // shaders, buffers, glyphs
    for (const bool perPass : {false, true}) {
        _loop.SetDrawTiming(true, perPass);
        for (int i = 0; i < (perPass ? 0 : warmUp) + frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            window.PollEvents();
            _engine.Service<RenderWorld>().SetScreenSize(window.framebufferWidth(), window.framebufferHeight());
            Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            _loop.Present();
            if (!perPass) {
                if (i < warmUp) continue;
                total.push_back(ms);
                draw.push_back(_loop.lastDrawMs());
                continue;
            }
            const auto passMs = _loop.lastPassMs();
            for (size_t k = 0; k < passMs.size(); ++k) {
                // A pass that some frames skip (the bloom with its tint black) is kept by name.
                auto it = std::find_if(passes.begin(), passes.end(),
                                       [&](const auto& p) { return p.first == passMs[k].first; });
                if (it == passes.end()) it = passes.insert(passes.end(), {passMs[k].first, {}});
                it->second.push_back(passMs[k].second);
            }
        }
    }
    std::sort(total.begin(), total.end());
    std::sort(draw.begin(), draw.end());
    BenchResult r;
    r.frames = frames;
    for (const auto& o : _engine.objects())
        if (o && o->GetComponent<NPC>()) ++r.passengers;
    r.drawCalls = _loop.lastDrawCalls();
    double sum = 0;
    for (double v : total) sum += v;
    r.frameMedian = Percentile(total, 0.5);
    r.frameMean = total.empty() ? 0 : sum / static_cast<double>(total.size());
    r.frameP90 = Percentile(total, 0.9);
    r.frameP99 = Percentile(total, 0.99);
    r.frameMax = total.empty() ? 0 : total.back();
    r.drawMedian = Percentile(draw, 0.5);
    for (auto& [name, ms] : passes) {
        std::sort(ms.begin(), ms.end());
        r.passMedians.emplace_back(name, Percentile(ms, 0.5));
    }
    _loop.SetDrawTiming(false);
    return r;
}
