#pragma once
#include <string>

#include "building/BuildingFixture.hpp"
#include "building/Global_Functions.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/NPC.hpp"
#include "passengers/NPC_Link_Animator.hpp"
#include "passengers/NPC_UI.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TextLabel3D.hpp"
#include "scenes/PassengerTemplates.hpp"

// The level manager with its own start-up (camera move, spawning) left out, so a test
// places its passengers itself and reads the points the passengers report.
class PointsCounter : public Score_Manager {
public:
    int deliveries = 0;
    int Total() const { return TotalScore(); }
    void EndLevel() { _gameIsOver = true; }
    void AddPassenger(::NPC* person, Vector3 position, Elevator_Controller* car, bool speedBonus) override {
        ++deliveries;
        Score_Manager::AddPassenger(person, position, car, speedBonus);
    }

protected:
    void Start() override {}
};

// A passenger whose inner state the tests read and set. It makes its own decisions
// only when asked to start as the base does.
class Probe : public NPC {
public:
    using NPC::_angry;
    using NPC::_hasBeenFacedForward;
    using NPC::_hasntLostInitialPatience;
    using NPC::_isWaiting;
    using NPC::_timeFromDestroyTillDeath;
    using NPC::_timeInLift;
    bool decides = false;  // start as the base: draw a floor and plan
    int exitWalks = 0;

    void SetNewDestination(bool GoingToLift, Vector3 point) override { NPC::SetNewDestination(GoingToLift, point); }
    void SetNewDestination(Vector3 point, bool destroy) override {
        if (destroy) ++exitWalks;
        NPC::SetNewDestination(point, destroy);
    }

protected:
    void Start() override {
        if (decides) {
            NPC::Start();
            return;
        }
        ConnectComponents();
        floor = Global_Functions::CalculateFloor(*gameObject());
    }
};

class PassengerFixture : public BuildingFixture {
protected:
    static constexpr float WalkwayZ = -3;  // in front of the landing doors

    void BuildWithPoints(const BuildingDescription& d) {
        Build(d);
        points = b.manager->AddComponent<PointsCounter>();
        points->Score = Notice("Points");
        Tick();  // doors and floors take their first frame
    }
    // The "-1" and "+n" texts: a label with its disappearing text.
    static Template Notice(const std::string& name) {
        return Template(name, [](GameObject& root) {
            root.AddComponent<TextLabel3D>();
            root.AddComponent<Disappearing_Notif>();
        });
    }
    PassengerParts Parts() const {
        PassengerParts parts;
        parts.score = Notice("MinusOne");
        return parts;
    }
    Vector3 OnFloor(int floor, float x) const {
        return {x, static_cast<float>(Global_Functions::CalculateHeight(floor)), WalkwayZ};
    }
    // An ordinary passenger from the game's own template.
    NPC* SpawnPassenger(int floor, float x = 0) {
        GameObject* go = Object::Instantiate(MakeOrdinaryPassenger(Parts()), OnFloor(floor, x));
        return go->GetComponent<NPC>();
    }
    Probe* SpawnProbe(int floor, int desiredFloor, float x = 0, bool decides = false) {
        const Template t = MakePassenger("Probe", Parts(), [&](GameObject& root) {
            Probe* p = root.AddComponent<Probe>();
            p->desiredFloor = desiredFloor;
            p->decides = decides;
            return p;
        });
        return Object::Instantiate(t, OnFloor(floor, x))->GetComponent<Probe>();
    }
    // A tap on a landing door, after the shaft's debounce window.
    void Tap(int shaft, int index) {
        Tick(4);
        Door(shaft, index).ED_CallLift();
    }
    float Seconds(double s) {
        const int frames = static_cast<int>(s / Frame + 0.5);
        Tick(frames);
        return static_cast<float>(frames * Frame);
    }
    static float Fill(const NPC& p) { return MaterialFloat(p, "_Fill"); }
    static float Value(const NPC& p) { return MaterialFloat(p, "_Value"); }
    static float MaterialFloat(const NPC& p, const char* property) {
        return p.skin->GetComponent<MeshRenderer>()->material()->GetFloat(property);
    }
    static bool IndicatorShown(const NPC& p) {
        auto* ui = p.GetComponentInChildren<NPC_UI>();
        auto* r = ui ? ui->GetComponent<MeshRenderer>() : nullptr;
        return r && r->enabled();
    }
    int NoticesShowing(const std::string& text) const {
        int n = 0;
        for (auto& o : engine.objects())
            if (auto* d = o->GetComponent<Disappearing_Notif>(); d && !o->destroyPending() && d->Display() == text) ++n;
        return n;
    }

    PointsCounter* points = nullptr;
};
