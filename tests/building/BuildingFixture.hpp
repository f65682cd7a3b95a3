#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "building/Shaft_Controller.hpp"
#include "passengers/NPC.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "scenes/BuildingBuilder.hpp"

// A fresh engine per test, a building made by the builder, and frames of 1/60 s.
class BuildingFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60;

    // Every storey gets one exit point; shafts as given.
    static BuildingDescription Tower(int storeys, std::vector<BuildingDescription::Shaft> shafts) {
        BuildingDescription d;
        d.storeys = storeys;
        d.floorsThruLow = 1;
        d.floorsThruHigh = storeys;
        d.floors.assign(storeys, BuildingDescription::Floor{false, {{-8, 0, -2}}});
        d.shafts = std::move(shafts);
        return d;
    }
    static BuildingDescription::Shaft ShaftServing(std::vector<int> floors, float x = 0) {
        BuildingDescription::Shaft s;
        s.floors = std::move(floors);
        s.x = x;
        return s;
    }

    void Build(const BuildingDescription& d) {
        BuildingBuilder builder(engine, TORVANE_ASSETS_DIR "/anim");
        b = builder.Build(d);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(Frame);
    }
    // Ticks until `done` holds (checked after each frame); false if it never does.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            Tick();
            if (done()) return true;
        }
        return false;
    }

    Shaft_Controller& Shaft(int i = 0) { return *b.shafts.at(i).shaft; }
    Elevator_Controller& Car(int i = 0) { return *b.shafts.at(i).car; }
    Elevator_Door& Door(int shaft, int index) { return *b.shafts.at(shaft).doors.at(index); }
    Individual_Floor_Manager& FloorManager(int floor) { return *b.floors.at(floor - 1); }
    float CarY(int i = 0) { return Car(i).transform().position().y; }

    bool ArrowShown(int shaft, int index) {
        GameObject* arrow = Door(shaft, index)._doorSelect.get();
        return arrow && arrow->activeSelf();
    }
    bool DoorCommandedOpen(int shaft, int index) {
        auto* anim = Door(shaft, index).GetComponent<Animator>();
        return anim && anim->GetBool("Open");
    }
    // Taps door `index` after the debounce window and waits until the car stands open there.
    void OpenAt(int shaft, int index) {
        Tick(4);
        Door(shaft, index).ED_CallLift();
        ASSERT_TRUE(TickUntil([&] { return !Car(shaft).Moving(); })) << "the car never opened";
    }

    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : engine.objects())
            if (o->name == name && !o->destroyPending()) ++n;
        return n;
    }

    // A passenger object: a small collider and an agent, with the double `P` on it.
    template <class P>
    P* Spawn(Vector3 at, int desiredFloor) {
        P* p = nullptr;
        {
            Engine::BuildScope scope(engine);
            GameObject* go = engine.CreateGameObject("Passenger");
            go->transform().SetPosition(at);
            auto* col = go->AddComponent<BoxCollider>();
            col->size = {0.3f, 1.6f, 0.3f};
            col->center = {0, 0.9f, 0};
            go->AddComponent<NavMeshAgent>();
            p = go->AddComponent<P>();
            p->desiredFloor = desiredFloor;
        }
        return p;
    }
    // A passenger standing inside the car of `shaft`; it enters the car's trigger next frame.
    template <class P>
    P* SpawnRider(int shaft, int desiredFloor) {
        const Vector3 c = Car(shaft).transform().position();
        return Spawn<P>({c.x, c.y, c.z}, desiredFloor);
    }
    // A passenger waiting in front of door `index` of `shaft`.
    template <class P>
    P* SpawnWaiting(int shaft, int index, int desiredFloor) {
        const Vector3 d = Door(shaft, index).transform().position();
        return Spawn<P>({d.x, d.y, d.z - 1.5f}, desiredFloor);
    }

    // Puts a passenger back on the storey in front of the doors (out of any car).
    static void StepOut(NPC& p) {
        const Vector3 at = p.transform().position();
        p.NavAgent()->Warp({at.x - 3, at.y, -3});
    }

    Engine engine;
    BuildingBuilder::Built b;
};
