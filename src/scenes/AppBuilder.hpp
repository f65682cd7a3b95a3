#pragma once
#include <filesystem>

class App_Manager;
class Engine;

// The persistent application object (tag "GameHasStarted", kept across scene
// loads): the App_Manager with its music and two city-ambience sources, its
// tracks (0 the menu, 1 to 10 the buildings, 11 the tutorial) and the mixer.
// The start screen holds it in the full game; a run that starts straight into
// a level builds it first. The run's player-data folders must be chosen before.
class AppBuilder {
public:
    enum class FirstScene { StartScreen, Level };

    // `assetsDir` holds audio/.
    AppBuilder(Engine& engine, std::filesystem::path assetsDir);

    // Starting in a level, the level's first frame starts the level's own track;
    // otherwise the menu track plays from the start. Returns the manager in
    // charge: an earlier one when the run already has one (the new copy removes
    // itself). Throws AssetError for a bad sound asset.
    App_Manager* Build(FirstScene first);

private:
    Engine& _engine;
    std::filesystem::path _audioDir;
};
