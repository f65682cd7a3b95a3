/*
 * Runs one building's level inside an engine that it does not own. The constructor seeds the
 * engine, hooks the trace, loads the building description and then loads the scene, whose builder
 * is BuildLevel. Events of the level's manager are emitted as trace records, which Record counts
 * for Summary and passes to the caller's sink. Bot taps go through Tap like those of outside
 * callers, and need the scripted input backend.
 */
#include "main/sim/LevelSession.hpp"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "building/Elevator_Door.hpp"
#include "level/BotEyes.hpp"
#include "level/Score_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/AppBuilder.hpp"
#include "scenes/BuildingAsset.hpp"

namespace {
constexpr double kTapHold = 0.1;  // a quick tap: the finger lifts after a tenth of a second
constexpr int64_t kFixedUtcTicks = 639'000'000'000'000'000;

// The position in this list is the build index: Starting_Scene is 0, Building_1 to Building_10 are
// 1 to 10, Tutorial is 11 and Main_Menu is 12. Reordering it would break the match with
// BuildIndexOf and with the builder's scene name.
std::vector<std::string> BuildList() {
    std::vector<std::string> names{"Starting_Scene"};
    for (int i = 1; i <= 10; ++i) names.push_back("Building_" + std::to_string(i));
    names.push_back("Tutorial");
    names.push_back("Main_Menu");
    return names;
}
}  // namespace

// Reading stops after three digits, which keeps n from overflowing on a long number. "07_x.json"
// gives 7, while "12_x.json" is out of range and gives 1.
int BuildIndexOf(const std::string& buildingFile) {
    std::string name = std::filesystem::path(buildingFile).filename().string();
    int n = 0;
    size_t i = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && i < 3) n = n * 10 + (name[i++] - '0');
    return (i > 0 && n >= 1 && n <= 10) ? n : 1;
}

std::string BuildingFileOf(const std::filesystem::path& assets, int buildIndex) {
    std::vector<std::string> found;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty loop, so it ends in the
    // "no building" error below.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "buildings", ec)) {
        const std::string name = entry.path().filename().string();
        // The digit test is needed because BuildIndexOf also gives 1 for a name without a number;
        // "notes.json" would otherwise count as building 1.
        if (entry.path().extension() == ".json" && !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) &&
            BuildIndexOf(name) == buildIndex)
            found.push_back(entry.path().string());
    }
    if (found.size() != 1)
        throw std::runtime_error((found.empty() ? "no building " : "more than one building ") + std::to_string(buildIndex) +
                                 " in " + (assets / "buildings").string());
    return found.front();
}

LevelSession::LevelSession(Engine& engine, Options options, Trace::Sink sink)
    : _engine(engine), _options(std::move(options)), _sink(std::move(sink)) {
    // Seeded before anything is built, so random numbers drawn during building follow from the
    // seed too.
    _engine.random().Seed(_options.seed);
    if (_options.fixedCalendar) {
        _engine.clock().utcNowTicks = [] { return kFixedUtcTicks; };
        _engine.clock().localYear = [] { return 2026; };
    }
    // Set before the scene loads, so that records emitted while it is built can be counted as
    // well.
    _engine.Service<Trace>().SetSink([this](const Trace::Record& r) { Record(r); });
    _engine.Service<RenderWorld>().SetScreenSize(_options.screenWidth, _options.screenHeight);
    // Without scripted input _input stays null, which makes Tap and BotStep do nothing.
    if (_options.scriptedInput) _input = &_engine.Service<InputSystem>().UseBackend<ScriptedInputBackend>();

    _description = BuildingAsset::Load(_options.building);
    _buildIndex = BuildIndexOf(_options.building);
    _engine.scenes().SetBuildList(BuildList());
    // A restart reloads the scene by its build index, which builds the level afresh.
    _engine.scenes().SetBuilder("Building_" + std::to_string(_buildIndex), [this](Engine& e) { BuildLevel(e); });
    // The start screen would hold the application manager; a level started directly builds it first.
    AppBuilder(_engine, _options.assets).Build(AppBuilder::FirstScene::Level);
    // Loads by position in the build list, so the list, this scene's builder and the application
    // object must be in place by now.
    _engine.scenes().LoadNow(_engine, _buildIndex);

    // Any other name, "none" included, leaves _bot null.
    if (_options.bot == "casual") _bot = std::make_unique<BotPlayer>(BotPlayer::Skill::Casual, _options.seed);
    if (_options.bot == "expert") _bot = std::make_unique<BotPlayer>(BotPlayer::Skill::Expert, _options.seed);

    Trace::Emit("level_start", {{"building", _description.level.name},
                                {"buildIndex", _buildIndex},
                                {"seed", _options.seed},
                                {"bot", _options.bot}});
}

LevelSession::~LevelSession() {
    // The engine may outlive the session: nothing may call back into it.
    _engine.Service<Trace>().SetSink({});
    _engine.scenes().SetBuilder("Building_" + std::to_string(_buildIndex), {});
}

void LevelSession::BuildLevel(Engine& e) {
    // A restart replaces _level, so the handlers below are subscribed afresh on the new manager
    // each time.
    _level = LevelSceneBuilder(e, _options.assets).Build(_description);
    Score_Manager* sm = _level.manager.get();
    if (!sm) return;
    // These handlers capture nothing and use the static Trace::Emit, so they hold no pointer to
    // the session.
    sm->TotalPoints.Subscribe([](Object*, const TotalPointsEventArgs& a) {
        Trace::Emit("points", {{"gained", a.Gained}, {"lost", a.Lost}});
    });
    sm->VIPIncremented.Subscribe([](Object*, const VIPIncrementedEventArgs& a) {
        Trace::Emit("vip", {{"arrived", a.ArrivedVIPs}, {"delivered", a.DeliveredVIPs}});
    });
    sm->GamePause.Subscribe([](Object*, const GamePauseEventArgs& a) {
        Trace::Emit("pause", {{"paused", a.wasGamePaused}, {"onAppClose", a.onAppClose}});
    });
    sm->GameEnd.Subscribe([](Object*, const GameEndEventArgs& a) {
        Trace::Emit("game_end", {{"total", a.TotalScore}, {"creditSequenceOver", a.CreditSequenceOver}});
    });
}

// "points" and "vip" records are taken as running totals and overwrite the counters: gained 10,
// then 25, leaves 25. "delivered" and "gave_up" records stand for one event each and add one. The
// sink gets the record whether or not it was counted.
void LevelSession::Record(const Trace::Record& r) {
    const std::string& ev = r["event"].get_ref<const std::string&>();
    if (ev == "points") {
        _gained = r["gained"].get<int>();
        _lost = r["lost"].get<int>();
    } else if (ev == "delivered") {
        ++_delivered;
    } else if (ev == "gave_up") {
        ++_gaveUp;
    } else if (ev == "vip") {
        _vipsDelivered = r["delivered"].get<int>();
    }
    if (_sink) _sink(r);
}

bool LevelSession::gameOver() const { return _level.manager && _level.manager->IsGameOver(); }

// Hands the bot a view of the level and turns the door it picks into a tap with finger 0. A door
// without a screen point is not tapped. The bot rests once the game is over and while the time
// scale is 0.
void LevelSession::BotStep() {
    if (!_bot || !_input || gameOver() || Time::timeScale() <= 0) return;
    BotView view = BotEyes(_level).Look(_engine.time().unscaledTime);
    if (auto tap = _bot->Observe(view))
        if (auto p = DoorScreenPoint(tap->shaft, tap->floor)) Tap(*p, 0);
}

// The shaft is a zero-based index, but the floor is compared with each door's own thisFloor. The
// result is empty for a shaft out of range, a missing camera or a floor without a door in that
// shaft.
std::optional<Vector2> LevelSession::DoorScreenPoint(int shaft, int floor) const {
    if (shaft < 0 || shaft >= static_cast<int>(_level.building.shafts.size())) return std::nullopt;
    Camera* cam = _level.camera.get();
    if (!cam) return std::nullopt;
    for (auto& door : _level.building.shafts[shaft].doors) {
        if (!door || door->thisFloor != floor) continue;
        Vector3 at = door->transform().position();
        // Aims at the collider's centre where there is one, since the door's own origin may lie
        // elsewhere.
        if (auto* box = door->GetComponent<BoxCollider>()) at = door->transform().TransformPoint(box->center);
        Vector3 screen = cam->WorldToScreenPoint(at);
        return Vector2{screen.x, screen.y};
    }
    return std::nullopt;
}

void LevelSession::Tap(Vector2 p, int finger) {
    if (!_input) return;
    double now = _engine.time().unscaledTime;
    // Finger 3 is played as the pen, the others as touches.
    if (finger == 3) {
        _input->PenDown(p, now);
        _input->PenUp(now + kTapHold);
    } else {
        _input->TouchDown(finger, p, now);
        // The lift is handed over at once with a later time: a tap at 2.0 s lifts at 2.1 s.
        _input->TouchUp(finger, now + kTapHold);
    }
    TraceTap(finger, p);
}

void LevelSession::TraceTap(int finger, Vector2 point) {
    // Which door lies under the finger, as the player would see it.
    Trace::Record r{{"finger", finger}, {"shaft", nullptr}, {"floor", nullptr}};
    for (size_t s = 0; s < _level.building.shafts.size(); ++s)
        for (auto& door : _level.building.shafts[s].doors) {
            if (!door) continue;
            auto at = DoorScreenPoint(static_cast<int>(s), door->thisFloor);
            // DoorScreenPoint also aims the bot's taps, so those match their door. A tap a pixel
            // or more from each door's point leaves shaft and floor null, even if it lands on a
            // door.
            if (at && (*at - point).magnitude() < 1.0f) {
                r["shaft"] = s;
                r["floor"] = door->thisFloor;
            }
        }
    // Tells whether the level was running at the tap, not whether a door reacted.
    r["accepted"] = !gameOver() && Time::timeScale() > 0;
    Trace::Emit("tap", r);
}

Trace::Record LevelSession::Summary() const {
    // Lost points are added, so a loss has to arrive as a negative number: 120 and -20 give 100.
    int total = _gained + _lost;
    int stars = 0;
    // Each threshold reached is worth a star, whatever their order: 100 points against 50, 90 and
    // 150 give two.
    for (int threshold : _description.level.stars)
        if (total >= threshold) ++stars;
    return {{"event", "summary"},       {"total", total},          {"gained", _gained},
            {"lost", _lost},            {"delivered", _delivered}, {"gaveUp", _gaveUp},
            {"vipsDelivered", _vipsDelivered}, {"frames", _engine.time().frameCount}, {"stars", stars},
            {"gameOver", gameOver()}};
}
