#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/save/SaveStore.hpp"

// One finished level as it was played: the state it started from and every input
// with the frame it took effect in. A level is deterministic for its building, its
// starting state and its inputs, so playing these again gives the same level, trace
// and all. The file is player-visible and may be edited or damaged: reading it
// checks every field and bound. Format: docs/replays.md.
struct Replay {
    static constexpr int FormatVersion = 1;
    // Bounds on a file that comes from outside.
    static constexpr std::uintmax_t LargestFile = 8u << 20;
    static constexpr size_t MostInputs = 200000;
    static constexpr size_t MostRecords = 64;
    static constexpr size_t LongestKey = 64;
    static constexpr int64_t MostFrames = 86400 * 60;  // a day on the 1/60 s step
    static constexpr int LargestScreen = 16384;

    struct Input {
        // Device: a touch, mouse, pen or key event for the input system. The rest
        // are moves made outside the input system, before the frame's step.
        enum class Kind { Device, Pause, Resume, AppPause, AppFocus, Screen };
        int64_t frame = 0;
        Kind kind = Kind::Device;
        InputEvent event;  // Device
        bool on = false;   // AppPause: paused; AppFocus: focused
        int width = 0;     // Screen
        int height = 0;
    };

    std::string version;  // the game's version that recorded it
    int building = 0;     // build index 1..10
    std::string buildingName;
    uint64_t seed = 0;
    std::string player = "none";  // "none" (a person), "casual" or "expert" (the bots)
    int score = 0;
    int stars = 0;
    int screenWidth = 540;
    int screenHeight = 960;
    // The moment before the level's scene was built.
    TimeState start;
    RandomSource::State random;
    uint64_t nextId = 1;
    SaveStore::Values records;  // the saved progress the level started with
    int64_t endFrame = 0;       // the frame the level finished in
    std::vector<Input> inputs;  // by frame, in the order they were applied

    // The file's text, one input a line.
    std::string Text() const;
    // Throws AssetError naming the file, the field and what was expected there;
    // a replay of another game version is refused the same way.
    static Replay Parse(std::string_view text, const std::string& file, const std::string& gameVersion);
    static Replay Load(const std::filesystem::path& file, const std::string& gameVersion);
};
