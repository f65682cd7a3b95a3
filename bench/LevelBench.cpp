// Frame cost of a level against the number of passengers in it, the frames of a
// bot-played level one by one, and how fast a whole bot-played level simulates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "level/Score_Manager.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/BuildingCatalogue.hpp"

namespace {
const std::string kSource = TORVANE_SOURCE_DIR;

LevelRun::Options Building(int buildIndex, const std::string& bot, double seconds) {
    LevelRun::Options o;
    o.building = BuildingCatalogue::FileOf(kSource + "/assets", buildIndex).string();
    o.assets = kSource + "/assets";
    o.bot = bot;
    o.seconds = seconds;
    return o;
}

// Fills the building with `count` ordinary passengers spread over the play range's spawn points.
void Populate(LevelRun& run, int count) {
    Score_Manager& sm = *run.level().manager;
    // Stop the level's own spawning so the count stays put.
    sm.timeBetweenSpawns = {100000, 100001};
    const auto& points = run.level().spawnPoints;
    for (int i = 0; i < count; ++i) {
        GameObject* p = points[static_cast<size_t>(i) % points.size()].get();
        Vector3 at = p->transform().position() + Vector3{static_cast<float>(i % 7) * 0.6f - 2.0f, 0, 0};
        Object::Instantiate(sm.NPC.front(), at);
    }
}

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run(Building(1, "none", 1e9));
    for (int i = 0; i < 60; ++i) run.Advance();
    Populate(run, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) run.engine().Tick(LevelRun::Step);  // let them walk off to their doors
    for (auto _ : state) run.engine().Tick(LevelRun::Step);
    state.counters["passengers"] = static_cast<double>(state.range(0));
}
// A fixed count of frames: the crowd's state, and so a frame's cost, moves on with every frame,
// so a faster build given more frames would be timing a different level.
BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The first 20 s of building 1 as the expert bot plays it, a frame per iteration: the
// same level that web/bench/frame-time.mjs times in the browser, without drawing.
void BM_ExpertBotFrames(benchmark::State& state) {
    LevelRun run(Building(1, "expert", 1e9));
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Advance();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_ExpertBotFrames)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_WholeLevelWithExpertBot(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The level ends sooner; 900 s caps a stuck one.
        LevelRun run(Building(static_cast<int>(state.range(0)), "expert", 900));
        run.RunToEnd();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += run.engine().time().unscaledTime;
    }
    state.counters["building"] = static_cast<double>(state.range(0));
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_WholeLevelWithExpertBot)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
