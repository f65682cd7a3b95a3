#pragma once
#include <memory>
#include <optional>
#include <string>

#include "main/game/WindowGame.hpp"
#include "platform/app/Trace.hpp"
#include "platform/web/WebPage.hpp"

// The game in a browser page. The saves are read back from the browser's storage
// first; then the window game runs on the page's canvas with the page's pointer
// events as its fingers, pen and mouse, and its sound starts with the player's
// first touch or click, as browsers allow.
class PageGame {
public:
    PageGame(const WindowGame::Options& options, Trace::Sink sink);
    ~PageGame();
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    // One page frame; false once the game cannot go on.
    bool Frame();
    // Where a finger touches to tap a door (see LevelSession), once the game runs.
    std::optional<Vector2> DoorScreenPoint(int shaft, int floor) const;
    std::optional<Vector2> ControlScreenPoint(const std::string& name) const;
    // Hands the page's main loop to a new PageGame; does not return.
    static void Run(const WindowGame::Options& options, Trace::Sink sink);

private:
    static WebPage::Options PageOptions(PageGame& game);
    bool Start();
    // Opens the sound device, once the game runs and the player has touched the page.
    void StartSound();

    WindowGame::Options _options;
    Trace::Sink _sink;
    WebPage _page;
    std::unique_ptr<WindowGame> _game;
    bool _sound = false;
};
