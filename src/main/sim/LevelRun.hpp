#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/sim/GameSession.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/Engine.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelSceneBuilder.hpp"

// The game played on the fixed headless step: from a building file (the run ends
// with that level) or from any scene (the run follows the game's scene loads until
// its time is up or the game quits), the player's taps coming from a scenario
// and/or the bot, and a trace of what happened. Taps go through the real input
// path (touch events, the action map, the touch handling's ray cast, the UI's hit
// test), as a finger's would.
class LevelRun {
public:
    static constexpr double Step = 1.0 / 60.0;
    // A run longer than a day of game time is a mistake, not a soak.
    static constexpr double LongestRun = 86400;

    struct Options {
        std::string building;
        std::string scene;  // a scene name or build index; see GameSession::Options
        std::filesystem::path assets = "assets";
        // The save folder, with the local game service's records beside it in
        // <dataDir>-service; empty: nothing is saved or reported.
        std::filesystem::path dataDir;
        uint64_t seed = 1;
        double seconds = 900;
        std::string bot = "none";  // "none", "casual", "expert"
        std::vector<ScenarioAction> actions;
        int screenWidth = 540;
        int screenHeight = 960;
        // A replay file to play instead (docs/replays.md): it sets the building, the seed
        // and every input; the run ends with its level.
        std::filesystem::path replay;
    };

    // Throws AssetError for a bad building file.
    explicit LevelRun(Options options, Trace::Sink sink = {});
    ~LevelRun();

    // One frame; false once the level has ended (its closing sequence played) or the time is up.
    bool Advance();
    void RunToEnd() {
        while (Advance()) {
        }
    }

    Engine& engine() { return _engine; }
    GameSession& session() { return _session; }
    const LevelSceneBuilder::Built& level() const { return _session.level(); }
    const BuildingDescription& description() const { return _session.description(); }
    Trace::Record Summary() const { return _session.Summary(); }
    bool gameOver() const { return _session.gameOver(); }
    // A replay that ran to its last frame without its level finishing: the game is not the one that recorded it.
    bool replayStrayed() const { return _session.replaying() && !_session.finished(); }
    // False when progress the run made could not be written to its save
    // folder (tries once more first); true without a save folder.
    bool SaveProgress();

    // The screen point (pixels, origin bottom-left) a finger touches to tap a door.
    std::optional<Vector2> DoorScreenPoint(int shaft, int floor) const {
        return _session.DoorScreenPoint(shaft, floor);
    }
    void Tap(Vector2 screenPoint, int finger) { _session.Tap(screenPoint, finger); }

private:
    // Reads the replay file (throws AssetError), so it needs the engine's version.
    GameSession::Options SessionOptions(const Options& o) const;

    Engine _engine;
    Options _options;
    GameSession _session;
    size_t _nextAction = 0;
    bool _ended = false;
};

// The game service's folder for a save folder: its sibling <name>-service.
std::filesystem::path ServiceFolderFor(const std::filesystem::path& dataDir);
