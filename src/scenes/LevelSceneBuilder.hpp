#pragma once
#include <filesystem>
#include <vector>

#include "platform/core/Ref.hpp"
#include "scenes/BuildingBuilder.hpp"
#include "scenes/BuildingDescription.hpp"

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
// and the scenery. A building with an orbital lift gets the final level's manager.
class LevelSceneBuilder {
public:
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

    Built Build(const BuildingDescription& d);

private:
    void BuildLevelManager(const BuildingDescription& d, Built& built);
    Score_Manager* FinalLevelManager(const BuildingDescription& d, Built& built);
    void BuildCamera(const LevelDescription& lv, Built& built);
    void BuildLights(const LevelDescription& lv, Built& built);
    void BuildScenery(const BuildingDescription& d, Built& built);

    Engine& _engine;
    std::filesystem::path _assetsDir;
};
