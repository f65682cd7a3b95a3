#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/BotPlayer.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/Engine.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelSceneBuilder.hpp"

class ScriptedInputBackend;

// One level played on the fixed headless step: the building built from its
// file, the player's taps coming from a scenario and/or the bot, and a trace
// of what happened. Taps go through the real input path (touch events, the
// action map, the touch handling's ray cast), as a finger's would.
class LevelRun {
public:
    static constexpr double Step = 1.0 / 60.0;

    struct Options {
        std::string building;
        std::filesystem::path assets = "assets";
        std::filesystem::path dataDir;  // the save folder; empty for the player's own
        uint64_t seed = 1;
        double seconds = 900;
        std::string bot = "none";  // "none", "casual", "expert"
        std::vector<ScenarioAction> actions;
        int screenWidth = 540;
        int screenHeight = 960;
    };

    // Throws AssetError for a bad building file.
    explicit LevelRun(Options options, Trace::Sink sink = {});
    ~LevelRun();

    // One frame; false once the level has ended or the time is up.
    bool Advance();
    void RunToEnd() {
        while (Advance()) {
        }
    }

    Engine& engine() { return _engine; }
    const LevelSceneBuilder::Built& level() const { return _level; }
    const BuildingDescription& description() const { return _description; }
    Trace::Record Summary() const;
    bool gameOver() const;

    // The screen point (pixels, origin bottom-left) a finger touches to tap a door.
    std::optional<Vector2> DoorScreenPoint(int shaft, int floor) const;
    void Tap(Vector2 screenPoint, int finger);

private:
    void Record(const Trace::Record& r);
    void ApplyDueActions();
    void TraceTap(int finger, Vector2 point);

    Engine _engine;
    Options _options;
    Trace::Sink _sink;
    BuildingDescription _description;
    LevelSceneBuilder::Built _level;
    ScriptedInputBackend* _input = nullptr;
    std::unique_ptr<BotPlayer> _bot;
    size_t _nextAction = 0;
    bool _ended = false;

    // Counted from the trace for the summary.
    int _gained = 0;
    int _lost = 0;
    int _delivered = 0;
    int _gaveUp = 0;
    int _vipsDelivered = 0;
};

// The build index of a building file: the number its name starts with (01_... is 1), else 1.
int BuildIndexOf(const std::string& buildingFile);
