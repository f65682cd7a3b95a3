#pragma once
#include <filesystem>
#include <vector>

#include "platform/core/Ref.hpp"
#include "scenes/BuildingDescription.hpp"

class Camera;
class Engine;
class GameObject;
class Main_Scene_Manager;

// The menu scene "Main_Menu": the ten buildings stacked into one tower at the
// heights the carousel stops at, each drawn from its own building file with its
// level's looks; the camera rig; on the manager object (tag "GameManager") the
// menu's sound cues, touch and swipe, keys and the menu manager, started after
// every card so that the cards hear its first events; and the menu's interface:
// the building card, play and lock panels, arrows, stars counter, alert, credits,
// options with the reset question, and the cards laid over the menu (credits
// from the options, the game service's screens). Every text is from "MenuTable".
class MenuSceneBuilder {
public:
    struct Options {
        bool tutorial = false;  // the game has a tutorial to replay from the options
    };
    struct Built {
        Ref<Main_Scene_Manager> manager;
        Ref<Camera> camera;
        Ref<GameObject> cameraRig;
    };

    // `assetsDir` holds strings/, audio/ and anim/.
    MenuSceneBuilder(Engine& engine, std::filesystem::path assetsDir);

    // `buildings` in build-index order. Throws AssetError for a bad asset.
    Built Build(const std::vector<BuildingDescription>& buildings, Options options);

private:
    Engine& _engine;
    std::filesystem::path _assetsDir;
};
