/*
 * Plays the game frame by frame on a fixed step of 1/60 s and decides when the run is over. The
 * constructor turns the run's options into session options, and each Advance plays the scenario's
 * due actions and lets the bot act before it ticks the engine.
 */
#include "main/sim/LevelRun.hpp"

#include "app/ProgressStore.hpp"
#include "platform/save/SaveStore.hpp"

std::filesystem::path ServiceFolderFor(const std::filesystem::path& dataDir) {
    std::filesystem::path folder = dataDir.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "saves/" names "saves"
    return folder.concat("-service");
}

GameSession::Options LevelRun::SessionOptions(const Options& o) const {
    GameSession::Options s;
    if (!o.replay.empty()) {
        s.replay = std::make_shared<const Replay>(Replay::Load(o.replay, _engine.version));
        s.replayFile = o.replay.string();
    }
    s.building = o.building;
    s.scene = o.scene;
    // Beside the save folder, never in it: the game's reset empties that one.
    if (!o.dataDir.empty()) {
        s.dataDir = o.dataDir;
        s.serviceDir = ServiceFolderFor(o.dataDir);
    }
    s.assets = o.assets;
    s.seed = o.seed;
    s.bot = o.bot;
    s.screenWidth = o.screenWidth;
    s.screenHeight = o.screenHeight;
    return s;
}

// Members initialise in declaration order: the engine, the options, then the session.
// SessionOptions therefore finds both _engine.version and the moved-in _options ready.
LevelRun::LevelRun(Options options, Trace::Sink sink)
    : _options(std::move(options)), _session(_engine, SessionOptions(_options), std::move(sink)) {}

LevelRun::~LevelRun() = default;

bool LevelRun::SaveProgress() {
    SaveStore* store = _engine.Service<ProgressStore>().store();
    // Having no store counts as success, since there is nothing to write.
    return !store || store->Save();
}

bool LevelRun::Advance() {
    if (_ended) return false;
    _session.PlayDueActions(_options.actions, _nextAction);
    _session.BotStep();
    _session.BeforeStep();
    _engine.Tick(Step);
    _session.AfterStep();
    // A run from a building file is that one level; a run from a scene plays on.
    const bool oneLevel = _options.scene.empty() && !_options.building.empty();
    // The slack absorbs rounding in the summed steps; without it a 900 s run could take one tick
    // more than its 54000.
    bool timeUp = _engine.time().unscaledTime >= _options.seconds - 1e-9;
    // A replay replaces the time limit with its own end.
    if (_session.replaying()) timeUp = _session.replayOver();
    if ((oneLevel && _session.finished()) || _engine.quitRequested() || timeUp) _ended = true;
    return !_ended;
}
