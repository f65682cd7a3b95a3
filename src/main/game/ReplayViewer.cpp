/*
 * Draws a control bar over a replay and turns presses on it into changes of the game loop's speed
 * or a restart. A pointer press enters at Click, a named one at Press, which finds the control's
 * centre and goes through Click too; both end in Act. The pause flag and speed index live here
 * rather than in the bar, so they outlast a scene load. Show copies them to the icon, the label
 * and the loop, and BuildBar must run after each load to put the bar back.
 */
#include "main/game/ReplayViewer.hpp"

#include "app/StringTables.hpp"
#include "main/sim/GameSession.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/gl/GlfwGameLoop.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIService.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/UiBuilder.hpp"

namespace {
constexpr Vector2 Reference{1080, 1920};  // the level canvas's reference screen
const Color Bar{0.05f, 0.07f, 0.12f, 0.82f};
const Color KeyColour{0.26f, 0.32f, 0.46f, 1};
constexpr const char* BarName = "Replay Bar";
}  // namespace

ReplayViewer::ReplayViewer(Engine& engine, GlfwGameLoop& loop, GameSession& session)
    : _engine(engine), _loop(loop), _session(session) {}

void ReplayViewer::BuildBar() {
    // A scene that is not a level gets no bar, and the loop's speed is left alone.
    if (!_session.inLevel()) return;
    Engine::BuildScope scope(_engine);
    UiBuilder ui(_engine, _engine.Service<StringTables>());
    GameObject* canvasObject = _engine.CreateGameObject("Replay Canvas");
    canvasObject->AddComponent<RectTransform>()->SetSizeDelta(Reference);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = Reference;
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas->sortingOrder = 100;  // over the level's cards
    // Images that take no taps and no buttons: the game's hit tests never meet the bar.
    GameObject* bar = ui.Element(canvasObject->transform(), BarName, {{0.5f, 0}, {0, 24}, {1032, 150}});
    UiBuilder::Image(*bar, UIImage::Shape::RoundedRect, Bar)->cornerRadius = 40;
    Transform& b = bar->transform();
    ui.Localised(b, "Replay Caption", {{0, 0.5f}, {40, 0}, {420, 90}}, "replayWatching", 46, TextAlignment::Left,
                 UiBuilder::Ink);
    // Keys are placed from the bar's right end, 170 units apart and 150 wide, which leaves 20
    // between neighbours.
    auto key = [&](const char* name, float x) {
        GameObject* go = ui.Element(b, name, {{1, 0.5f}, {x, 0}, {150, 110}});
        UiBuilder::Image(*go, UIImage::Shape::RoundedRect, KeyColour)->cornerRadius = 30;
        return go;
    };
    GameObject* pause = key(PauseControl, -380);
    _pauseIcon =
        UiBuilder::Image(*ui.Fill(pause->transform(), "Replay Pause Icon"), UIImage::Shape::Icon, UiBuilder::Ink);
    GameObject* speed = key(SpeedControl, -210);
    // The label starts empty; the Show call at the end fills it in.
    _speedLabel = ui.Text(speed->transform(), "Replay Speed Label", {{0.5f, 0.5f}, {0, 0}, {150, 110}}, "", 54,
                          TextAlignment::Center, UiBuilder::Ink);
    GameObject* restart = key(RestartControl, -40);
    UiBuilder::Image(*ui.Fill(restart->transform(), "Replay Restart Icon"), UIImage::Shape::Icon, UiBuilder::Ink)
        ->icon = "restart";
    Show();
}

void ReplayViewer::Show() {
    if (_pauseIcon) _pauseIcon->icon = _paused ? "play" : "pause";
    if (_speedLabel) _speedLabel->text = std::to_string(speed()) + "\u00D7";
    // Speed 0 is the pause. The chosen speed stays in _speedIndex, so going on after a pause at 2x
    // returns to 2x.
    _loop.SetSpeed(_paused ? 0 : speed());
}

std::optional<Vector2> ReplayViewer::Centre(const std::string& name) const {
    // Only the bar's own names are looked up, so the name of some other object in the scene is
    // refused.
    for (const char* control : {PauseControl, SpeedControl, RestartControl}) {
        if (name != control) continue;
        GameObject* go = _engine.Find(name);
        if (!go || !go->activeInHierarchy()) return std::nullopt;
        if (auto rect = _engine.Service<UIService>().ScreenRect(*go)) return rect->center();
    }
    return std::nullopt;
}

bool ReplayViewer::Click(Vector2 p) {
    for (const char* control : {PauseControl, SpeedControl, RestartControl}) {
        GameObject* go = _engine.Find(control);
        const auto rect = go ? _engine.Service<UIService>().ScreenRect(*go) : std::nullopt;
        if (!rect || !rect->Contains(p)) continue;
        Act(control);
        // Stops at the first control hit, so one press never acts twice.
        return true;
    }
    return false;
}

bool ReplayViewer::Press(const std::string& name) {
    const auto at = Centre(name);
    return at && Click(*at);
}

void ReplayViewer::Act(const std::string& name) {
    if (name == PauseControl) _paused = !_paused;
    // Goes 1x, 2x, 4x and back to 1x; the 3 must match the length of Speeds. While paused this
    // changes the label, but the loop stays at 0.
    if (name == SpeedControl) _speedIndex = (_speedIndex + 1) % 3;
    if (name == RestartControl) {
        // The level starts over, and the bar with it (on the scene's load): as it was, paused or not.
        _session.RestartReplay();
        // No Show here: BuildBar calls it once the level has loaded again.
        return;
    }
    Show();
}
