#pragma once
#include <filesystem>
#include <vector>

#include "platform/core/Ref.hpp"
#include "scenes/BuildingBuilder.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/BuildingValidator.hpp"

class Camera;
class Engine;
class GameObject;
class Light;
class Score_Manager;
class Touch_Controller;

// Turns a loaded building into a playable level scene: the building itself (by
// BuildingBuilder), then on its manager object (tag "GameManager") the level
// manager and the touch handling, the spawn points, the passenger templates by
// kind name, the camera rig with the orthographic main camera, the two lights
// and the scenery. The tutorial is built the same way, with the tutorial's manager,
// touch handling and interface; a building with an orbital lift with the final level's manager.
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
    };

    // `assetsDir` holds anim/ (door animators) and the other shared assets.
    LevelSceneBuilder(Engine& engine, std::filesystem::path assetsDir);

    Built Build(const BuildingDescription& d, Use use = Use::Level);
    // The view of a built building: the camera rig with the orthographic main camera,
    // and the two lights. The start screen frames its building the same way.
    void BuildCamera(const LevelDescription& lv, Built& built);
    void BuildLights(const LevelDescription& lv, Built& built);

private:
    void BuildLevelManager(const BuildingDescription& d, Use use, Built& built);
    Score_Manager* FinalLevelManager(const BuildingDescription& d, Built& built);
    void BuildScenery(const BuildingDescription& d, Built& built);

    Engine& _engine;
    std::filesystem::path _assetsDir;
};
