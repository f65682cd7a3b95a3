/*
 * Runs one session of the game on a given engine: it sets up input, saves and scenes from the
 * options, loads the first scene, and then feeds it scripted actions, a bot's taps or a recording.
 * When a scene changes, OnSceneBuilding sets the state a level starts from, the scene's builder
 * fills _level, and OnSceneLoaded clears the tallies. Events travel through the trace to Record,
 * which keeps the score and passes them on to the caller's sink. A replay needs BeforeStep ahead
 * of each engine step; AfterStep follows the step, copying the level's figures and keeping a
 * finished recording.
 */
#include "main/sim/GameSession.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "app/GPGSIds.hpp"
#include "app/GameServiceClient.hpp"
#include "app/ProgressStore.hpp"
#include "app/ReplayShelf.hpp"
#include "app/Saved_Progress.hpp"
#include "bot/BotEyes.hpp"
#include "building/Elevator_Door.hpp"
#include "level/Score_Manager.hpp"
#include "main/sim/LevelRun.hpp"
#include "main/sim/ReplayFeed.hpp"
#include "menu/MenuLookup.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/service/LocalGameService.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIService.hpp"
#include "scenes/AppBuilder.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/BuildingCatalogue.hpp"
#include "scenes/MenuSceneBuilder.hpp"
#include "scenes/StartSceneBuilder.hpp"

namespace {
constexpr double TapHold = 0.1;  // a quick tap: the finger lifts after a tenth of a second
// The longest gap between two moves of a swipe; Swipe divides its duration by this and rounds the
// number of moves up.
constexpr double SwipeStep = 1.0 / 60;
// With fixedCalendar the clock gives this same value at every call, so it does not advance during
// a run.
constexpr int64_t FixedUtcTicks = 639'000'000'000'000'000;
// The bot reads a card for a moment before it presses a button, as a player would.
constexpr double BotPause = 2;

constexpr const char* StartScene = "Starting_Scene";
constexpr const char* MenuScene = "Main_Menu";
constexpr const char* TutorialScene = "Tutorial";

// BuildList and RegisterScenes both take the name from here, so a builder lands on its list entry:
// building 3 is "Building_3" at build index 3.
std::string BuildingScene(int buildIndex) { return "Building_" + std::to_string(buildIndex); }

// Build index 0 is the start screen, 1 to 10 the buildings, then the tutorial and the menu.
std::vector<std::string> BuildList() {
    // The order is the build index. Elsewhere _buildings is read at the build index minus 1, which
    // holds only while the start screen is the one entry before the buildings.
    std::vector<std::string> names{StartScene};
    for (int i = 1; i <= BuildingCatalogue::Count; ++i) names.push_back(BuildingScene(i));
    names.push_back(TutorialScene);
    names.push_back(MenuScene);
    return names;
}

// Halves round away from zero: 3.14159 becomes 314.159, then 314, then 3.14.
double Hundredths(double seconds) { return std::round(seconds * 100.0) / 100.0; }

// True for one to three digits and nothing else. The length limit keeps std::stoi in SceneIndex
// from overflowing; "1000" and "-1" are looked up as names instead.
bool IsNumber(const std::string& s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

// The order matters: input and trace first, then saves, then buildings and scene builders, then
// the scene callbacks, and the first scene last, so that it finds everything in place. Throws
// std::invalid_argument when the scene asked for is unknown or has no builder.
GameSession::GameSession(Engine& engine, Options options, Trace::Sink sink)
    : _engine(engine), _options(std::move(options)), _sink(std::move(sink)) {
    if (const Replay* r = _options.replay.get()) {
        // The recording plays: its building and screen, nobody else's taps, nothing kept.
        // A --building given with it stands in for the replay's building, as in any run.
        _options.scene = std::to_string(r->building);
        // Matches neither "casual" nor "expert" below, so no BotPlayer is made and BotStep returns
        // at once.
        _options.bot = "none";
        _options.seed = r->seed;
        // An empty folder skips the saving block below: no replay shelf is opened and none of the
        // recorder's hooks are set.
        _options.dataDir.clear();
        _options.serviceDir.clear();
        _options.screenWidth = r->screenWidth;
        _options.screenHeight = r->screenHeight;
        // Without this the scripted backend would be installed after the replay feed. It also
        // leaves _input null, so Touch, Swipe and PressKey send nothing.
        _options.scriptedInput = false;
        _feed = &_engine.Service<InputSystem>().UseBackend<ReplayFeed>(_engine, _options.replay);
    }
    // The name written to level_start and into new recordings. A replay reports the player it was
    // recorded from, because its own bot was just set to "none".
    _player = _options.replay ? _options.replay->player : _options.bot;
    _engine.random().Seed(_options.seed);
    if (_options.fixedCalendar) {
        _engine.clock().utcNowTicks = [] { return FixedUtcTicks; };
        _engine.clock().localYear = [] { return 2026; };
    }
    _engine.Service<Trace>().SetSink([this](const Trace::Record& r) { Record(r); });
    _engine.Service<RenderWorld>().SetScreenSize(_options.screenWidth, _options.screenHeight);
    if (_options.scriptedInput) _input = &_engine.Service<InputSystem>().UseBackend<ScriptedInputBackend>();
    // The application manager reads the saves as it is made, so the folders come first.
    if (!_options.dataDir.empty()) {
        _engine.Service<ProgressStore>().OnWritten(_options.onSaved);
        _engine.Service<ProgressStore>().UseFolder(_options.dataDir);
        // A run that saves keeps a replay of each level it finishes.
        _engine.Service<ReplayShelf>().UseFolder(_options.dataDir, _options.onSaved);
        // What reaches the level from outside goes to the recorder in two ways: device events
        // here, application pause and focus through the engine's hooks below. In playback the feed
        // returns the first kind and BeforeStep the other.
        _engine.Service<InputSystem>().onApply = [this](const InputEvent& e) { _recorder.Device(_engine, e); };
        _engine.onApplicationPause = [this](bool paused) {
            _recorder.Move(_engine, Replay::Input::Kind::AppPause, paused);
        };
        _engine.onApplicationFocus = [this](bool focused) {
            _recorder.Move(_engine, Replay::Input::Kind::AppFocus, focused);
        };
    }
    if (!_options.serviceDir.empty())
        _engine.Service<GameServiceClient>().Use(
            std::make_unique<LocalGameService>(_options.serviceDir, GPGSIds::Achievements, GPGSIds::Leaderboards));

    // A negative value means nothing has been chosen yet; a named building and then a named scene
    // may each set it before the default is worked out.
    int first = -1;
    std::optional<BuildingDescription> named;
    if (!_options.building.empty()) {
        first = BuildingCatalogue::BuildIndexOf(_options.building);
        named = BuildingAsset::Load(_options.building);
    }
    _buildings = BuildingCatalogue::LoadAll(_options.assets);
    _tutorial =
        BuildingAsset::Load((_options.assets / "tutorial" / "tutorial.json").string(), BuildingAsset::Use::Tutorial);
    // Build indexes start at 1 and _buildings at 0, so a description for build index 3 replaces
    // _buildings[2]. The scene builders read the array when they run and so pick up the
    // replacement.
    if (named) _buildings[first - 1] = std::move(*named);
    RegisterScenes();
    // A named scene wins over the named building's own index, but the building stays in its place
    // in the array. SceneIndex needs the build list and builders, so RegisterScenes has to come
    // before this.
    if (!_options.scene.empty()) {
        const auto index = SceneIndex(_options.scene);
        if (!index) throw std::invalid_argument("no scene '" + _options.scene + "' in this game");
        first = *index;
    } else if (first < 0) {
        // The start screen opens the game; until it is part of it, the menu does.
        first = _engine.scenes().HasBuilder(StartScene)  ? 0
                : _engine.scenes().HasBuilder(MenuScene) ? _engine.scenes().IndexOf(MenuScene)
                                                         : 1;
    }
    // Other names leave _bot empty, and the level then waits for taps from elsewhere.
    if (_options.bot == "casual") _bot = std::make_unique<BotPlayer>(BotPlayer::Skill::Casual, _options.seed);
    if (_options.bot == "expert") _bot = std::make_unique<BotPlayer>(BotPlayer::Skill::Expert, _options.seed);

    // Both callbacks are in place before LoadNow, so the first scene is prepared and announced
    // like later ones.
    _engine.scenes().sceneLoaded.push_back([this](const std::string& name) { OnSceneLoaded(name); });
    _engine.scenes().sceneBuilding.push_back([this](const std::string& name) { OnSceneBuilding(name); });
    // The start screen holds the application manager in the full game; a run that starts
    // elsewhere builds it first, and a level started directly then plays its own track.
    AppBuilder(_engine, _options.assets)
        .Build(first >= 1 && first <= BuildingCatalogue::Count ? AppBuilder::FirstScene::Level
                                                               : AppBuilder::FirstScene::StartScreen);
    _engine.scenes().LoadNow(_engine, first);
}

GameSession::~GameSession() {
    // The engine may outlive the session: nothing may call back into it.
    _engine.Service<Trace>().SetSink({});
    // These handlers capture this, as do the trace sink and the scene builders, so they must not
    // stay behind on the engine.
    _engine.scenes().sceneLoaded.clear();
    _engine.scenes().sceneBuilding.clear();
    _engine.Service<InputSystem>().onApply = nullptr;
    _engine.onApplicationPause = nullptr;
    _engine.onApplicationFocus = nullptr;
    // The names stay in the build list with empty builders, because each builder refers to this
    // session and its descriptions.
    for (const std::string& name : _engine.scenes().buildList()) _engine.scenes().SetBuilder(name, {});
}

// The builders capture this and look up their description each time they run, not now. A reload
// therefore builds from the current _buildings and _tutorial, which must last as long as the
// builders do.
void GameSession::RegisterScenes() {
    SceneManager& scenes = _engine.scenes();
    scenes.SetBuildList(BuildList());
    // A restart reloads the scene by its build index, which builds the level afresh.
    for (int n = 1; n <= BuildingCatalogue::Count; ++n)
        scenes.SetBuilder(BuildingScene(n),
                          [this, n](Engine& e) { BuildLevel(e, _buildings[n - 1], LevelSceneBuilder::Use::Level); });
    scenes.SetBuilder(TutorialScene, [this](Engine& e) { BuildLevel(e, _tutorial, LevelSceneBuilder::Use::Tutorial); });
    // The first building stands behind the title: the one a new player meets first.
    scenes.SetBuilder(StartScene, [this](Engine& e) { StartSceneBuilder(e, _options.assets).Build(_buildings[0]); });
    scenes.SetBuilder(MenuScene, [this](Engine& e) { BuildMenu(e); });
}

// Accepts a build index of up to three digits or a scene name: "3" gives 3, and with ten buildings
// "Main_Menu" gives 12. The result is empty for an index outside the build list, and also for a
// listed scene that has no builder.
std::optional<int> GameSession::SceneIndex(const std::string& nameOrIndex) const {
    const SceneManager& scenes = _engine.scenes();
    const int index = IsNumber(nameOrIndex) ? std::stoi(nameOrIndex) : scenes.IndexOf(nameOrIndex);
    if (index < 0 || index >= static_cast<int>(scenes.buildList().size())) return std::nullopt;
    if (!scenes.HasBuilder(scenes.buildList()[index])) return std::nullopt;
    return index;
}

// Each build replaces _level, so the subscriptions are made anew on the new manager; without a
// manager there is nothing to subscribe to. The handlers only turn events into trace records, and
// Record picks the score up from there.
void GameSession::BuildLevel(Engine& e, const BuildingDescription& d, LevelSceneBuilder::Use use) {
    _level = LevelSceneBuilder(e, _options.assets).Build(d, use);
    Score_Manager* sm = _level.manager.get();
    if (!sm) return;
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

void GameSession::BuildMenu(Engine& e) {
    MenuSceneBuilder::Options menu;
    // The menu is told of the tutorial only when that scene can really be built.
    menu.tutorial = e.scenes().HasBuilder(TutorialScene);
    Main_Scene_Manager* msm = MenuSceneBuilder(e, _options.assets).Build(_buildings, menu).manager.get();
    if (!msm) return;
    // The seven menu events in the trace, each with its fields.
    using M = Main_Scene_Manager;
    // A float multiplier as it was written (0.4, not 0.4000000059604645).
    auto multiplier = [](float m) { return std::round(static_cast<double>(m) * 1e6) / 1e6; };
    // The menu handlers all emit the same event, "menu", so a reader of the trace must tell them
    // apart by the "name" field.
    msm->OptionsSelect.Subscribe([](Object*, const M::OptionsSelectEventArgs& a) {
        Trace::Emit("menu", {{"name", "OptionsSelect"}, {"OptionsOpen", a.OptionsOpen}, {"Unlocked", a.Unlocked}});
    });
    msm->LevelLocked.Subscribe([multiplier](Object*, const M::LockedEventArgs& a) {
        Trace::Emit("menu", {{"name", "LevelLocked"},
                             {"Unlocked", a.Unlocked},
                             {"ForCreditScene", a.ForCreditScene},
                             {"Multiplier", multiplier(a.Multiplier)}});
    });
    msm->Alert.Subscribe([](Object*, const M::AlertEventArgs& a) {
        Trace::Emit("menu", {{"name", "Alert"}, {"StarsNeeded", a.StarsNeeded}});
    });
    msm->OpeningAnimation.Subscribe([](Object*, const M::OpeningAnimationEventArgs& a) {
        Trace::Emit("menu", {{"name", "OpeningAnimation"},
                             {"TurnStuffOn", a.TurnStuffOn},
                             {"Unlocked", a.Unlocked},
                             {"ForCreditScene", a.ForCreditScene}});
    });
    msm->ChangeTheme.Subscribe([](Object*, const M::ChangeThemeEventArgs& a) {
        Trace::Emit("menu", {{"name", "ChangeTheme"}, {"ThemeNumber", a.ThemeNumber}});
    });
    msm->ResetGame.Subscribe([](Object*, const M::ResetGameEventArgs& a) {
        Trace::Emit("menu", {{"name", "ResetGame"}, {"TurnOnButtons", a.TurnOnButtons}});
    });
    msm->OpenCredits.Subscribe([multiplier](Object*, const M::OpenCreditsEventArgs& a) {
        Trace::Emit(
            "menu",
            {{"name", "OpenCredits"}, {"CreditsOpened", a.CreditsOpened}, {"Multiplier", multiplier(a.Multiplier)}});
    });
}

void GameSession::OnSceneLoaded(const std::string& name) {
    const int index = _engine.scenes().activeSceneIndex();
    Trace::Emit("scene", {{"name", name}, {"buildIndex", index}});
    // A negative value makes BotUsesTheInterface start its reading pause afresh in this scene.
    // Clearing _botBlocked lets the bot try a locked building again on its next visit to the menu,
    // when it may hold more stars.
    _botWaitFrom = -1;
    _botBlocked = false;
    // Outside a level the old _level is dropped, so gameOver and finished read false and no
    // manager of a past level is used. The tallies and figures are left alone here, which lets
    // Summary still report them.
    if (!inLevel()) {
        _level = {};
        return;
    }
    // Cleared before level_start is traced, so a restarted level counts from zero.
    _gained = _lost = _delivered = _gaveUp = _vipsDelivered = 0;
    _figures = {};
    // Done at every level load, so after a restart the new scene's Ghost_Race components begin the
    // same run again. Empty entries in the object list are skipped.
    if (_ghost)
        for (const auto& o : _engine.objects())
            if (auto* race = o ? o->GetComponent<Ghost_Race>() : nullptr) race->Begin(_ghost->run);
    Trace::Emit(
        "level_start",
        {{"building", description().level.name}, {"buildIndex", index}, {"seed", _options.seed}, {"bot", _player}});
}

// Expects a string "event" in each record. "points" and "vip" carry running totals and overwrite
// the tally, while "delivered" and "gave_up" each stand for one passenger and add 1. The sink is
// called last, so a sink that asks for the Summary sees the event already counted.
void GameSession::Record(const Trace::Record& r) {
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

int GameSession::buildIndex() const { return _engine.scenes().activeSceneIndex(); }

bool GameSession::inTutorial() const { return _engine.scenes().activeSceneName() == TutorialScene; }

bool GameSession::inLevel() const {
    const int n = buildIndex();
    // The tutorial counts as a level although its build index lies beyond the buildings, so it
    // needs its own test.
    return (n >= 1 && n <= BuildingCatalogue::Count) || inTutorial();
}

const BuildingDescription& GameSession::description() const {
    if (inTutorial()) return _tutorial;
    // Outside a level there is no matching description; the first building is returned so that the
    // index stays in range.
    return _buildings[inLevel() ? buildIndex() - 1 : 0];
}

bool GameSession::gameOver() const { return _level.manager && _level.manager->IsGameOver(); }

// The bot turns to the end card at gameOver, but a recording is kept and a replay ends only when
// this is true. Both are false while there is no manager.
bool GameSession::finished() const { return _level.manager && _level.manager->EndingOver(); }

void GameSession::BotStep() {
    // While a scene load is pending the bot keeps still, so it does not press into a scene that is
    // about to go.
    if (!_bot || !_input || _engine.scenes().loadPending()) return;
    if (!inLevel() || gameOver()) {
        BotUsesTheInterface();
        return;
    }
    // A time scale of zero means the level stands still, so the bot neither looks nor taps until
    // it moves again.
    if (Time::timeScale() <= 0) return;
    BotView view = BotEyes(_level).Look(_engine.time().unscaledTime);
    // Either step may come up empty: the bot may want nothing, or the door may not be found, and
    // then no tap is made. dx and dy shift the tap from the door's centre in screen pixels.
    if (auto tap = _bot->Observe(view))
        if (auto p = DoorScreenPoint(tap->shaft, tap->floor)) Tap(*p + Vector2{tap->dx, tap->dy}, 0);
}

// Off the building's doors the bot presses buttons as a player would, one every little
// while: on an end card it goes back to the menu (the tutorial's carries on), on the
// start screen it presses play, in the menu it rises to the next
// building. When that one is locked it looks at the lock once, then goes back to win
// more stars where it holds the fewest.
void GameSession::BotUsesTheInterface() {
    // Unscaled time keeps running while the level's time scale is zero, so the bot can still get
    // past a card.
    const double now = _engine.time().unscaledTime;
    // The first call in a scene only starts the wait: if it comes at 10 seconds, the first press
    // can come at 12.
    if (_botWaitFrom < 0) _botWaitFrom = now;
    if (now - _botWaitFrom < BotPause) return;
    // It looks before it presses: a control still fading in is waited for, not tapped at.
    auto press = [&](const char* control) {
        // The point is checked before TapUI, which would otherwise trace a refused tap at every
        // step. The wait starts again only after a press that was taken; a failed one is tried
        // again on the next step.
        if (!UIScreenPoint(control) || !TapUI(control)) return;
        _botWaitFrom = now;
    };
    if (gameOver()) {
        // The tutorial's player carries on from its own end card.
        const char* next = inTutorial() ? "Continue" : "Menu";
        if (UIScreenPoint(next)) press(next);
        return;
    }
    if (_engine.scenes().activeSceneName() == StartScene) {
        if (UIScreenPoint("Play")) press("Play");
        return;
    }
    Main_Scene_Manager* menu = MenuLookup::Manager();
    if (!menu || menu->busy()) return;
    const int target = BotTarget(*menu);
    const int shown = menu->sceneNumber();
    // One press for each pause: going from scene 1 to target 4 takes three presses of "Up", and
    // the target is worked out again before each.
    if (shown < target) return press("Up");
    if (shown > target) return press("Down");
    if (UIScreenPoint("Locked")) {
        // Remembered until the next scene load, so BotTarget stops choosing the locked building
        // and falls back to one that can be replayed.
        _botBlocked = true;
        return press("Locked");
    }
    press("Play");
}

// What the bot reads off the menu: the stars it holds (the counter) and which buildings are open.
int GameSession::BotTarget(const Main_Scene_Manager& menu) const {
    const SaveStore* store = _engine.Service<ProgressStore>().store();
    // Without a save store every building counts as having no stars.
    auto stars = [&](int n) { return store ? Saved_Progress::Load(*store, Saved_Progress::Stars(n)) : 0; };
    const int highest = menu.highestLevel();
    // No building has been won yet, so the first is the only choice.
    if (highest == 0) return 1;
    int total = 0;
    for (int n = 1; n <= static_cast<int>(menu.StarsRequired.size()); ++n) total += stars(n);
    const int next = highest + 1;
    // StarsRequired counts from 0, so the entry at highest belongs to the building after it: with
    // highest at 3, StarsRequired[3] is what building 4 asks for. The size test comes first to
    // keep that index in range.
    const bool nextOpen = highest < static_cast<int>(menu.StarsRequired.size()) && total >= menu.StarsRequired[highest];
    // A closed building is still chosen once, so that the bot goes and looks at its lock; after
    // that _botBlocked rules it out until it opens.
    if (next <= Main_Scene_Manager::LastBuilding && (nextOpen || !_botBlocked)) return next;
    // A strict comparison keeps the lowest number on a tie: with 2, 1 and 1 stars the choice is
    // building 2.
    int fewest = 1;
    for (int n = 1; n <= std::min(highest, Main_Scene_Manager::LastBuilding); ++n)
        if (stars(n) < stars(fewest)) fewest = n;
    return fewest;
}

// Works from the door's present place and the present camera, so the point holds for the moment
// only and should not be stored. Empty when the shaft is out of range, the camera is gone or no
// door of the shaft is on that floor.
std::optional<Vector2> GameSession::DoorScreenPoint(int shaft, int floor) const {
    if (shaft < 0 || shaft >= static_cast<int>(_level.building.shafts.size())) return std::nullopt;
    Camera* cam = _level.camera.get();
    if (!cam) return std::nullopt;
    for (auto& door : _level.building.shafts[shaft].doors) {
        if (!door || door->thisFloor != floor) continue;
        Vector3 screen = cam->WorldToScreenPoint(door->TapCentre());
        return Vector2{screen.x, screen.y};
    }
    return std::nullopt;
}

std::optional<Vector2> GameSession::UIScreenPoint(const std::string& name) const {
    UIService& ui = _engine.Service<UIService>();
    for (const auto& o : _engine.objects()) {
        // Several objects can share a name, so an unsuitable one is passed over and the search
        // goes on until one can be pressed.
        if (!o || o->name != name || !o->activeInHierarchy() || o->destroyPending()) continue;
        UIButton* button = o->GetComponent<UIButton>();
        if (!button) continue;
        const auto rect = ui.ScreenRect(*o);
        // Pressable only where a finger on its centre would reach it, not under another panel.
        if (rect && ui.HitTest(rect->center()) == button) return rect->center();
    }
    return std::nullopt;
}

// The level's touch handling traces the tap when it takes it: which door, and what came of it.
void GameSession::Tap(Vector2 p, int finger) { Touch(p, finger); }

// Returns whether the press was taken. A refusal is traced too, with its error, so a script that
// names a missing control leaves a mark in the trace.
bool GameSession::TapUI(const std::string& name, int finger) {
    // The overlay is asked first. If it takes the name, the tap is traced as accepted and no touch
    // is sent to the game's own controls.
    if (_options.overlayPress && _options.overlayPress(name)) {
        Trace::Emit("tap", {{"finger", finger}, {"ui", name}, {"accepted", true}});
        return true;
    }
    const auto at = UIScreenPoint(name);
    Trace::Record r{{"finger", finger}, {"ui", name}, {"accepted", at.has_value()}};
    if (!at) r["error"] = "no control of that name can be pressed now";
    Trace::Emit("tap", r);
    // Sent after the trace record, so the tap stands in the trace ahead of whatever it causes.
    if (at) Touch(*at, finger);
    return at.has_value();
}

// The swipe is traced even when there is no scripted input to carry it out. Otherwise all its
// events are handed over in this one call, each stamped with its own time.
void GameSession::Swipe(Vector2 from, Vector2 to, double seconds, int finger) {
    // Screen points to the hundredth of a pixel (499.2, not the float's 499.1999816894531).
    auto point = [](Vector2 p) { return Trace::Record{Hundredths(p.x), Hundredths(p.y)}; };
    Trace::Emit("swipe", {{"finger", finger}, {"from", point(from)}, {"to", point(to)}, {"seconds", seconds}});
    if (!_input) return;
    const double now = _engine.time().unscaledTime;
    // One move a frame, as a finger's reports arrive.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / SwipeStep)));
    auto at = [&](int k) { return from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)); };
    // A swipe of 0.04 seconds needs 2.4 steps, rounded up to 3 of about 0.0133 seconds. One of
    // zero seconds still gets a single step, which prevents a division by zero and puts its one
    // move at the end point.
    const double step = seconds / steps;
    if (finger == 3) {
        // Finger 3 stands for the pen, here and in Touch. The lift comes one step after the last
        // move, so the pointer has reached its end point before it is released.
        _input->PenDown(from, now);
        for (int k = 1; k <= steps; ++k) _input->PenMove(at(k), now + step * k);
        _input->PenUp(now + seconds + step);
    } else {
        _input->TouchDown(finger, from, now);
        for (int k = 1; k <= steps; ++k) _input->TouchMove(finger, at(k), now + step * k);
        _input->TouchUp(finger, now + seconds + step);
    }
}

void GameSession::PressKey(Key key) {
    Trace::Emit("key", {{"name", std::string(Keyboard::NameOf(key))}});
    if (_input) _input->KeyDown(key, _engine.time().unscaledTime);
}

// next is the caller's place in the list and must be kept between calls. The actions must be
// sorted by time, because the loop stops at the first one that is not yet due.
void GameSession::PlayDueActions(const std::vector<ScenarioAction>& actions, size_t& next) {
    const double now = _engine.time().unscaledTime;
    const Vector2 screen{static_cast<float>(_options.screenWidth), static_cast<float>(_options.screenHeight)};
    // Scenario points are fractions of the screen: 0.5, 0.25 on a screen of 1000 by 800 is the
    // pixel 500, 200.
    auto pixels = [&](Vector2 p) { return Vector2{p.x * screen.x, p.y * screen.y}; };
    // The small margin absorbs rounding in the clock: an action at 0.5 still runs when the steps
    // add up to 0.4999999999.
    while (next < actions.size() && actions[next].at <= now + 1e-9) {
        const ScenarioAction& a = actions[next++];
        Score_Manager* manager = _level.manager.get();
        switch (a.kind) {
            case ScenarioAction::Kind::DoorTap:
                if (auto p = DoorScreenPoint(a.shaft, a.floor)) {
                    Tap(*p, a.finger);
                } else {
                    // Only the missing door is traced here; a tap that is sent gets its record
                    // from the level.
                    Trace::Emit("tap", {{"finger", a.finger},
                                        {"shaft", a.shaft},
                                        {"floor", a.floor},
                                        {"accepted", false},
                                        {"error", "no such door"}});
                }
                break;
            case ScenarioAction::Kind::UITap:
                TapUI(a.ui, a.finger);
                break;
            case ScenarioAction::Kind::ScreenTap:
                Tap(pixels(a.point), a.finger);
                break;
            case ScenarioAction::Kind::Swipe:
                Swipe(pixels(a.point), pixels(a.to), a.seconds, a.finger);
                break;
            case ScenarioAction::Kind::Key:
                PressKey(a.key);
                break;
            case ScenarioAction::Kind::Pause:
                if (!manager) break;
                // This pause calls the manager directly and passes no input device, so it has to
                // be recorded by hand for BeforeStep to repeat it. Without a manager it is neither
                // recorded nor carried out.
                _recorder.Move(_engine, Replay::Input::Kind::Pause);
                manager->PauseGame(true);
                break;
            case ScenarioAction::Kind::Resume:
                if (!manager) break;
                _recorder.Move(_engine, Replay::Input::Kind::Resume);
                manager->PauseGame(false);
                break;
            case ScenarioAction::Kind::AppClose:
                _engine.SendApplicationPause(true);  // the application manager pauses the level
                break;
        }
    }
}

// Press and release are handed over together, the release stamped TapHold later. Does nothing
// without scripted input, as in a replay.
void GameSession::Touch(Vector2 p, int finger) {
    if (!_input) return;
    const double now = _engine.time().unscaledTime;
    if (finger == 3) {
        _input->PenDown(p, now);
        _input->PenUp(now + TapHold);
    } else {
        _input->TouchDown(finger, p, now);
        _input->TouchUp(finger, now + TapHold);
    }
}

Trace::Record GameSession::PointsShort(int total) const {
    // Made an array at once, so the tutorial gives an empty list and not null.
    Trace::Record shortOf = Trace::Record::array();
    if (!inTutorial())
        for (int threshold : description().level.stars) shortOf.push_back(std::max(0, threshold - total));
    return shortOf;
}

// Counts the thresholds reached, and a total equal to one reaches it: with 100, 200 and 300, a
// total of 200 earns 2 stars.
int GameSession::StarsFor(int total) const {
    int stars = 0;
    if (!inTutorial())  // the tutorial earns no stars
        for (int threshold : description().level.stars)
            if (total >= threshold) ++stars;
    return stars;
}

void GameSession::OnSceneBuilding(const std::string& name) {
    const int index = _engine.scenes().IndexOf(name);
    const bool building = index >= 1 && index <= BuildingCatalogue::Count;
    // A replay session leaves here, so it neither races nor records. Its level gets the recorded
    // start again at every load.
    if (_options.replay) {
        if (index == _options.replay->building) StartReplay();
        return;
    }
    // A race goes on through the building's restarts, and ends when the building is left.
    if (_ghost && _ghost->building != index) _ghost.reset();
    // A race waiting on the shelf replaces the present ghost. If GhostOf fails, _ghost becomes
    // empty and the level starts without one. The random state has to be restored below before the
    // recorder begins, so that the recording starts from it.
    if (building)
        if (auto race = _engine.Service<ReplayShelf>().TakeRace(index)) _ghost = GhostOf(*race);
    if (_ghost) {
        // Every try meets the passengers the ghost met; the level's replay keeps this state as any other.
        _engine.random().Restore(_ghost->start);
        Trace::Emit("race", {{"buildIndex", index}, {"replay", _ghost->file}, {"total", _ghost->total}});
    }
    // Only a run that saves records; the tutorial is not a building and keeps none.
    if (building && _engine.Service<ReplayShelf>().open())
        _recorder.Begin(_engine, index, _buildings[index - 1].level.name, _options.seed, _player);
    else
        _recorder.Stop();
}

// Plays the whole replay in a second run before the player's level is built, and gathers from its
// trace the score over time and the accepted door taps. The result is empty when the file cannot
// be loaded or no longer plays through.
std::optional<GameSession::Ghost> GameSession::GhostOf(const std::filesystem::path& replay) const {
    Ghost ghost;
    ghost.file = replay.filename().string();
    LevelRun::Options o;
    o.replay = replay;
    o.assets = _options.assets;
    o.building = _options.building;  // stands in for its building here too
    std::optional<double> from;      // the ghost's clock when its level began
    try {
        const Replay r = Replay::Load(replay, _engine.version);
        ghost.building = r.building;
        ghost.start = r.random;
        // An engine of its own: nothing of the ghost's level reaches the player's. It is
        // the engine current whenever it traces, so its clock says when, to the step.
        LevelRun level(o, [&](const Trace::Record& e) {
            const double now = Engine::current().time().time;
            const std::string& event = e["event"].get_ref<const std::string&>();
            if (event == "level_start") from = now;
            // Times are measured from level_start, so what is traced before it has no place on the
            // ghost's clock and is dropped.
            if (!from) return;
            if (event == "points") {
                // The lost points are added, not subtracted, just as in Summary and AfterStep, so
                // the ghost's total compares with the player's.
                ghost.total = e["gained"].get<int>() + e["lost"].get<int>();
                ghost.run.totals.emplace_back(now - *from, ghost.total);
            } else if (event == "tap" && e.value("accepted", false) && e["shaft"].is_number()) {
                ghost.run.taps.push_back({now - *from, e["shaft"].get<int>(), e["floor"].get<int>()});
            }
        });
        level.RunToEnd();
        if (level.replayStrayed()) {
            std::cerr << "torvane: no ghost to race: " << ghost.file
                      << " no longer plays its level to the end (the building was changed since)\n";
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        // A replay comes from outside: a bad one costs the race, never the level.
        std::cerr << "torvane: no ghost to race: " << e.what() << "\n";
        return std::nullopt;
    }
    return ghost;
}

// Puts the engine back to the recorded start before the level is built: clock, random state,
// instance ids, saved progress, screen size and input position. Throws AssetError when the
// recorded ids would run into ones already given out.
void GameSession::StartReplay() {
    const Replay& r = *_options.replay;
    // Taken once, at the first start. On a restart the counter has already moved past the level's
    // own objects, and comparing with that value would reject a good replay. Zero means not yet
    // taken.
    if (_replayFirstId == 0) _replayFirstId = _engine.nextInstanceId();
    // The level's ids may not be ones the objects kept across scenes already carry.
    if (r.nextId < _replayFirstId)
        throw AssetError(_options.replayFile, "/start/nextId",
                         "a whole number of at least " + std::to_string(_replayFirstId) +
                             " (the ids below are the game's own before a level)");
    _engine.RestoreClock(r.start);
    _engine.random().Restore(r.random);
    _engine.SetNextInstanceId(r.nextId);
    ProgressStore& progress = _engine.Service<ProgressStore>();
    progress.UseScratch();
    // Each value is written with the type it was recorded in, since the progress store has
    // separate setters for 32-bit, 64-bit and boolean values.
    for (const auto& [key, value] : r.records) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            progress.store()->SetInt(key, *i);
        else if (const auto* l = std::get_if<std::int64_t>(&value))
            progress.store()->SetLong(key, *l);
        else
            progress.store()->SetBool(key, std::get<bool>(value));
    }
    _engine.Service<RenderWorld>().SetScreenSize(r.screenWidth, r.screenHeight);
    // The feed and BeforeStep split one list of inputs between them, so both places must return to
    // the start together.
    _feed->Rewind();
    _replayNext = 0;
}

void GameSession::RestartReplay() {
    // The load comes back through OnSceneBuilding to StartReplay, which restores the recorded
    // start. Without a replay nothing happens.
    if (_options.replay) _engine.scenes().LoadNow(_engine, _options.replay->building);
}

// Carries out the recorded inputs that do not come from a device. Must be called before the engine
// steps, and the inputs must be in frame order, as the loop stops at the first later one.
void GameSession::BeforeStep() {
    if (!_options.replay) return;
    using K = Replay::Input::Kind;
    const auto& inputs = _options.replay->inputs;
    // The frame about to run: with frameCount at 41, this call plays the inputs marked 42 and
    // whatever is left from before.
    const int64_t frame = _engine.time().frameCount + 1;
    for (; _replayNext < inputs.size() && inputs[_replayNext].frame <= frame; ++_replayNext) {
        const Replay::Input& in = inputs[_replayNext];
        // Looked up for each input, because a level may have no manager; a pause or resume is then
        // passed over but still counts as played.
        Score_Manager* manager = _level.manager.get();
        switch (in.kind) {
            case K::Device:
                break;  // the feed hands these to the input system
            case K::Pause:
            case K::Resume:
                if (manager) manager->PauseGame(in.kind == K::Pause);
                break;
            case K::AppPause:
                _engine.SendApplicationPause(in.on);
                break;
            case K::AppFocus:
                _engine.SendApplicationFocus(in.on);
                break;
            case K::Screen:
                _engine.Service<RenderWorld>().SetScreenSize(in.width, in.height);
                break;
        }
    }
}

void GameSession::AfterStep() {
    // Copied after every step, so Summary has the last figures even once the level and its manager
    // are gone.
    if (_level.manager) _figures = _level.manager->figures();
    // A level that is left or restarted before its ending is over is not kept.
    if (!_recorder.recording() || !finished()) return;
    const int total = _gained + _lost;
    _engine.Service<ReplayShelf>().Keep(_recorder.Finish(total, StarsFor(total), _engine.time().frameCount));
}

bool GameSession::replayOver() const {
    // The end frame also stops a replay whose level never finishes, which would otherwise run on.
    return _options.replay && (finished() || _engine.time().frameCount >= _options.replay->endFrame);
}

// Can be called at any moment, also after the level has been left: the tallies are those of the
// last level begun, while "scene" names the one active now. Waits are rounded to the hundredth of
// a second.
Trace::Record GameSession::Summary() const {
    int total = _gained + _lost;
    const int stars = StarsFor(total);
    return {{"event", "summary"},
            {"scene", _engine.scenes().activeSceneName()},
            {"total", total},
            {"gained", _gained},
            {"lost", _lost},
            {"delivered", _delivered},
            {"gaveUp", _gaveUp},
            {"vipsDelivered", _vipsDelivered},
            {"frames", _engine.time().frameCount},
            {"stars", stars},
            {"gameOver", gameOver()},
            {"speedBonus", _figures.speedBonusDeliveries},
            {"noSpeedBonus", _figures.plainDeliveries},
            {"meanWait", Hundredths(_figures.meanWait())},
            {"worstWait", Hundredths(_figures.worstWait)},
            {"lostToGivingUp", _figures.lostToGivingUp},
            {"lostToVIPWaits", _figures.lostToVIPWaits},
            {"lostToExecutiveStops", _figures.lostToExecutiveStops},
            {"lostToCrowding", _figures.lostToCrowding},
            {"pointsShort", PointsShort(total)}};
}
