#pragma once
#include <filesystem>

// Where the game keeps what it writes. Progress and the local game service's
// records live in sibling folders, so that resetting the game (which empties
// the save folder) leaves achievements and leaderboards alone.
class DataFolders {
public:
    // Natively $XDG_DATA_HOME/torvane, else ~/.local/share/torvane; in the
    // browser a folder of the in-memory file system.
    static std::filesystem::path SaveFolder();
    // The same base with "torvane-service".
    static std::filesystem::path GameServiceFolder();
};
