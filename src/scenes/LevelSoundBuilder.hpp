#pragma once
#include <filesystem>

class Engine;
class GameObject;
class In_Game_Audio_Manager;
class Main_Scene_Audio_Manager;

// The level's sound cues on its manager object: the In_Game_Audio_Manager with
// the mixer and one template per cue, each a source on its mixer group with
// its clip and a Sound (a Preserved_Sound for cues heard across a scene change).
// The start screen's cues are made the same way.
class LevelSoundBuilder {
public:
    // `assetsDir` holds audio/.
    LevelSoundBuilder(Engine& engine, std::filesystem::path assetsDir);

    // Throws AssetError for a bad sound asset.
    In_Game_Audio_Manager* Build(GameObject& manager);
    // The start screen's cues: the play button's press, heard across the change of scene.
    Main_Scene_Audio_Manager* BuildStartScreen(GameObject& manager);

private:
    Engine& _engine;
    std::filesystem::path _audioDir;
};
