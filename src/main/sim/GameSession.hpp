#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Replay.hpp"
#include "bot/BotPlayer.hpp"
#include "hud/Ghost_Race.hpp"
#include "level/LevelFigures.hpp"
#include "main/sim/ReplayRecorder.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/app/Trace.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/math/Vector2.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelSceneBuilder.hpp"

class Engine;
class Main_Scene_Manager;
class ReplayFeed;
class ScriptedInputBackend;

// The whole application in an engine, however it is driven: the build list with a
// scene builder for every scene, the persistent application object, the saves, the
// seed, the trace of what happened, and the bot. It starts in any scene and then
// follows the scene loads the game makes (a level's Restart and Menu, the menu's
// play). The headless runner steps it on a fixed clock; the window game on the
// display's.
class GameSession {
public:
    struct Options {
        // A scene name or build index; empty: where the game itself starts.
        std::string scene;
        // A building file that stands in for the building of its build index (01_... is 1);
        // with no scene named, the run starts in it.
        std::string building;
        std::filesystem::path assets = "assets";
        // The save folder and the local game service's folder; empty: nothing is saved or reported.
        std::filesystem::path dataDir;
        std::filesystem::path serviceDir;
        // Called after each change the save store makes to dataDir (the browser copies the folder on).
        std::function<void()> onSaved;
        uint64_t seed = 1;
        std::string bot = "none";  // "none", "casual", "expert"
        // Taps come from a script (the bot, scenario taps, tests) instead of the
        // engine's current input backend (the window's mouse).
        bool scriptedInput = true;
        // Runs that must repeat exactly see the same calendar every time.
        bool fixedCalendar = true;
        int screenWidth = 540;
        int screenHeight = 960;
        // A recorded level to play again instead of a player: its building, starting state
        // and inputs, against a scratch copy of the records it started with (nothing is
        // saved, recorded or reported). `replayFile` names it in messages.
        std::shared_ptr<const Replay> replay;
        std::string replayFile;
        // Controls over the game that are not the game's (the replay's bar): a scripted
        // press of one of their names goes to them; true when it did.
        std::function<bool(const std::string& name)> overlayPress;
    };

    // Throws AssetError for a bad asset, std::invalid_argument for a scene the game lacks.
    GameSession(Engine& engine, Options options, Trace::Sink sink = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The build index of a scene name or number, if the game has that scene.
    std::optional<int> SceneIndex(const std::string& nameOrIndex) const;

    // Before a frame: the bot looks at the screen and may tap.
    void BotStep();

    // The running level's parts; empty outside a level.
    const LevelSceneBuilder::Built& level() const { return _level; }
    // The running building's description; the first building's outside a level.
    const BuildingDescription& description() const;
    int buildIndex() const;
    bool inLevel() const;
    bool gameOver() const;
    // Over, with nothing left to play of the ending (the final building's closing sequence).
    bool finished() const;
    Trace::Record Summary() const;

    // The screen point (pixels, origin bottom-left) a finger touches to tap a door.
    std::optional<Vector2> DoorScreenPoint(int shaft, int floor) const;
    // The centre of the UI control of that object name, where a tap would press it;
    // empty when no such control can be pressed now (hidden, covered, disabled).
    std::optional<Vector2> UIScreenPoint(const std::string& name) const;
    // A quick tap through the scripted input; needs Options::scriptedInput.
    void Tap(Vector2 screenPoint, int finger);
    // Presses the named UI control through the scripted input; false (traced) when it cannot be pressed.
    bool TapUI(const std::string& name, int finger = 0);
    // A finger from one screen point to another (pixels) over `seconds`, lifted at the end.
    void Swipe(Vector2 from, Vector2 to, double seconds, int finger);
    void PressKey(Key key);
    // Plays the scenario actions due by now, from `next` on, moving `next` past them.
    void PlayDueActions(const std::vector<ScenarioAction>& actions, size_t& next);

    // Around each engine step: a replay's moves made outside the input system go before
    // it; after it a finished level's recording is kept.
    void BeforeStep();
    void AfterStep();
    bool replaying() const { return _options.replay != nullptr; }
    // A replay has played to its end: its level finished, or its last frame has run.
    bool replayOver() const;
    // Plays the replay again from its level's first frame.
    void RestartReplay();

private:
    void RegisterScenes();
    void OnSceneLoaded(const std::string& name);
    void Record(const Trace::Record& r);
    void BuildLevel(Engine& e, const BuildingDescription& d, LevelSceneBuilder::Use use);
    void BuildMenu(Engine& e);
    void OnSceneBuilding(const std::string& name);
    void StartReplay();
    // A race's ghost: what its level did, by level time, and the random state it began with.
    struct Ghost {
        int building = 0;
        std::string file;  // the replay's name, for the trace
        Ghost_Race::Run run;
        int total = 0;
        RandomSource::State start;
    };
    // Plays the replay through in an engine of its own; none (said on stderr) when it cannot be played.
    std::optional<Ghost> GhostOf(const std::filesystem::path& replay) const;
    int StarsFor(int total) const;
    // For each star, the points the total lacks (0 for a star won).
    Trace::Record PointsShort(int total) const;
    void Touch(Vector2 point, int finger);
    void BotUsesTheInterface();
    int BotTarget(const Main_Scene_Manager& menu) const;
    bool inTutorial() const;

    Engine& _engine;
    Options _options;
    Trace::Sink _sink;
    std::vector<BuildingDescription> _buildings;  // by build index - 1
    BuildingDescription _tutorial;
    LevelSceneBuilder::Built _level;
    ScriptedInputBackend* _input = nullptr;  // owned by the engine's input system
    std::unique_ptr<BotPlayer> _bot;
    double _botWaitFrom = -1;  // unscaled time the bot last pressed a button or arrived, or < 0
    bool _botBlocked = false;  // the bot has seen the next building's lock since it last won one
    std::string _player;       // who plays, as the trace and replays name it
    ReplayRecorder _recorder;
    ReplayFeed* _feed = nullptr;  // owned by the engine's input system, when replaying
    size_t _replayNext = 0;       // the replay's next move made outside the input system
    uint64_t _replayFirstId = 0;  // ids below were handed out before the replayed level
    // The ghost raced in the building loaded, kept for its restarts.
    std::optional<Ghost> _ghost;

    // Counted from the trace for the summary, per level.
    int _gained = 0;
    int _lost = 0;
    int _delivered = 0;
    int _gaveUp = 0;
    int _vipsDelivered = 0;
    LevelFigures _figures;  // the level manager's, as of the last step in a level
};
