#include "main/sim/LevelRun.hpp"

#include "level/Score_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "platform/save/SaveStore.hpp"

std::filesystem::path ServiceFolderFor(const std::filesystem::path& dataDir) {
    std::filesystem::path folder = dataDir.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "saves/" names "saves"
    return folder.concat("-service");
}

GameSession::Options LevelRun::SessionOptions(const Options& o) {
    GameSession::Options s;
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

LevelRun::LevelRun(Options options, Trace::Sink sink)
    : _options(std::move(options)), _session(_engine, SessionOptions(_options), std::move(sink)) {}

LevelRun::~LevelRun() = default;

bool LevelRun::SaveProgress() {
    SaveStore* store = _engine.Service<ProgressStore>().store();
    return !store || store->Save();
}

void LevelRun::ApplyDueActions() {
    double now = _engine.time().unscaledTime;
    const auto& actions = _options.actions;
    Score_Manager* manager = _session.level().manager.get();
    while (_nextAction < actions.size() && actions[_nextAction].at <= now + 1e-9) {
        const ScenarioAction& a = actions[_nextAction++];
        switch (a.kind) {
            case ScenarioAction::Kind::DoorTap:
                if (auto p = DoorScreenPoint(a.shaft, a.floor)) {
                    Tap(*p, a.finger);
                } else {
                    Trace::Emit("tap", {{"finger", a.finger}, {"shaft", a.shaft}, {"floor", a.floor},
                                        {"accepted", false}, {"error", "no such door"}});
                }
                break;
            case ScenarioAction::Kind::UITap:
                _session.TapUI(a.ui, a.finger);
                break;
            case ScenarioAction::Kind::ScreenTap:
                Tap({a.point.x * _options.screenWidth, a.point.y * _options.screenHeight}, a.finger);
                break;
            case ScenarioAction::Kind::Pause:
                if (manager) manager->PauseGame(true);
                break;
            case ScenarioAction::Kind::Resume:
                if (manager) manager->PauseGame(false);
                break;
            case ScenarioAction::Kind::AppClose:
                _engine.SendApplicationPause(true);  // the application manager pauses the level
                break;
        }
    }
}

bool LevelRun::Advance() {
    if (_ended) return false;
    ApplyDueActions();
    _session.BotStep();
    _engine.Tick(Step);
    // A run from a building file is that one level; a run from a scene plays on.
    const bool oneLevel = _options.scene.empty() && !_options.building.empty();
    const bool timeUp = _engine.time().unscaledTime >= _options.seconds - 1e-9;
    if ((oneLevel && _session.finished()) || _engine.quitRequested() || timeUp) _ended = true;
    return !_ended;
}
