#include "scenes/LevelSceneBuilder.hpp"

#include <string>

#include "building/Global_Functions.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/Score_Manager.hpp"
#include "level/Touch_Controller.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/TextLabel3D.hpp"
#include "scenes/LevelSoundBuilder.hpp"
#include "scenes/HudBuilder.hpp"
#include "scenes/PassengerKinds.hpp"

namespace {
Template FloatingText(const std::string& name) {
    return Template(name, [](GameObject& root) {
        root.AddComponent<TextLabel3D>();
        root.AddComponent<Disappearing_Notif>();
    });
}
}  // namespace

LevelSceneBuilder::LevelSceneBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _assetsDir(std::move(assetsDir)) {}

LevelSceneBuilder::Built LevelSceneBuilder::Build(const BuildingDescription& d) {
    Engine::BuildScope scope(_engine);
    Built built;
    built.building = BuildingBuilder(_engine, _assetsDir / "anim").Build(d);
    BuildCamera(d.level, built);
    BuildLights(d.level, built);
    BuildLevelManager(d, built);
    LevelSoundBuilder(_engine, _assetsDir).Build(*built.building.manager);
    BuildScenery(d.level);
    HudBuilder::Build(_engine, built, d, _assetsDir);
    return built;
}

void LevelSceneBuilder::BuildLevelManager(const BuildingDescription& d, Built& built) {
    const LevelDescription& lv = d.level;
    GameObject& manager = *built.building.manager;
    auto* sm = manager.AddComponent<Score_Manager>();
    sm->timeBetweenSpawns = {lv.timeBetweenSpawns.x, lv.timeBetweenSpawns.y};
    sm->timeBetweenVIPSpawns = {lv.timeBetweenVIPSpawns.x, lv.timeBetweenVIPSpawns.y};
    PassengerParts parts;
    parts.score = FloatingText("Score");
    for (const std::string& kind : lv.NPC) sm->NPC.push_back(PassengerKinds::Make(kind, parts));
    sm->VIP = PassengerKinds::Make(lv.VIP, parts);
    sm->Score = parts.score;
    sm->Notification = FloatingText("Notification");
    for (size_t k = 0; k < lv.spawnPoints.size(); ++k) {
        const int floor = d.floorsThruLow + static_cast<int>(k);
        GameObject* point = _engine.CreateGameObject("SpawnPoint " + std::to_string(floor));
        point->transform().SetPosition({lv.spawnPoints[k].x, static_cast<float>(Global_Functions::CalculateHeight(floor)),
                                        lv.spawnPoints[k].y});
        built.spawnPoints.emplace_back(point);
        sm->spawnPoints.emplace_back(point);
    }
    sm->spawnFrequency = lv.spawnFrequency;
    sm->CameraValues = lv.camera.CameraValues;
    sm->_curve = lv.camera.curve;
    sm->_speed = lv.camera.speed;
    built.manager = sm;
    built.touch = manager.AddComponent<Touch_Controller>();
}

void LevelSceneBuilder::BuildCamera(const LevelDescription& lv, Built& built) {
    GameObject* rig = _engine.CreateGameObject("CameraRig");
    rig->transform().SetPosition(lv.camera.rig);
    // The opening move slides the camera's local x from 0, so it starts centred on the rig.
    GameObject* go = _engine.CreateGameObject("Main Camera", &rig->transform());
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = lv.camera.startSize;
    cam->backgroundColor = lv.palette.background;
    built.cameraRig = rig;
    built.camera = cam;
}

void LevelSceneBuilder::BuildLights(const LevelDescription& lv, Built& built) {
    auto make = [&](const char* name, Vector3 euler) {
        GameObject* go = _engine.CreateGameObject(name);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Light>();
    };
    built.key = make("Key Light", lv.lights.key);
    built.fill = make("Fill Light", lv.lights.fill);
}

void LevelSceneBuilder::BuildScenery(const LevelDescription& lv) {
    for (const auto& s : lv.scenery) {
        using Kind = LevelDescription::Scenery::Kind;
        const char* name = s.kind == Kind::Prop ? "Prop" : s.kind == Kind::Turbine ? "Turbine" : "Metal Detector";
        GameObject* go = _engine.CreateGameObject(name);
        go->transform().SetPosition(s.position);
        if (s.kind != Kind::Prop) continue;  // their behaviour comes with the level scenery
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Box(s.size);
        auto m = std::make_shared<Material>(name);
        m->SetMainColor(s.colour);
        r->SetMaterial(std::move(m));
    }
}
