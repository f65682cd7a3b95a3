#include "main/web/PageGame.hpp"

#include <cmath>
#include <exception>
#include <iostream>

#include "platform/audio/AudioService.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/openal/OpenAlAudio.hpp"
#include "platform/web/WebInputBackend.hpp"

namespace {
// The page has one game; the page's script asks it where the doors are.
PageGame* thePage = nullptr;
}  // namespace

// For window.torvaneDoorPoint: coordinate `axis` (0 x, 1 y) of the screen point a finger
// touches to tap that door, in canvas pixels from the bottom-left; NaN when there is none.
extern "C" __attribute__((used)) double torvane_door_point(int shaft, int floor, int axis) {
    const auto point = thePage ? thePage->DoorScreenPoint(shaft, floor) : std::nullopt;
    if (!point) return std::nan("");
    return axis == 0 ? point->x : point->y;
}

// For window.torvaneControlPoint: the same for the UI control of that object name,
// where a tap presses it; NaN when it cannot be pressed now.
extern "C" __attribute__((used)) double torvane_control_point(const char* name, int axis) {
    const auto point = thePage && name ? thePage->ControlScreenPoint(name) : std::nullopt;
    if (!point) return std::nan("");
    return axis == 0 ? point->x : point->y;
}

std::optional<Vector2> PageGame::DoorScreenPoint(int shaft, int floor) const {
    if (!_game) return std::nullopt;
    return _game->session().DoorScreenPoint(shaft, floor);
}

std::optional<Vector2> PageGame::ControlScreenPoint(const std::string& name) const {
    if (!_game) return std::nullopt;
    return _game->session().UIScreenPoint(name);
}

PageGame::PageGame(const WindowGame::Options& options, Trace::Sink sink)
    : _options(options), _sink(std::move(sink)), _page(PageOptions(*this)) {
    // The page's own sound start and pointers replace the window's.
    _options.sound = false;
    _options.windowMouse = false;
    _options.pauseInBackground = false;  // the page's hidden notice pauses the game instead
    _options.session.onSaved = WebPage::WriteFolders;
    WebPage::KeepFolders({_options.session.dataDir, _options.session.serviceDir});
}

PageGame::~PageGame() = default;

bool PageGame::Start() {
    try {
        _game = std::make_unique<WindowGame>(_options, std::move(_sink));
        if (_options.session.bot == "none") _game->engine().Service<InputSystem>().UseBackend<WebInputBackend>();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << "\n";  // the page shows it
        return false;
    }
}

WebPage::Options PageGame::PageOptions(PageGame& game) {
    WebPage::Options o;
    o.onActivated = [&game] { game.StartSound(); };
    return o;
}

void PageGame::StartSound() {
    if (_sound || !_game) return;
    _sound = true;
    _game->engine().Service<AudioService>().SetBackend(OpenAlAudio::CreateOrNull());
}

bool PageGame::Frame() {
    if (!_game) {
        if (!WebPage::FoldersLoaded()) return true;  // nothing may read a key before the saves are back
        if (!Start()) return false;
        if (WebPage::Activated()) StartSound();  // the player touched the page while it loaded
    }
    _page.BeforeFrame(_game->engine(), _game->loop().window());
    if (!_game->Frame()) return false;
    _page.FrameShown();
    return true;
}

void PageGame::Run(const WindowGame::Options& options, Trace::Sink sink) {
    auto* game = new PageGame(options, std::move(sink));  // lives as long as the page
    thePage = game;
    GlfwGameLoop::RunFrames([game] { return game->Frame(); });
}
