#pragma once
#include <filesystem>

#include "platform/core/Ref.hpp"
#include "scenes/BuildingDescription.hpp"

class Engine;
class Starting_Scene_Manager;
class UIButton;

// Builds the start screen ("Starting_Scene"): a building standing behind the
// game's title, the play button with its press animation, the version line and
// the engine notice, on a manager object that carries the start screen's manager
// and its sound cues. Taps reach the play button through a UI touch router.
class StartSceneBuilder {
public:
    struct Built {
        Ref<Starting_Scene_Manager> manager;
        Ref<UIButton> play;
    };

    // `assetsDir` holds anim/, audio/ and the other shared assets.
    StartSceneBuilder(Engine& engine, std::filesystem::path assetsDir);

    // `backdrop` is the building shown behind the title. Throws AssetError for a bad asset.
    Built Build(const BuildingDescription& backdrop);

private:
    Engine& _engine;
    std::filesystem::path _assetsDir;
};
