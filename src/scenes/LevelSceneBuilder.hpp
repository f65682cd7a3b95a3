#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "menu/Colour_Palette.hpp"
#include "platform/core/Ref.hpp"
#include "scenes/BuildingBuilder.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/BuildingValidator.hpp"

class Camera;
class Engine;
class GameObject;
class Light;
class Light_Manager;
class Score_Manager;
class Touch_Controller;

// Turns a loaded building into a playable level scene: the building itself (by
// BuildingBuilder), then on its manager object (tag "GameManager") the level
// manager and the touch handling, the spawn points, the passenger templates by
// kind name, the camera rig with the orthographic main camera, the two lights
// with their light manager, the navigation settings, the building's palette on its
// colour assigner, and the scenery (ground, fogs, skyline, turbines, detectors, props).
// The tutorial is built the same way, with the tutorial's manager, touch handling and
// interface; a building with an orbital lift with the final level's manager.
class LevelSceneBuilder {
public:
    using Use = BuildingValidator::Use;

    struct Built {
        BuildingBuilder::Built building;
        Ref<Score_Manager> manager;
        Ref<Touch_Controller> touch;
        Ref<Camera> camera;
        Ref<GameObject> cameraCarrier;  // the rig's parent, on the point the camera looks at
        Ref<GameObject> cameraRig;
        Ref<Light> key;
        Ref<Light> fill;
        std::vector<Ref<GameObject>> spawnPoints;  // lowest play floor first
        Ref<Light_Manager> lights;
        std::shared_ptr<const Colour_Palette> palette;  // the building's, painted at the first frame
    };

    // `assetsDir` holds anim/ (door animators), palettes/ and the other shared assets.
    LevelSceneBuilder(Engine& engine, std::filesystem::path assetsDir);

    // Throws AssetError for a bad palette, before anything is built.
    Built Build(const BuildingDescription& d, Use use = Use::Level);
    // The view of a built building: the camera rig with the orthographic main camera,
    // and the two lights with their light manager on the building's manager object.
    // The start screen frames its building the same way.
    void BuildCamera(const LevelDescription& lv, Built& built);
    void BuildLights(const LevelDescription& lv, Built& built);

private:
    void BuildLevelManager(const BuildingDescription& d, Use use, Built& built);
    Score_Manager* FinalLevelManager(const BuildingDescription& d, Built& built);
    void BuildScenery(const BuildingDescription& d, Built& built);

    Engine& _engine;
    std::filesystem::path _assetsDir;
};
