// Cost of one frame of trigger contacts and navigation against the number of
// characters, on a ten-storey building: each storey a walkable floor with its
// trigger, three landing doors, and three links up to the next storey, one of
// which is switched every second so agents keep re-planning.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/nav/NavSurface.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"

namespace {

// The floors sit at storey times this height, so storey 3 stands at y = 9.
constexpr int kStoreys = 10;
constexpr float kStoreyHeight = 3;
constexpr float kWidth = 30, kDepth = 6;

// The constructor lays out the storeys and then the characters, and the two lists keep plain
// pointers to the links and agents so that Frame can reach them without searching the engine.
struct Building {
    Engine engine;
    std::vector<NavLink*> links;
    std::vector<NavMeshAgent*> agents;

    explicit Building(int characters) {
        for (int s = 0; s < kStoreys; ++s) {
            float y = s * kStoreyHeight;
            GameObject* floor = engine.CreateGameObject("floor");
            floor->transform().SetPosition({0, y, 0});
            floor->AddComponent<NavSurface>()->size = {kWidth, kDepth};
            auto* trigger = floor->AddComponent<BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {kWidth, kStoreyHeight, kDepth};
            // Raising the box by half its height rests it on the floor: storey 2's trigger spans y
            // = 6 to 9, where the next one begins.
            trigger->center = {0, kStoreyHeight / 2, 0};
            for (int d = 0; d < 3; ++d) {
                // The three values of d give x = -10, 0 and 10.
                float x = -10.0f + 10.0f * d;
                GameObject* door = engine.CreateGameObject("door", &floor->transform());
                door->layer = 7;
                // A centre at 1.2, half the door's height, stands it on the floor, and z = -3.1
                // puts it just beyond the floor's edge at -3.
                door->transform().SetLocalPosition({x, 1.2f, -kDepth / 2 - 0.1f});
                door->AddComponent<BoxCollider>()->size = {1.6f, 2.4f, 0.2f};
                // The top storey has nothing above to link to, which leaves nine storeys of three
                // links, 27 in all.
                if (s + 1 == kStoreys) continue;
                GameObject* go = engine.CreateGameObject("link", &floor->transform());
                go->tag = "NavMeshLink";
                go->transform().SetLocalPosition({x, 0, -kDepth / 2 + 0.3f});
                auto* link = go->AddComponent<NavLink>();
                link->startPoint = {0, 0, 0};
                link->endPoint = {0, kStoreyHeight, 0};
                auto* linkTrigger = go->AddComponent<BoxCollider>();
                linkTrigger->isTrigger = true;
                linkTrigger->size = {1, 1, 0.6f};
                links.push_back(link);
            }
        }
        for (int i = 0; i < characters; ++i) {
            GameObject* go = engine.CreateGameObject("passenger");
            go->layer = 3;
            go->transform().SetPosition(RandomSpot(i % kStoreys));
            auto* body = go->AddComponent<CapsuleCollider>();
            body->radius = 0.3f;
            body->height = 1.8f;
            body->center = {0, 0.9f, 0};
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->radius = 0.3f;
            agent->stoppingDistance = 0.3f;
            // Ten storeys is an even number, so i and i % 10 share their parity: even storeys
            // start with Low agents and odd ones with High.
            agent->obstacleAvoidanceType = i % 2 ? ObstacleAvoidanceType::High : ObstacleAvoidanceType::Low;
            agents.push_back(agent);
        }
        for (NavMeshAgent* a : agents) a->SetDestination(RandomSpot(engine.random().Range(0, kStoreys)));
    }

    // A draw of 7500 over a span of 29 gives (0.75 - 0.5) * 29 = 7.25. Spans one unit short of the
    // floor keep points half a unit from its edges.
    Vector3 RandomSpot(int storey) {
        auto r = [&](float span) { return (engine.random().Range(0, 10000) / 10000.0f - 0.5f) * span; };
        return {r(kWidth - 1), storey * kStoreyHeight, r(kDepth - 1)};
    }

    void Frame() {
        engine.Tick(1.0 / 60.0);
        int64_t frame = engine.time().frameCount;
        if (frame % 60 == 0) {
            // Frame 60 picks link 1, frame 120 link 2, and frame 1620 comes round to link 0. A
            // switched link keeps its state until its next turn.
            NavLink* l = links[(frame / 60) % links.size()];
            l->SetActivated(!l->activated());
        }
        for (NavMeshAgent* a : agents)
            if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance)
                a->SetDestination(RandomSpot(engine.random().Range(0, kStoreys)));
    }
};

void BM_PhysicsAndNavigationFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Building building(n);
    for (int i = 0; i < 120; ++i) building.Frame();  // let the crowd spread out
    for (auto _ : state) building.Frame();
    state.counters["characters"] = n;
    // The rate is inverted into time per character per frame: 100 characters in a 2 ms frame show
    // 20 microseconds.
    state.counters["per_character"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PhysicsAndNavigationFrame)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
