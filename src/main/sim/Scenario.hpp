#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Keyboard.hpp"
#include "platform/math/Vector2.hpp"

// A scripted run for the headless runner: which building, seed and duration,
// and what the player does when. Format: docs/scenarios.md.
struct ScenarioAction {
    enum class Kind { DoorTap, ScreenTap, UITap, Swipe, Key, Pause, Resume, AppClose };
    double at = 0;  // seconds of real (unscaled) time since the run began
    Kind kind = Kind::DoorTap;
    int finger = 0;  // 0-2 touches, 3 the pen
    int shaft = 0;   // DoorTap: shaft index in the building file
    int floor = 0;   // DoorTap: floor number
    Vector2 point;   // ScreenTap, and where a Swipe starts: normalised screen point, (0,0) bottom-left, (1,1) top-right
    Vector2 to;      // Swipe: where the finger lifts, normalised
    double seconds = 0.3;  // Swipe: how long the finger travels
    std::string ui;        // UITap: the object name of the UI control pressed
    Key key = Key::Enter;  // Key: the key pressed
};

struct Scenario {
    std::string building;
    std::string scene;  // a scene name or build index
    std::optional<uint64_t> seed;
    std::optional<double> seconds;
    std::optional<std::string> bot;
    std::vector<ScenarioAction> actions;  // sorted by time, stable for equal times
};

// Throws AssetError naming the file, the JSON path and what was expected.
Scenario LoadScenario(const std::string& path);
Scenario ParseScenario(const std::string& text, const std::string& sourceName);
