/*
 * Sets up the scene the navigation tests share, on top of the engine fixture: two walkable
 * rectangles with a gap between them and one link across it. Helpers add further surfaces, links
 * and agents, and another steps the engine until a condition holds.
 */
#pragma once
#include "platform/core/EngineFixture.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/nav/NavSurface.hpp"
#include "platform/nav/NavWorld.hpp"

// Two 10 x 4 landings side by side at height 0, x in [-10, 0] and [1, 11],
// joined by a link from (-0.2, 0, 0) to (1.2, 0, 0).
class NavTest : public EngineTest {
protected:
    // Members are initialised in this order after the base fixture, so the engine is there before
    // the world service is fetched and both landings exist before the link.
    NavWorld& world = engine.Service<NavWorld>();
    NavSurface* left = Surface("left", {-5, 0, 0}, {10, 4});
    NavSurface* right = Surface("right", {6, 0, 0}, {10, 4});
    NavLink* link = Link({-0.2f, 0, 0}, {1.2f, 0, 0});

    NavSurface* Surface(const char* name, Vector3 pos, Vector2 size) {
        GameObject* go = Make(name);
        go->transform().SetPosition(pos);
        auto* s = go->AddComponent<NavSurface>();
        s->size = size;
        return s;
    }
    NavLink* Link(Vector3 a, Vector3 b, GameObject* parent = nullptr) {
        auto* l = Make("link", parent)->AddComponent<NavLink>();
        l->startPoint = a;
        l->endPoint = b;
        return l;
    }
    NavMeshAgent* Agent(Vector3 pos, float speed = 2) {
        GameObject* go = Make("agent");
        go->transform().SetPosition(pos);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = speed;
        // At 100 units/s² the default speed of 2 is reached in 0.02 s, so tests can reckon
        // distance as speed times time.
        a->acceleration = 100;
        a->radius = 0.3f;
        return a;
    }
    // Steps until `done` holds or `limit` frames pass; answers whether it held.
    template <class F>
    bool FramesUntil(F done, int limit = 1200) {
        // The condition is tested before each tick, so one that already holds costs no frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.Tick(kStep);
        }
        return done();
    }
};
