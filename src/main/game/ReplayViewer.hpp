#pragma once
#include <optional>
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Engine;
class GameObject;
class GameSession;
class GlfwGameLoop;
class UIText;
class UIImage;

// The window's controls while a replay plays: a bar over the bottom of the screen to
// pause and go on, play at 1x, 2x or 4x, and start again from the level's first frame.
// The bar sits outside the replayed game: its parts take no part in the game's hit
// tests and its presses never reach the game's input, so watching never changes what
// is played. The window's pointer and scripted presses reach it through Press().
class ReplayViewer {
public:
    static constexpr const char* PauseControl = "Replay Pause";
    static constexpr const char* SpeedControl = "Replay Speed";
    static constexpr const char* RestartControl = "Replay Restart";

    ReplayViewer(Engine& engine, GlfwGameLoop& loop, GameSession& session);

    // Puts the bar up in the scene just loaded (the level, again at every restart).
    void BuildBar();
    // The bar's control under a screen point (pixels, origin bottom-left), pressed; false if none.
    bool Click(Vector2 screenPoint);
    // Presses the named control at its centre, as the pointer would; false when the bar has no such control.
    bool Press(const std::string& name);
    bool paused() const { return _paused; }
    int speed() const { return Speeds[_speedIndex]; }

private:
    static constexpr int Speeds[] = {1, 2, 4};
    std::optional<Vector2> Centre(const std::string& name) const;
    void Act(const std::string& name);
    void Show();

    Engine& _engine;
    GlfwGameLoop& _loop;
    GameSession& _session;
    bool _paused = false;
    int _speedIndex = 0;
    Ref<UIImage> _pauseIcon;
    Ref<UIText> _speedLabel;
};
