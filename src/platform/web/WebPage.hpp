#pragma once
#include <filesystem>
#include <functional>
#include <vector>

class Engine;
class GlfwWindow;

// The browser page around the game; its script half is WebPage.js.
//
// - Saves: the game's folders live in the browser's IndexedDB. KeepFolders
//   starts reading them back; nothing may read a key before FoldersLoaded().
//   WriteFolders() after a save copies the folders back; writes that come
//   while one is under way are folded into one more. The page also writes them
//   when it is hidden or left (visibilitychange, pagehide).
// - The canvas: drawn at its displayed size times the device pixel ratio,
//   capped, and resized when the page is (window, orientation).
// - Hidden and shown: the page being hidden is the application being paused.
// - Sound: browsers let a page play sound only after the player has touched,
//   clicked or pressed a key, and some (Safari) only when the sound starts inside
//   that gesture's handler: onActivated runs there, and Activated() tells later
//   that it has happened.
// - Readiness: after the first frame the page sets window.torvaneReady.
class WebPage {
public:
    struct Options {
        double largestPixelRatio = 2;          // sharper costs fill rate for nothing a player sees
        double largestPixels = 1920.0 * 1080;  // and a big screen does not draw more than full HD
        std::function<void()> onActivated;     // inside the player's first gesture
    };

    explicit WebPage(const Options& options);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    static void KeepFolders(const std::vector<std::filesystem::path>& folders);
    static bool FoldersLoaded();
    static void WriteFolders();

    static bool Activated();

    // Before each frame: the canvas size, and the page's hidden and shown notices.
    void BeforeFrame(Engine& engine, GlfwWindow& window);
    // After each drawn frame.
    void FrameShown();
    // The page's first gesture, from its script.
    static void Activate();

private:
    static WebPage* _current;  // the page has one game

    Options _options;
    bool _shown = false;
};
