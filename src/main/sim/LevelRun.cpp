#include "main/sim/LevelRun.hpp"

#include "app/GameServiceClient.hpp"
#include "app/ProgressStore.hpp"
#include "level/Score_Manager.hpp"
#include "platform/service/LocalGameService.hpp"

std::filesystem::path ServiceFolderFor(const std::filesystem::path& dataDir) {
    std::filesystem::path folder = dataDir.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "saves/" names "saves"
    return folder.concat("-service");
}

LevelSession::Options LevelRun::SessionOptions(const Options& o) {
    LevelSession::Options s;
    s.building = o.building;
    s.assets = o.assets;
    s.seed = o.seed;
    s.bot = o.bot;
    s.screenWidth = o.screenWidth;
    s.screenHeight = o.screenHeight;
    return s;
}

LevelRun::LevelRun(Options options, Trace::Sink sink)
    : _options(std::move(options)), _session(_engine, SessionOptions(_options), std::move(sink)) {
    // The records of a level are written when it ends, so the store is ready in time.
    if (!_options.dataDir.empty()) {
        _engine.Service<ProgressStore>().UseFolder(_options.dataDir);
        // Beside the save folder, never in it: the game's reset empties that one.
        _engine.Service<GameServiceClient>().Use(std::make_unique<LocalGameService>(ServiceFolderFor(_options.dataDir)));
    }
}

LevelRun::~LevelRun() = default;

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
    if (_session.finished() || _engine.time().unscaledTime >= _options.seconds - 1e-9) _ended = true;
    return !_ended;
}
