#pragma once
#include <vector>

#include "passengers/PassengerFixture.hpp"
#include "passengers/Tourist.hpp"
#include "passengers/Tourist_UI.hpp"
#include "platform/app/Trace.hpp"
#include "platform/render/Material.hpp"
#include "scenes/PassengerKinds.hpp"

// A passenger kind that stands where it is put: it connects to the level at its first
// frame but draws no floor and makes no decision of its own. Tests read and set its
// inner state.
template <class Kind>
class Still : public Kind {
public:
    using Kind::_hasntLostInitialPatience;
    using Kind::_isWaiting;
    using Kind::_timeFromReset;
    using Kind::_timeInGame;

    bool IsAngry() const { return this->_angry; }

protected:
    void Start() override {
        this->ConnectComponents();
        this->floor = Global_Functions::CalculateFloor(*this->gameObject());
    }
};

// Passengers of every kind on a small building, and the achievements they log.
class KindsFixture : public PassengerFixture {
protected:
    // Two shafts serving floors 1 to 3; passengers want floor 3.
    void SetUp() override {
        BuildingDescription d = Tower(3, {ShaftServing({1, 2, 3}, -3), ShaftServing({1, 2, 3}, 3)});
        d.floorsThruLow = d.floorsThruHigh = 3;
        BuildWithPoints(d);
        engine.Service<Trace>().SetSink([this](const Trace::Record& r) {
            if (r["event"] == "achievement") achievements.push_back(r["n"].get<int>());
        });
    }

public:
    template <class K>
    K* SpawnStill(int floor, float x, int desiredFloor = 3, PassengerParts parts = {}) {
        if (!parts.score) parts.score = Notice("MinusOne");
        const Template t = MakePassenger("Still", parts, [desiredFloor](GameObject& root) -> NPC* {
            auto* k = root.AddComponent<K>();
            k->desiredFloor = desiredFloor;
            return k;
        });
        return Object::Instantiate(t, OnFloor(floor, x))->template GetComponent<K>();
    }

    // A tourist with its two indicator materials: the arrow and the confused marker.
    Still<Tourist>* SpawnTourist(int floor, float x) {
        PassengerParts parts;
        parts.indicator = [this](GameObject& arrow) -> NPC_UI* {
            auto* ui = arrow.AddComponent<Tourist_UI>();
            ui->_materials = {arrowMaterial, confusedMaterial};
            return ui;
        };
        auto* t = SpawnStill<Still<Tourist>>(floor, x, 0, parts);
        t->_tUI = t->template GetComponentInChildren<Tourist_UI>(true);
        return t;
    }

    // A passenger of the kind the building files call `name`, made from its template.
    template <class K>
    K* Kind(const char* name) {
        return Object::Instantiate(PassengerKinds::Make(name, Parts()), OnFloor(1, 0))->template GetComponent<K>();
    }

protected:
    // Puts `p` in car `i` as far as the car's rider list and the passenger go.
    void Board(NPC& p, int i) {
        Car(i).NPCsOnPlatform.emplace_back(&p);
        p.liftRiding = &Car(i);
    }

    std::shared_ptr<Material> arrowMaterial = std::make_shared<Material>("Arrow");
    std::shared_ptr<Material> confusedMaterial = std::make_shared<Material>("Confused");
    std::vector<int> achievements;
};
