#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "level/BotPlayer.hpp"
#include "platform/app/Trace.hpp"
#include "platform/math/Vector2.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelSceneBuilder.hpp"

class Engine;
class ScriptedInputBackend;

// One building's level in an engine, however it is driven: the build list, the level
// scene built from the building file (again on every restart), the seed, the trace of
// what happened and its summary, and the bot player. The headless runner steps it on a
// fixed clock; the window game on the display's.
class LevelSession {
public:
    struct Options {
        std::string building;
        std::filesystem::path assets = "assets";
        uint64_t seed = 1;
        std::string bot = "none";  // "none", "casual", "expert"
        // Taps come from a script (the bot, scenario taps, tests) instead of the
        // engine's current input backend (the window's mouse).
        bool scriptedInput = true;
        // Runs that must repeat exactly see the same calendar every time.
        bool fixedCalendar = true;
        int screenWidth = 540;
        int screenHeight = 960;
    };

    // Throws AssetError for a bad building file.
    LevelSession(Engine& engine, Options options, Trace::Sink sink = {});
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Before a frame: the bot looks at the building and may tap a door.
    void BotStep();

    const LevelSceneBuilder::Built& level() const { return _level; }
    const BuildingDescription& description() const { return _description; }
    int buildIndex() const { return _buildIndex; }
    bool gameOver() const;
    Trace::Record Summary() const;

    // The screen point (pixels, origin bottom-left) a finger touches to tap a door.
    std::optional<Vector2> DoorScreenPoint(int shaft, int floor) const;
    // A quick tap through the scripted input; needs Options::scriptedInput.
    void Tap(Vector2 screenPoint, int finger);

private:
    void Record(const Trace::Record& r);
    void BuildLevel(Engine& e);
    void TraceTap(int finger, Vector2 point);

    Engine& _engine;
    Options _options;
    Trace::Sink _sink;
    BuildingDescription _description;
    int _buildIndex = 1;
    LevelSceneBuilder::Built _level;
    ScriptedInputBackend* _input = nullptr;  // owned by the engine's input system
    std::unique_ptr<BotPlayer> _bot;

    // Counted from the trace for the summary.
    int _gained = 0;
    int _lost = 0;
    int _delivered = 0;
    int _gaveUp = 0;
    int _vipsDelivered = 0;
};

// The build index of a building file: the number its name starts with (01_... is 1), else 1.
int BuildIndexOf(const std::string& buildingFile);
// The file of building `buildIndex` in `assets`/buildings; std::runtime_error when there is not exactly one.
std::string BuildingFileOf(const std::filesystem::path& assets, int buildIndex);
