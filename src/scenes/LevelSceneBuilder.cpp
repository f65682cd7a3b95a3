/*
 * Turns a building description into a playable level scene. The building comes first, because its
 * manager object, shafts and paint feed the later steps; camera, lights, game rules, sound,
 * scenery and interface are then added around it. Each step records what it made in one Built
 * value, which later steps read and the caller receives at the end. The tutorial, the level with
 * an orbital lift and ordinary levels share this path and differ here mainly in which manager and
 * touch components they get.
 */
#include "scenes/LevelSceneBuilder.hpp"

#include <string>

#include "building/Global_Functions.hpp"
#include "building/Shaft_Controller.hpp"
#include "level/Level_Scene_Manager.hpp"
#include "level/Light_Manager.hpp"
#include "level/NavMesh_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "level/Score_Manager_Level_10.hpp"
#include "level/Touch_Controller.hpp"
#include "level/Tutorial_Score_Manager.hpp"
#include "level/Tutorial_Touch_Controller.hpp"
#include "menu/Colours_Assigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/FloatingText.hpp"
#include "scenes/HudBuilder.hpp"
#include "scenes/LevelSoundBuilder.hpp"
#include "scenes/PaletteAsset.hpp"
#include "scenes/PassengerKinds.hpp"
#include "scenes/SceneryLook.hpp"

namespace {
// With an orthographic size setting the scale, this distance decides where the camera stands, not
// how large the building looks.
constexpr float ViewDistance = 40;  // from the camera to the point it looks at
// Both angles are degrees for Quaternion::Euler; the positive pitch tips the view downwards.
constexpr float ViewPitch = 6;
constexpr float ViewYaw = 45;
}  // namespace

LevelSceneBuilder::LevelSceneBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _assetsDir(std::move(assetsDir)) {}

// The order matters: BuildCamera averages the shafts' positions, so it follows the building, and
// FinalLevelManager copies the camera carrier, so BuildLevelManager follows BuildCamera. The
// interface comes last because it is handed the filled-in Built. The palette is resolved before
// the build scope opens, so a failure there leaves no half-made scene; an empty name gives a
// default-constructed palette and reads no asset.
LevelSceneBuilder::Built LevelSceneBuilder::Build(const BuildingDescription& d, Use use) {
    auto palette = d.level.palette.empty() ? std::make_shared<const Colour_Palette>()
                                           : PaletteAsset::Named(_assetsDir, d.level.palette);
    Engine::BuildScope scope(_engine);
    Built built;
    built.palette = palette;
    built.building = BuildingBuilder(_engine, _assetsDir / "anim").Build(d);
    if (built.building.colours) built.building.colours->_palette = palette;
    BuildCamera(d.level, built);
    BuildLights(d.level, built);
    BuildLevelManager(d, use, built);
    built.building.manager->AddComponent<NavMesh_Manager>();
    LevelSoundBuilder(_engine, _assetsDir).Build(*built.building.manager);
    built.building.manager->AddComponent<Level_Scene_Manager>();
    BuildScenery(d, built);
    HudBuilder::Build(_engine, built, d, _assetsDir, use);
    return built;
}

void LevelSceneBuilder::BuildLevelManager(const BuildingDescription& d, Use use, Built& built) {
    const LevelDescription& lv = d.level;
    GameObject& manager = *built.building.manager;
    const bool tutorial = use == Use::Tutorial;
    // The tutorial is tested first, so it keeps its own manager even if the description has an
    // orbital lift. All three choices are handled as a Score_Manager, so the settings below apply
    // to each.
    Score_Manager* sm = tutorial        ? manager.AddComponent<Tutorial_Score_Manager>()
                        : d.orbitalLift ? FinalLevelManager(d, built)
                                        : manager.AddComponent<Score_Manager>();
    sm->timeBetweenSpawns = {lv.timeBetweenSpawns.x, lv.timeBetweenSpawns.y};
    sm->timeBetweenVIPSpawns = {lv.timeBetweenVIPSpawns.x, lv.timeBetweenVIPSpawns.y};
    PassengerParts parts;
    // The score label must be in `parts` before any kind is made, since every Make call receives
    // it. The same label becomes the manager's Score below.
    parts.score = FloatingText::Make("Score");
    for (const std::string& kind : lv.NPC) sm->NPC.push_back(PassengerKinds::Make(kind, parts));
    sm->VIP = PassengerKinds::Make(lv.VIP, parts);
    sm->Score = parts.score;
    sm->Notification = FloatingText::Make("Notification", FloatingText::NoticeSize);
    // Index 0 is the lowest floor in play, not floor 0: with floorsThruLow 3, the entries become
    // floors 3, 4, 5 and so on. Each Vector2 holds x and z, so its y goes into the depth, while
    // the height is computed from the floor number.
    for (size_t k = 0; k < lv.spawnPoints.size(); ++k) {
        const int floor = d.floorsThruLow + static_cast<int>(k);
        GameObject* point = _engine.CreateGameObject("SpawnPoint " + std::to_string(floor));
        point->transform().SetPosition(
            {lv.spawnPoints[k].x, static_cast<float>(Global_Functions::CalculateHeight(floor)), lv.spawnPoints[k].y});
        built.spawnPoints.emplace_back(point);
        sm->spawnPoints.emplace_back(point);
    }
    // Entry k belongs to spawn point k, so the loop above has to keep the description's order and
    // skip nothing.
    sm->spawnFrequency = lv.spawnFrequency;
    sm->CameraValues = lv.camera.CameraValues;
    sm->_curve = lv.camera.curve;
    sm->_speed = lv.camera.speed;
    built.manager = sm;
    built.touch =
        tutorial ? manager.AddComponent<Tutorial_Touch_Controller>() : manager.AddComponent<Touch_Controller>();
}

// Call this only when d.orbitalLift is set, as it is dereferenced for the two curves, and after
// BuildCamera, which fills in the carrier copied here.
Score_Manager* LevelSceneBuilder::FinalLevelManager(const BuildingDescription& d, Built& built) {
    auto* sm = built.building.manager->AddComponent<Score_Manager_Level_10>();
    sm->_cameraParent = built.cameraCarrier;
    sm->_sec = built.building.orbitalLift;
    sm->_sed = built.building.orbitalLiftDoor;
    sm->_upCurve = d.orbitalLift->cameraRise;
    sm->_ascendCurve = d.orbitalLift->cameraFollow;
    return sm;
}

void LevelSceneBuilder::BuildCamera(const LevelDescription& lv, Built& built) {
    // The carrier stands on the point the camera looks at: moving it (the final level's
    // closing sequence does) frames another point, with the same view.
    GameObject* carrier = _engine.CreateGameObject("CameraCarrier");
    GameObject* rig = _engine.CreateGameObject("CameraRig", &carrier->transform());
    // From the front-left corner and a little above: the diagonal the passengers' arrows and
    // the floating notices turn to face, so the storeys read as a diorama with depth.
    // Aimed at the landing doors' line, so the shafts stay in the middle of the turned view.
    float doorZ = 0;
    // Sums each shaft's share of the mean depth: two shafts at z 2 and 4 add 1 and 2, giving 3.
    // With no shafts the loop never divides, and doorZ stays 0.
    for (const auto& parts : built.building.shafts)
        if (parts.shaft)
            doorZ += parts.shaft->transform().position().z / static_cast<float>(built.building.shafts.size());
    // Only x and y of the described rig are used; the depth comes from the doors.
    const Vector3 target{lv.camera.rig.x, lv.camera.rig.y, doorZ};
    const Quaternion view = Quaternion::Euler(ViewPitch, ViewYaw, 0);
    carrier->transform().SetPosition(target);
    rig->transform().SetRotation(view);
    // Steps back from the target against the view direction, so the carrier stays in the centre of
    // the picture. At pitch 6 and yaw 45 the offset is about (-28.1, 4.2, -28.1). The carrier is
    // unrotated, so this local offset is also the world offset.
    rig->transform().SetLocalPosition(-(view * Vector3::forward()) * ViewDistance);
    // The opening move slides the camera's local x from 0, so it starts centred on the rig.
    GameObject* go = _engine.CreateGameObject("Main Camera", &rig->transform());
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = lv.camera.startSize;
    built.cameraCarrier = carrier;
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
    // Warm key, cool fill; their strengths are the light manager's, at the first frame.
    built.key->color = Color(1.0f, 0.95f, 0.86f, 1);
    built.fill->color = Color(0.75f, 0.82f, 1.0f, 1);
    // The manager component sits on the building's manager object, while each light has an object
    // of its own and is passed in by pointer.
    auto* lights = built.building.manager->AddComponent<Light_Manager>();
    lights->Centred = lv.lights.centred;
    lights->Key = built.key;
    lights->Fill = built.fill;
    built.lights = lights;
}

void LevelSceneBuilder::BuildScenery(const BuildingDescription& d, Built& built) {
    const LevelPaint& paint = built.building.paint;
    // Without a colour assigner only the atmosphere is skipped; ground and skyline are still built
    // from the shared paint.
    if (Colours_Assigner* colours = built.building.colours.get())
        SceneryLook::Atmosphere(*built.building.manager, *colours, paint, d);
    SceneryLook::Ground(_engine, d, paint);
    SceneryLook::Skyline(_engine, d, paint);
    using Kind = LevelDescription::Scenery::Kind;
    // Position applies to every kind, but the other fields are read per kind: a turbine ignores
    // size and colour, and a prop ignores rotationSpeed and litColour.
    for (const auto& s : d.level.scenery) {
        const char* name = s.kind == Kind::Prop ? "Prop" : s.kind == Kind::Turbine ? "Turbine" : "Metal Detector";
        GameObject* go = _engine.CreateGameObject(name);
        go->transform().SetPosition(s.position);
        switch (s.kind) {
            case Kind::Turbine:
                SceneryLook::Turbine(*go, s.rotationSpeed);
                break;
            case Kind::MetalDetector:
                // Across the storey's walkway, so passengers walking to the exits pass through it.
                go->transform().SetEulerAngles({0, 90, 0});
                SceneryLook::MetalDetector(*go, s.litColour);
                break;
            case Kind::Prop: {
                auto* r = go->AddComponent<MeshRenderer>();
                r->mesh = Primitives::Box(s.size);
                // Each prop gets a material of its own, outside the set LevelPaint hands to the
                // assigner, so it keeps the colour from the description.
                auto m = std::make_shared<Material>(name);
                m->SetMainColor(s.colour);
                r->SetMaterial(std::move(m));
                break;
            }
        }
    }
}
